/*
 * Builds the options screen in one of two designs, sliders with check toggles or four image
 * buttons, and connects each control to a UIOptions method. MakeScreenPanel fixes the design
 * first, then lays out four rows, fills them for that design and adds the reset and restore
 * buttons. Callbacks reach the screen through a handle, and the finished Parts go to the screen
 * last. The vibration and tutorial toggles exist in both designs because UIOptions reads the new
 * setting from them.
 */
#include "ui/menus/UIOptionsLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "services/ObjectDisabledNotOnIOS.h"
#include "services/ObjectDisabledOnUnderAge.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/UIAction.h"
#include "ui/menus/UIOptions.h"
#include "ui/menus/UIProgressLayout.h"

#include <string>

namespace bs {
namespace {

using namespace UIProgressLayout;

// Rows are placed by number: row 0 at firstRowY, row 3 three times rowStep away from it.
GameObject* MakeRow(Scene& scene, Transform* inside, const OptionsScreenDef& d, int row, const char* name, const char* text) {
    GameObject* g = MakeUIRect(
        scene, inside,
        {name, &RectExtension::SetMiddleCenterAnchor, d.rowSize, {0.0f, d.firstRowY + d.rowStep * static_cast<float>(row)}});
    TextLabel* label = MakeUILabel(scene, &g->transform(), d.rowLabel);
    label->SetText(text);
    return g;
}

/// The slider reports every drag to `changed`.
Slider* MakeSlider(Scene& scene, GameObject* row, const OptionsScreenDef& d, std::function<void(float)> changed) {
    // The qualified name picks the shared slider builder rather than this function.
    Slider* slider = UIProgressLayout::MakeSlider(scene, &row->transform(), d.slider);
    slider->onValueChanged().AddListener(std::move(changed));
    return slider;
}

/// A framed box with a green check inside, shown while on.
Toggle* MakeToggle(Scene& scene, GameObject* row, const OptionsScreenDef& d, std::function<void()> changed) {
    Image* box = MakeFrame(scene, &row->transform(), {d.toggle, 8.0f, kStone, kInk});
    // The toggle goes on the frame's edge, the parent of the box, so a tap on the border counts
    // too.
    GameObject& control = box->transform().parent()->gameObject();
    if (auto* edge = control.GetComponent<Image>()) edge->SetRaycastTarget(true);
    // A size of -24 on stretched anchors makes the check 24 smaller than the box, 12 on each side.
    Image* check = MakeColourBlock(scene, &box->transform(),
                                   {"Check", &RectExtension::SetStretchStretchAnchor, {-24.0f, -24.0f}, {}}, d.on);
    auto* toggle = control.AddComponent<Toggle>();
    toggle->SetGraphic(check);
    // The new value is dropped: the switch methods ask the toggle for its state themselves.
    toggle->onValueChanged().AddListener([changed = std::move(changed)](bool) { changed(); });
    return toggle;
}

/// The image design's button: a block that shows the on or off look; its click runs `action`.
Image* MakeImageButton(Scene& scene, GameObject* row, const OptionsScreenDef& d, std::function<void()> action) {
    // The image starts without a look; UIOptions gives it the on or off one when it reads the save
    // record.
    GameObject* g = MakeUIRect(scene, &row->transform(), d.imageButton);
    Image* image = g->AddComponent<Image>();
    image->SetRaycastTarget(true);
    AttachUIAction(*g, std::move(action));
    return image;
}

}  // namespace

void MakeScreenPanel(Scene& scene, UIOptions& screen, const ScreenDef& screenDef, const UIDef& def) {
    const OptionsScreenDef& d = def.options;
    screen.uiOptionsType = def.imageOptionsDesign ? UIOptions::UIOptionsType::Image : UIOptions::UIOptionsType::Default;
    Transform* inside = UIProgressLayout::MakePanel(scene, screen, screenDef, def, d.frameSize);
    Handle<UIOptions> self(&screen);
    // Turns a UIOptions method without arguments into a callback that does nothing once the screen
    // is gone. The slider methods take a float, so they get lambdas of their own below.
    auto call = [self](void (UIOptions::*op)()) {
        return [self, op] {
            if (UIOptions* o = self.get()) (o->*op)();
        };
    };
    const bool image = screen.uiOptionsType == UIOptions::UIOptionsType::Image;
    UIOptions::Parts parts;
    GameObject* music = MakeRow(scene, inside, d, 0, "Music", "Music");
    GameObject* effects = MakeRow(scene, inside, d, 1, "Effects", "Effects");
    GameObject* vibrate = MakeRow(scene, inside, d, 2, "Vibration", "Vibration");
    GameObject* tutorial = MakeRow(scene, inside, d, 3, "Tutorial", "Tutorial");
    parts.vibrateToggle = MakeToggle(scene, vibrate, d, call(&UIOptions::SwitchVibrate));
    parts.tutorialToggle = MakeToggle(scene, tutorial, d, call(&UIOptions::SwitchTutorial));
    if (image) {
        parts.musicImage = MakeImageButton(scene, music, d, call(&UIOptions::SwitchBackgroundMusic));
        parts.soundImage = MakeImageButton(scene, effects, d, call(&UIOptions::SwitchSoundEffects));
        // The switch reads its toggle, which the picture's tap flips first.
        Handle<Toggle> vt(parts.vibrateToggle), tt(parts.tutorialToggle);
        // Tapping the picture while vibration is on sets the toggle to off; its listener runs
        // SwitchVibrate, which writes false to the record and shows the off look. That refresh
        // sets the toggle without notifying, so it does not start the round again.
        parts.vibrateImage = MakeImageButton(scene, vibrate, d, [vt] {
            if (Toggle* t = vt.get()) t->SetIsOn(!t->isOn());
        });
        parts.tutorialImage = MakeImageButton(scene, tutorial, d, [tt] {
            if (Toggle* t = tt.get()) t->SetIsOn(!t->isOn());
        });
        // Hidden, not destroyed: the toggles still hold the state that the pictures flip.
        parts.vibrateToggle->gameObject().SetActive(false);
        parts.tutorialToggle->gameObject().SetActive(false);
        // The empty sprite makes each look a plain block in the on or off colour.
        parts.musicOn = parts.soundOn = parts.vibrateOn = parts.tutorialOn = {{}, d.on};
        parts.musicOff = parts.soundOff = parts.vibrateOff = parts.tutorialOff = {{}, d.off};
    } else {
        // In this design the image parts stay null, which UIOptions::Show accepts.
        parts.backgroundMusicSlider = MakeSlider(scene, music, d, [self](float v) {
            if (UIOptions* o = self.get()) o->SetBackgroundMusicVolume(v);
        });
        parts.soundEffectsSlider = MakeSlider(scene, effects, d, [self](float v) {
            if (UIOptions* o = self.get()) o->SetSoundEffectsVolume(v);
        });
    }
    MakeTextButton(scene, inside, d.reset, "<b>RESET GAME</b>", call(&UIOptions::ConfirmResetGame));
    // Restoring is a purchase-service call that only Apple's store answers, and purchases are not
    // for players under 13: the button sits in a holder that only iOS shows, and hides itself by age.
    GameObject* onIOS = MakeUIRect(scene, inside, {"RestoreOnIOS", &RectExtension::SetStretchStretchAnchor, {}, {}});
    onIOS->AddComponent<ObjectDisabledNotOnIOS>();
    // The age condition sits on the button and the platform condition on its holder, so the button
    // is visible only if both allow it.
    MakeTextButton(scene, &onIOS->transform(), d.restore, "<b>RESTORE PURCHASES</b>", call(&UIOptions::RestoreIAP))
        ->gameObject()
        .AddComponent<ObjectDisabledOnUnderAge>();
    // SetParts copies the struct and takes its handles from it, so a part stored after this call
    // would not reach the screen.
    screen.SetParts(parts);
}

}  // namespace bs
