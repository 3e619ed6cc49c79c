#pragma once

#include "platform/ui/Canvas.h"
#include "ui/kit/UIElements.h"

#include <array>

namespace bs {

class Canvas;
class GameObject;
class Image;
class Scene;
class Transform;
class UIViewCoin;
class UIViewScore;

/// The play screen's layout on a 1080 x 1920 portrait canvas, all along the bottom edge so that
/// nothing covers the room's top door, the way on, and all beside or below the stick (bottom
/// centre, 202 to 458 units up): the hearts at the left, the room number between them and the coins
/// at the right, the wave bar along the very bottom.
struct HudDef {
    static constexpr int kHeartCount = 3;

    /// Matched half by width, half by height, so a wider or taller phone keeps the layout.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    /// The HUD's own bottom edge, raised off the canvas's: the ad banner takes the strip along the
    /// bottom in play, and the hearts, counters, wave bar and stick stand clear above it (checked
    /// in play screenshots with the banner up).
    float bannerClearance = 300.0f;
    /// The first heart; each next one sits heartStep further on.
    UIImageDef heart{{"Heart", &RectExtension::SetBottomLeftAnchor, {96.0f, 96.0f}, {90.0f, 150.0f}}, "sprites/heart_full.png"};
    Vector2 heartStep{110.0f, 0.0f};
    UIImageDef waveBarFrame{{"WaveBar", &RectExtension::SetBottomCenterAnchor, {640.0f, 48.0f}, {0.0f, 56.0f}},
                            "sprites/bar_frame.png"};
    UIImageDef waveBarFill{{"Fill", &RectExtension::SetMiddleCenterAnchor, {608.0f, 24.0f}, {}}, "sprites/bar_fill.png"};
    UILabelDef score{{"Score", &RectExtension::SetBottomCenterAnchor, {320.0f, 100.0f}, {0.0f, 150.0f}},
                     64.0f,
                     TextLabel::Alignment::Center};
    /// Rich text round the room number.
    const char* scoreBefore = "<b>ROOM ";
    const char* scoreAfter = "</b>";
    UILabelDef coins{{"Coins", &RectExtension::SetBottomRightAnchor, {260.0f, 96.0f}, {-240.0f, 150.0f}},
                     60.0f,
                     TextLabel::Alignment::Right};
    const char* coinsBefore = "<#FFD54AFF>";
    const char* coinsAfter = "</color>";
    UIImageDef coinIcon{{"CoinIcon", &RectExtension::SetBottomRightAnchor, {72.0f, 72.0f}, {-60.0f, 150.0f}},
                        "sprites/hud_coin.png"};
};

/// How much of the screen's height, from the bottom, the HUD's hearts and counters take (the
/// camera keeps the hero above it).
float HudBandShare(const HudDef& def = {});

/// The parts of the built HUD that play talks to.
struct Hud {
    Canvas* canvas = nullptr;
    /// Everything of play hangs on this one panel, so the world controller shows and hides it whole.
    GameObject* root = nullptr;
    std::array<Image*, HudDef::kHeartCount> heartImages{};
    std::array<GameObject*, HudDef::kHeartCount> heartObjects{};
    Image* waveBar = nullptr;
    /// The counting room and coin numbers the game controller updates.
    UIViewScore* score = nullptr;
    UIViewCoin* coins = nullptr;
};

/// A screen-space canvas scaled with the screen size, under `parent` (null: at the top level).
Canvas* MakeUICanvas(Scene& scene, Transform* parent, Vector2 referenceResolution, float matchWidthOrHeight);

/// The in-game HUD with the hearts, the wave bar and the room and coin counters (counting views
/// the game controller updates), on an existing canvas: `root` goes under `parent` (the in-game
/// screen's object). The stick is the world's and is hung on `root` by the caller.
Hud MakeHud(Scene& scene, Transform* parent, const HudDef& def);
/// The same on a canvas of its own, for a scene without the screens.
inline Hud MakeHud(Scene& scene, const HudDef& def = {}) {
    Canvas* canvas = MakeUICanvas(scene, nullptr, def.referenceResolution, def.matchWidthOrHeight);
    Hud hud = MakeHud(scene, &canvas->transform(), def);
    hud.canvas = canvas;
    return hud;
}

}  // namespace bs
