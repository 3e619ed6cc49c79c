#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace bs {

/// Sets the scale factor of the canvas on its object: fixed, or following the screen's size
/// against a reference resolution.
class CanvasScaler : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,   // the scale factor set here, whatever the screen
        ScaleWithScreenSize  // grows and shrinks with the screen
    };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode);
    /// Canvas units the layout was made for (ScaleWithScreenSize).
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution);
    /// 0 follows the width only, 1 the height only, between blends them in log space.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    /// The factor for ConstantPixelSize (screen pixels per canvas unit).
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float factor);

    /// Screen pixels per canvas unit for a screen of `width` x `height` pixels.
    float ScaleFor(int width, int height) const;
    /// 2 ^ lerp(log2(w / refW), log2(h / refH), match): a screen twice the reference size in both
    /// directions scales by 2 whatever the match, and the blend is fair to wide and tall screens.
    static float MatchScale(Vector2 screen, Vector2 reference, float match);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 reference_{800.0f, 600.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

}  // namespace bs
