/*
 * Builds the rate prompt's objects from the sizes in its definition and connects its buttons to
 * the screen. Everything for rating sits under one content object, while "Not now" hangs beside it
 * on the frame. The finished parts are handed to the screen in one go at the end.
 */
#include "ui/dialogs/UIRateGameLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/dialogs/UIRateGame.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/UIAction.h"
#include "ui/menus/UIProgressLayout.h"

#include <string>

namespace bs {
using namespace UIProgressLayout;

void MakeScreenPanel(Scene& scene, UIRateGame& screen, const ScreenDef& screenDef, const UIDef& def) {
    const RateScreenDef& d = def.rateGame;
    Transform* inside = UIProgressLayout::MakePanel(scene, screen, screenDef, def, d.frameSize);
    // "Not now" refuses for a day, so it takes the place of the plain back button; a tap on the
    // dimmed background still only closes.
    Handle<UIRateGame> self(&screen);
    // The back button is switched off, not removed, so the screen still has it as a part.
    if (UIAction* back = screen.BackButton()) back->gameObject().SetActive(false);
    MakeTextButton(scene, inside, d.notNow, "<b>NOT NOW</b>", [self] {
        if (UIRateGame* r = self.get()) r->No();
    });

    UIRateGame::Parts parts;
    // The screen's OnCreate switches this whole object off on iPhone. Whatever must vanish there
    // belongs under it; "Not now" is outside and stays.
    GameObject* content = MakeUIRect(scene, inside, {"Stars", &RectExtension::SetStretchStretchAnchor, {}, {}});
    parts.androidObject = content;
    parts.androidIconImage = MakeUIImage(scene, &content->transform(), d.icon);
    parts.androidTitleText = MakeUILabel(scene, &content->transform(), d.question);
    parts.androidTitleText->SetColor(kGold);
    for (int i = 0; i < UIRateGame::kStarCount; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // Centred on the middle star: with a step of 150 the five stand at -300, -150, 0, 150 and
        // 300.
        const float x = (static_cast<float>(i) - 2.0f) * d.starStep;
        Image* star = MakeUIImage(scene, &content->transform(),
                                  {{name.c_str(), &RectExtension::SetMiddleCenterAnchor, {d.starSize, d.starSize}, {x, d.starsY}},
                                   d.starSprite});
        parts.stars[static_cast<std::size_t>(i)] = star;
    }

    Slider* slider = UIProgressLayout::MakeSlider(scene, &content->transform(), d.slider);
    parts.androidStarSlider = slider;

    // Submit is two buttons, the frame and its label, as the prompt's design has it.
    auto yes = [self] {
        if (UIRateGame* r = self.get()) r->Yes();
    };
    parts.androidSubmitButton = MakeTextButton(scene, &content->transform(), d.submit, "<b>SUBMIT</b>", yes);
    TextLabel* label = parts.androidSubmitButton->gameObject().GetComponentInChildren<TextLabel>(true);
    if (label != nullptr) {
        // The label has to catch taps itself for its own action to receive them; it runs the same
        // answer as the frame.
        label->SetRaycastTarget(true);
        parts.androidSubmitButtonTextButton = AttachUIAction(label->gameObject(), yes);
    }
    // The screen keeps a copy of the struct, so each part must be filled in before this call.
    screen.SetParts(parts);
}

}  // namespace bs
