/*
 * Passes exceptions from the platform log, between OnCreate and OnDestroy, to the DebugFile and
 * DebugScreen found on the same object, either of which may be absent.
 */
#include "debug/DebugException.h"

#include "debug/DebugFile.h"
#include "debug/DebugScreen.h"
#include "platform/core/GameObject.h"
#include "util/StringExtension.h"

namespace bs {

void DebugException::OnCreate() {
    if (!enabled()) return;
    debugFile = GetComponent<DebugFile>();
    debugScreen = GetComponent<DebugScreen>();
    subscription_ = PlatformLog::Subscribe([this](std::string_view message, std::string_view trace, PlatformLog::Type type) {
        HandlePlatformLog(message, trace, type);
    });
}

void DebugException::OnDestroy() {
    // Zero stands for no subscription, as when the component was disabled at creation.
    if (subscription_ != 0) PlatformLog::Unsubscribe(subscription_);
    subscription_ = 0;
}

void DebugException::HandlePlatformLog(std::string_view logString, std::string_view stackTrace, PlatformLog::Type type) {
    // Other types stop here, among them the Log entry that DebugFile::Log writes when its file
    // cannot be opened.
    if (type != PlatformLog::Type::Exception) return;
    const std::string firstFrame = StringExtension::RemoveEverythingAfterFirst(stackTrace, ")");
    if (debugFile != nullptr) {
        debugFile->Log(logString, DebugFile::LogType::LogException);
        debugFile->Log(firstFrame, DebugFile::LogType::LogException);
    }
    if (debugScreen != nullptr) {
        debugScreen->LogException(logString);
        debugScreen->LogException(firstFrame);
    }
}

}  // namespace bs
