#pragma once

#include "debug/DebugController.h"
#include "debug/DebugPanel.h"
#include "platform/core/Component.h"

#include <deque>
#include <string>
#include <string_view>

namespace bs {

/// The on-screen log of development builds: the newest `maxMessages` entries, each in the colour
/// of its kind. The exception catcher (DebugException) writes every uncaught exception here.
class DebugScreen : public Component {
public:
    using AnchorType = DebugController::AnchorType;

    AnchorType anchor = AnchorType::TopLeft;
    AnchorType previousAnchor = AnchorType::TopLeft;
    /// A font family (FontLibrary); empty: the label's default font.
    std::string fontAsset;
    int maxMessages = 4;
    float fontSize = 6.0f;
    std::string normalColor = "<#FFFFFFFF>";
    std::string warningColor = "<#ECE058FF>";
    std::string errorColor = "<#F95B5BFF>";
    std::string exceptionColor = "<#E35BF9FF>";

    /// Held by handle: the layer may go before the panel (a callback destroying it).
    Handle<DebugController> debugController;

    void OnCreate() override;
    void OnUpdate() override;

    void ChangeAnchorPosition();

    void Log(std::string_view message) { Add(normalColor, message); }
    void LogWarning(std::string_view message) { Add(warningColor, message); }
    void LogError(std::string_view message) { Add(errorColor, message); }
    void LogException(std::string_view message) { Add(exceptionColor, message); }

    /// The kept entries, oldest first, each as shown (colour tag, text, "</color>\n").
    const std::deque<std::string>& textArray() const { return textArray_; }
    const DebugPanel& panel() const { return panel_; }

private:
    void Add(const std::string& color, std::string_view message);
    void Show();

    DebugPanel panel_;
    std::deque<std::string> textArray_;
    std::string joined_;
};

}  // namespace bs
