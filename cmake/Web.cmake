# The browser build's program and page: bladespire.js and bladespire.wasm, the packed assets
# (bladespire.data) and our own page from web/, all in <build>/web, ready to serve as static files.
set(BLADESPIRE_WEB_OUT "${PROJECT_BINARY_DIR}/web")
set_target_properties(bladespire PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BLADESPIRE_WEB_OUT}")
# The font the game asks the system for, packed at the path where the desktop finds it.
set(BLADESPIRE_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(bladespire PRIVATE
  # The frame loop waits for the browser's next frame in the middle of the program (BrowserFrame.h).
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BLADESPIRE_WEB_FONT}@${BLADESPIRE_WEB_FONT}")
set_property(TARGET bladespire APPEND PROPERTY LINK_DEPENDS "${BLADESPIRE_WEB_FONT}")
file(GLOB BLADESPIRE_WEB_PAGE CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/*")
add_custom_target(bladespire_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${BLADESPIRE_WEB_OUT}"
  COMMAND ${CMAKE_COMMAND} -E copy ${BLADESPIRE_WEB_PAGE} "${BLADESPIRE_WEB_OUT}"
  DEPENDS ${BLADESPIRE_WEB_PAGE} VERBATIM)
