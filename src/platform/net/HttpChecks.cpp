/*
 * Judges what a transfer brought back: whether its content type is one the request takes, and
 * whether its body is a picture fit to decode. Accepted compares media types through MediaType and
 * StartsWithNoCase, while Decode writes a picture or a failure into the result it is given.
 */
#include "platform/net/HttpChecks.h"

#include "platform/net/ImageSize.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace bs::detail {
namespace {

/// The media type without parameters ("text/html; charset=utf-8" -> "text/html").
std::string_view MediaType(std::string_view contentType) {
    // With no ';' find gives npos and substr keeps the whole text. "text/html ; charset=utf-8" is
    // cut to "text/html " and then loses its blank.
    contentType = contentType.substr(0, contentType.find(';'));
    while (!contentType.empty() && contentType.back() == ' ') contentType.remove_suffix(1);
    return contentType;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool Accepted(const HttpRequestDef& def, const char* contentType) {
    if (def.contentTypes.empty()) return true;
    const std::string_view type = MediaType(contentType != nullptr ? contentType : "");
    // Equal sizes turn the prefix test into a whole match, so "text/htmlx" does not pass for
    // "text/html".
    return std::any_of(def.contentTypes.begin(), def.contentTypes.end(),
                       [&](const std::string& wanted) { return type.size() == wanted.size() && StartsWithNoCase(type, wanted); });
}

void Decode(const HttpRequestDef& def, const std::string& body, HttpResult& result) {
    HttpResponse& r = result.response;
    // The size is read first, so an oversized picture is refused before its pixels are decoded:
    // with a limit of 1024, 1024x1024 passes and 1025x1 does not.
    const auto size = ReadImageSize(body);
    if (!size) {
        r.failure = HttpFailure::BadImage;
        r.error = "not a PNG, JPEG or GIF picture";
    } else if (size->width <= 0 || size->height <= 0 || size->width > def.maxImageSide || size->height > def.maxImageSide) {
        r.failure = HttpFailure::BadImage;
        r.error = "a picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) + " pixels is larger than " +
                  std::to_string(def.maxImageSide) + " a side";
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(body.data(), static_cast<int>(body.size()));
        // The 1 makes SDL_image close rw, also when loading fails.
        result.picture.reset(rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr);
        if (!result.picture) {
            r.failure = HttpFailure::BadImage;
            r.error = std::string("the picture does not decode: ") + IMG_GetError();
        }
    }
    if (r.failure != HttpFailure::None) r.isNetworkError = true;
}

}  // namespace bs::detail
