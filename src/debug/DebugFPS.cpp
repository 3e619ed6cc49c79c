/*
 * Measures the frame rate and writes it, with optional facts about the machine, into a text panel
 * on the debug layer. OnCreate builds the panel and starts the first interval. OnUpdate counts
 * each frame while the panel lives, and once the interval has passed it works out the rates, picks
 * their colours and has Refresh rebuild the text. A tap on the panel only changes the anchor,
 * which the next OnUpdate compares with previousAnchor to move the panel.
 */
#include "debug/DebugFPS.h"

#include "debug/DebugText.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace bs {
namespace {

constexpr double kMebibyte = 1024.0 * 1024.0;
/// Room for every line switched on, so a refresh never grows the buffer.
constexpr std::size_t kTextCapacity = 1024;

const char* PlatformName() {
    switch (Application::platform()) {
        case Application::RuntimePlatform::Android: return "Android";
        case Application::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case Application::RuntimePlatform::Editor: break;
    }
    return "Editor";
}

/// "FPS: 60 [16.67 MS]" in its colour.
void AppendRateLine(std::string& s, const std::string& color, const char* label, float rate, float ms) {
    s += color;
    s += label;
    DebugText::AppendNumber(s, rate, 0);
    s += " [";
    DebugText::AppendNumber(s, ms, 2);
    s += " MS]\n";
}

/// "MEM TOTAL: 33.28 MB" in its colour.
void AppendMemoryLine(std::string& s, const std::string& color, const char* label, double mebibytes) {
    s += color;
    s += label;
    DebugText::AppendNumber(s, mebibytes, 2);
    s += " MB\n";
}

}  // namespace

void DebugFPS::OnCreate() {
    if (!enabled()) return;
    stringBuilder_.reserve(kTextCapacity);
    debugController = gameObject().GetComponent<DebugController>();
    if (!debugController) return;  // no layer to show the panel on
    panel_ = DebugPanel::Make(gameObject(), "Debug FPS", fontAsset, primaryFontSize, [this] { ChangeAnchorPosition(); });
    panel_.Place(*debugController, anchor, true);
    // Marks the placement as done, so the first OnUpdate does not place the panel again.
    previousAnchor = anchor;
    // The first second counts from here: the clock has run since start-up (the logo, the scene's
    // load), and frames the panel never saw would drag its first rate and the average for good.
    lastInterval = Time::unscaledTime();
    if (deviceModel) deviceModel_ = Device::deviceModel();
}

void DebugFPS::ChangeAnchorPosition() {
    if (!enabled()) return;
    anchor = DebugController::Opposite(anchor);
}

// The error limit is tested first and so must be the lower one. With limits of 10 and 30, a rate
// of 9 gets the error colour, 10 the warning colour and 30 the good one. The result refers to a
// member string, which lets callers keep its address.
const std::string& DebugFPS::ColorFor(float value, float errorBelow, float warningBelow) const {
    if (value < errorBelow) return errorColor;
    if (value < warningBelow) return warningColor;
    return goodColor;
}

void DebugFPS::OnUpdate() {
    if (!debugController || !panel_.alive()) return;
    if (anchor != previousAnchor) {
        panel_.Place(*debugController, anchor, true);
        previousAnchor = anchor;
    }
    if (panel_.text->fontSize() != primaryFontSize) panel_.text->SetFontSize(primaryFontSize);

    frames += 1;
    const double t = Time::unscaledTime();
    // The strict comparison also guarantees that time has passed before the division below, even
    // with an interval of zero.
    if (!(t > lastInterval + updateInterval)) return;
    const float fps = static_cast<float>(frames / (t - lastInterval));
    const float ms = 1000.0f / std::max(fps, 0.00001f);
    // Adds up one rate per refresh, not frames, so each refresh weighs the same however long it
    // lasted: 60 and then 30 average 45, shown as 22.22 ms.
    framesAvg += fps;
    framesAvgTick += 1.0f;
    // Rounded, not cut: refreshes of 25 and 5 a hair under a second each average 14.99998.
    const float avg = std::round(framesAvg / framesAvgTick);
    // An average under 0.5 has been rounded to zero, and the lower bound keeps the division
    // finite.
    const float avgMs = 1000.0f / std::max(avg, 0.00001f);
    fpsColor = &ColorFor(fps, 10.0f, 30.0f);
    fpsAvgColor = &ColorFor(avg, 10.0f, 30.0f);
    Refresh(fps, ms, avg, avgMs);
    // The count and the start time are reset together; the next rate divides one by the time since
    // the other.
    frames = 0;
    lastInterval = t;
}

