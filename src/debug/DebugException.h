#pragma once

#include "platform/core/Component.h"
#include "platform/core/PlatformLog.h"

#include <string_view>

namespace bs {

class DebugFile;
class DebugScreen;

/// Copies every uncaught exception of the platform log, with the first frame of its trace, into
/// the log file and onto the on-screen log.
class DebugException : public Component {
public:
    DebugFile* debugFile = nullptr;
    DebugScreen* debugScreen = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

    void HandlePlatformLog(std::string_view logString, std::string_view stackTrace, PlatformLog::Type type);

private:
    int subscription_ = 0;
};

}  // namespace bs
