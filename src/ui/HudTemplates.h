#pragma once

#include "ui/UIElements.h"

#include <array>

namespace bs {

class Canvas;
class GameObject;
class Image;
class Scene;
class Transform;

/// The play screen's layout on a 1080 x 1920 portrait canvas: three hearts at the top left, the
/// room number in the middle, the coins at the top right and the wave bar under them.
struct HudDef {
    static constexpr int kHeartCount = 3;

    /// Matched half by width, half by height, so a wider or taller phone keeps the layout.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    /// The first heart; each next one sits heartStep further on.
    UIImageDef heart{{"Heart", &RectExtension::SetTopLeftAnchor, {96.0f, 96.0f}, {90.0f, -110.0f}},
                     "sprites/heart_full.png"};
    Vector2 heartStep{110.0f, 0.0f};
    UIImageDef waveBarFrame{{"WaveBar", &RectExtension::SetTopCenterAnchor, {640.0f, 64.0f}, {0.0f, -230.0f}},
                            "sprites/bar_frame.png"};
    UIImageDef waveBarFill{{"Fill", &RectExtension::SetMiddleCenterAnchor, {608.0f, 32.0f}, {}},
                           "sprites/bar_fill.png"};
    UILabelDef score{{"Score", &RectExtension::SetTopCenterAnchor, {600.0f, 110.0f}, {0.0f, -110.0f}},
                     72.0f, TextLabel::Alignment::Center};
    UILabelDef coins{{"Coins", &RectExtension::SetTopRightAnchor, {300.0f, 96.0f}, {-260.0f, -110.0f}},
                     64.0f, TextLabel::Alignment::Right};
    UIImageDef coinIcon{{"CoinIcon", &RectExtension::SetTopRightAnchor, {72.0f, 72.0f}, {-60.0f, -110.0f}},
                        "sprites/hud_coin.png"};
};

/// The parts of the built HUD that play talks to.
struct Hud {
    Canvas* canvas = nullptr;
    /// Everything of play hangs on this one panel, so the world controller shows and hides it whole.
    GameObject* root = nullptr;
    std::array<Image*, HudDef::kHeartCount> heartImages{};
    std::array<GameObject*, HudDef::kHeartCount> heartObjects{};
    Image* waveBar = nullptr;
};

/// A screen-space canvas scaled with the screen size, under `parent` (null: at the top level).
Canvas* MakeUICanvas(Scene& scene, Transform* parent, Vector2 referenceResolution, float matchWidthOrHeight);

/// The in-game canvas with the hearts, the wave bar and the room and coin counters (HudCounters
/// keeps the two numbers current). The stick is the world's and is hung on `root` by the caller.
Hud MakeHud(Scene& scene, const HudDef& def = {});
/// The same on an existing canvas: `root` goes under `parent` (the in-game screen's object).
Hud MakeHud(Scene& scene, Transform* parent, const HudDef& def);

}  // namespace bs
