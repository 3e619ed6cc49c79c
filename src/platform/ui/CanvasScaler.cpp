/*
 * Works out how many screen pixels one canvas unit covers, and has the canvas refresh when a
 * setting or the enabled state changes. Nothing is cached: ScaleFor computes from the current
 * fields on each call. Setters therefore store the new value before they call Apply.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace bs {

float CanvasScaler::MatchScale(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // A 1600x600 screen on an 800x600 reference gives logs 1 and 0; match 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

float CanvasScaler::ScaleFor(int width, int height) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    return MatchScale({static_cast<float>(width), static_cast<float>(height)}, reference_, match_);
}

void CanvasScaler::Apply() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    reference_ = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // A NaN factor fails the comparison too and ends up at the floor.
    constantScale_ = factor > 1e-4f ? factor : 1e-4f;
    Apply();
}

void CanvasScaler::OnEnable() { Apply(); }
void CanvasScaler::OnDisable() { Apply(); }

}  // namespace bs
