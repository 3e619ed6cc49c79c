#pragma once

#include "platform/net/HttpWorker.h"

#include <string>
#include <string_view>

namespace bs::detail {

/// The checks every transfer's end goes through, whichever way it travelled (libcurl on the
/// desktop, fetch in the browser).
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
/// Whether `contentType` (as sent, parameters and all; null for none) is one the request takes.
bool Accepted(const HttpRequestDef& def, const char* contentType);
/// The picture in the body, or why there is none. Runs where the transfer ends (on the desktop
/// the worker thread, so a big decode costs the game no frame).
void Decode(const HttpRequestDef& def, const std::string& body, HttpResult& result);

}  // namespace bs::detail
