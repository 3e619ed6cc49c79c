#pragma once

#include "debug/DebugController.h"
#include "debug/DebugPanel.h"
#include "platform/app/SystemInfo.h"
#include "platform/core/Component.h"

#include <string>

namespace bs {

/// The frame-rate panel of development builds: frames per second and their running average, the
/// process's memory and, switched on one by one, facts about the machine. Counts every frame but
/// writes its text once per `updateInterval` of real time, into one reused text buffer.
class DebugFPS : public Component {
public:
    using AnchorType = DebugController::AnchorType;

    AnchorType anchor = AnchorType::TopLeft;
    AnchorType previousAnchor = AnchorType::TopLeft;
    /// A font family (FontLibrary); empty: the label's default font, in bold.
    std::string fontAsset;
    float updateInterval = 1.0f;
    double lastInterval = 0.0;
    int frames = 0;
    std::string goodColor = "<#5BF96FFF>";
    std::string warningColor = "<#ECE058FF>";
    std::string errorColor = "<#F95B5BFF>";
    std::string deviceColor = "<#C3C3C3FF>";
    const std::string* fpsColor = &goodColor;
    const std::string* fpsAvgColor = &goodColor;
    const std::string* memColor = &goodColor;
    float framesAvg = 0.0f;
    float framesAvgTick = 0.0f;
    float primaryFontSize = 4.5f;
    float secondaryFontSize = 4.5f;
    bool fpsData = true;
    bool memory = true;
    bool platform = false;
    bool cpuModel = false;
    bool gpuModel = false;
    bool gpuApi = false;
    bool gpuSpec = false;
    bool ramSize = false;
    bool screenData = false;
    bool deviceModel = false;
    /// Where the memory lines come from (tests put fixed counters here).
    SystemInfo::MemoryCounters (*memorySource)() = &SystemInfo::Memory;

    /// Held by handle: the layer may go before the panel (a callback destroying it).
    Handle<DebugController> debugController;

    void OnCreate() override;
    void OnUpdate() override;

    void ChangeAnchorPosition();

    /// The panel's parts (null rect, button and label before creation or once destroyed).
    const DebugPanel& panel() const { return panel_; }
    const std::string& stringBuilder() const { return stringBuilder_; }

private:
    void Refresh(float fps, float ms, float avg, float avgMs);
    const std::string& ColorFor(float value, float warningBelow, float errorBelow) const;

    DebugPanel panel_;
    std::string stringBuilder_;
    std::string deviceModel_;
};

}  // namespace bs
