#include "platform/render/RenderBackend.h"

#include "platform/app/FileSystem.h"
#include "platform/net/ImageSize.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>

namespace bs {

bool RenderBackend::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    if (!ReadPixels(rgba, w, h)) {
        if (error != nullptr) *error = "this backend has no pixels to save";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        if (error != nullptr) *error = std::string("cannot wrap the frame: ") + SDL_GetError();
        return false;
    }
    // Encoded in memory and written by the rule of every output file: a link under the name is
    // replaced, a FIFO refused, never waited on. No PNG is larger than its raw rows plus zlib's
    // stored-block and the chunks' framing, so the buffer never runs short.
    const std::size_t raw = (static_cast<std::size_t>(w) * 4 + 1) * static_cast<std::size_t>(h);
    std::string png(raw + raw / 256 + 65536, '\0');
    SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    const bool encoded = memory != nullptr && IMG_SavePNG_RW(surface, memory, 0) == 0;
    if (memory != nullptr) {
        png.resize(static_cast<std::size_t>(std::max<Sint64>(SDL_RWtell(memory), 0)));
        SDL_RWclose(memory);
    }
    SDL_FreeSurface(surface);
    if (!encoded) {
        if (error != nullptr) *error = std::string("cannot encode the frame: ") + IMG_GetError();
        return false;
    }
    return FileSystem::WriteOutputFile(path, png, error);
}

SDL_Surface* LoadPictureFile(const std::string& path, std::string* error) {
    const auto fail = [&](const std::string& why) -> SDL_Surface* {
        if (error != nullptr) *error = "cannot read image '" + path + "': " + why;
        return nullptr;
    };
    FileSystem::ReadError why = FileSystem::ReadError::None;
    const auto bytes = FileSystem::ReadAllText(path, kMaxPictureBytes, &why);
    if (!bytes) return fail(FileSystem::Describe(why, errno));
    // The header is a claim the decoder would believe: 100000 x 100000 pixels is 40 GB of memory.
    const auto size = ReadImageSize(*bytes);
    if (!size) return fail("not a PNG, JPEG or GIF picture");
    if (size->width <= 0 || size->height <= 0 || size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        return fail("its header claims " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                    " pixels, more than " + std::to_string(kMaxPictureSide) + " a side");
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = memory != nullptr ? IMG_Load_RW(memory, 1) : nullptr;
    if (surface == nullptr) return fail(IMG_GetError());
    return surface;
}

std::unique_ptr<RenderBackend> CreateRenderBackend(const RenderBackendDef& def, std::string* error) {
    if (def.kind == RenderBackendKind::Null) return std::make_unique<NullRenderBackend>(def);
    auto backend = std::make_unique<SdlRenderBackend>(def);
    // The constructor's outcome is read through ok(), and the message is copied out before the
    // failed backend is destroyed on return.
    if (!backend->ok()) {
        if (error != nullptr) *error = backend->error();
        return nullptr;
    }
    return backend;
}

}  // namespace bs
