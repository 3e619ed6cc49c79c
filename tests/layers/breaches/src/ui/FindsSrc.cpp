// A screen including a file that sits directly in src/. The build's list is the one file there
// for real, so this is found exactly when src/ itself is an include root of the screens.
#include "CMakeLists.txt"
