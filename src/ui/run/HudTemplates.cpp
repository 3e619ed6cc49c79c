/*
 * Builds screen-sized canvases and the in-game HUD on them, and works out how much of the screen
 * the HUD covers. MakeHud hangs its parts on one root panel raised above the banner strip, then
 * returns the pieces that change during play. HudBandShare reads the same definition, so the share
 * follows the layout when the definition changes.
 */
#include "ui/run/HudTemplates.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UIViewCoin.h"
#include "ui/kit/UIViewScore.h"

namespace bs {

Canvas* MakeUICanvas(Scene& scene, Transform* parent, Vector2 referenceResolution, float matchWidthOrHeight) {
    // The canvas sizes its own rectangle to the screen.
    GameObject* canvasObject = scene.CreateObject<RectTransform>("Canvas", parent);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(referenceResolution);
    scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
    return canvasObject->AddComponent<Canvas>();
}

// Positions are centres, so half the height is added to reach a part's top. With the defaults the
// score reaches highest, 150 + 50 = 200, giving (300 + 200) / 1920, about 0.26.
float HudBandShare(const HudDef& def) {
    float top = 0.0f;
    for (const UIRectDef* r : {&def.heart.rect, &def.score.rect, &def.coins.rect, &def.coinIcon.rect}) {
        top = std::max(top, r->position.y + r->size.y * 0.5f);
    }
    return (def.bannerClearance + top) / def.referenceResolution.y;
}

Hud MakeHud(Scene& scene, Transform* parent, const HudDef& def) {
    Hud hud;
    hud.canvas = parent != nullptr ? parent->gameObject().GetComponentInParent<Canvas>(true) : nullptr;
    hud.root = MakeUIRect(scene, parent, {.name = "GameHud", .anchor = &RectExtension::SetStretchStretchAnchor});
    Transform* root = &hud.root->transform();
    // Only the lower edge moves, so bottom-anchored parts count their offsets from the raised
    // edge.
    static_cast<RectTransform*>(root)->SetOffsetMin({0.0f, def.bannerClearance});

    for (std::size_t i = 0; i < hud.heartImages.size(); ++i) {
        UIImageDef heart = def.heart;
        // With the defaults the hearts' centres lie at x = 90, 200 and 310.
        heart.rect.position = def.heart.rect.position + def.heartStep * static_cast<float>(i);
        hud.heartImages[i] = MakeUIImage(scene, root, heart);
        hud.heartObjects[i] = &hud.heartImages[i]->gameObject();
    }

    Image* frame = MakeUIImage(scene, root, def.waveBarFrame);
    hud.waveBar = MakeUIImage(scene, &frame->transform(), def.waveBarFill);
    hud.waveBar->SetType(Image::Type::Filled);
    hud.waveBar->SetFillMethod(Image::FillMethod::Horizontal);
    hud.waveBar->SetFillAmount(0.0f);

    TextLabel* score = MakeUILabel(scene, root, def.score);
    TextLabel* coins = MakeUILabel(scene, root, def.coins);
    MakeUIImage(scene, root, def.coinIcon);

    hud.score = score->gameObject().AddComponent<UIViewScore>(score);
    hud.score->SetFormat(def.scoreBefore, def.scoreAfter);
    hud.coins = coins->gameObject().AddComponent<UIViewCoin>(coins);
    hud.coins->SetFormat(def.coinsBefore, def.coinsAfter);
    return hud;
}

}  // namespace bs