void DebugFPS::Refresh(float fps, float ms, float avg, float avgMs) {
    using DebugText::AppendInt;
    using DebugText::AppendNumber;
    std::string& s = stringBuilder_;
    s.clear();
    // Opened and closed under the same test of fontAsset, so the tags stay paired.
    if (fontAsset.empty()) s += "<b>";
    if (fpsData) {
        AppendRateLine(s, *fpsColor, "FPS: ", fps, ms);
        AppendRateLine(s, *fpsAvgColor, "AVG: ", avg, avgMs);
    }
    if (memory) {
        const SystemInfo::MemoryCounters counters = memorySource != nullptr ? memorySource() : SystemInfo::MemoryCounters{};
        const double reserved = static_cast<double>(counters.reservedBytes) / kMebibyte;
        const double allocated = static_cast<double>(counters.allocatedBytes) / kMebibyte;
        // The reserved size alone picks the colour of both memory lines: 33.28 MB falls between 25
        // and 50 and gives the warning colour, while exactly 50 already gives the error colour.
        memColor = reserved < 25.0 ? &goodColor : reserved < 50.0 ? &warningColor : &errorColor;
        AppendMemoryLine(s, *memColor, "MEM TOTAL: ", reserved);
        AppendMemoryLine(s, *memColor, "MEM ALLOC: ", allocated);
    }
    s += deviceColor;
    s += "<size=";
    AppendNumber(s, secondaryFontSize, 2);
    s += ">";
    if (platform) {
        s += "OS: ";
        s += SystemInfo::operatingSystem();
        s += " [";
        s += PlatformName();
        s += "]\n";
    }
    if (cpuModel) {
        s += "CPU: ";
        s += SystemInfo::processorType();
        s += " [";
        AppendInt(s, SystemInfo::processorCount());
        s += " cores]\n";
    }
    if (gpuModel) {
        s += "GPU: ";
        s += SystemInfo::graphicsDeviceName();
        s += "\n";
    }
    if (gpuApi) {
        s += "GPU: ";
        s += SystemInfo::graphicsDeviceVersion();
        s += " [";
        s += SystemInfo::graphicsDeviceType();
        s += "]\n";
    }
    if (gpuSpec) {
        s += "GPU: SM: ";
        const int level = SystemInfo::graphicsShaderLevel();
        // The level holds the major and minor version as two digits, so 45 is written as 4.5.
        // Anything outside 10 to 99 cannot be split this way and becomes N/A.
        if (level >= 10 && level <= 99) {
            AppendInt(s, level / 10);
            s += '.';
            AppendInt(s, level % 10);
        } else {
            s += "N/A";
        }
        s += ", VRAM: ";
        const int vram = SystemInfo::graphicsMemorySize();
        if (vram > 0) {
            AppendInt(s, vram);
            s += " MB\n";
        } else {
            s += "N/A\n";
        }
    }
    // An unknown size, zero or less, drops the whole line, unlike the video memory above, which
    // shows N/A.
    if (ramSize && SystemInfo::systemMemorySize() > 0) {
        s += "RAM: ";
        AppendInt(s, SystemInfo::systemMemorySize());
        s += " MB\n";
    }
    if (screenData) {
        s += "SCR: ";
        AppendInt(s, Screen::width());
        s += "x";
        AppendInt(s, Screen::height());
        s += "@";
        AppendInt(s, SystemInfo::refreshRate());
        s += "Hz [window size: ";
        AppendInt(s, Screen::width());
        s += "x";
        AppendInt(s, Screen::height());
        if (Screen::dpi() > 0.0f) {
            s += ", DPI: ";
            AppendNumber(s, Screen::dpi(), 0);
        }
        s += "]\n";
    }
    if (deviceModel) {
        s += "Model: ";
        // Uses the name read once in OnCreate, so switching deviceModel on later shows an empty
        // name.
        s += deviceModel_;
        s += "\n";
    }
    if (fontAsset.empty()) s += "</b>";
    DebugText::DropFinalLineBreak(s);
    panel_.SetText(*debugController, s);
}

}  // namespace bs
