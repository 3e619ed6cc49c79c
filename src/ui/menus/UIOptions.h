#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "ui/kit/UIScreen.h"

namespace bs {

class AudioController;
class Image;
class Scene;
class Slider;
class Toggle;
struct ScreenDef;
struct UIDef;

/// The options screen: music and effects, vibration, the tutorial, a reset of all progress (after
/// the confirm dialog) and the restore of earlier purchases. Two designs: sliders and check
/// toggles (shipped), or four image buttons that flip between an on and an off picture. Every
/// change goes into the save record at once and into the file when the screen closes.
class UIOptions final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Options;
    enum class UIOptionsType { Default, Image };
    UIOptions() : UIScreen(kType) {}

    /// The design; a setting made before the layout is built.
    UIOptionsType uiOptionsType = UIOptionsType::Default;
    UIOptionsType CurrentUIOptions() const { return uiOptionsType; }

    /// An image button's look in one state: its picture, or without one a block of this colour.
    struct Look {
        Sprite sprite;
        Color color = Color::white();
    };
    struct Parts {
        Slider* backgroundMusicSlider = nullptr;
        Slider* soundEffectsSlider = nullptr;
        Toggle* vibrateToggle = nullptr;
        Toggle* tutorialToggle = nullptr;
        Image* musicImage = nullptr;
        Image* soundImage = nullptr;
        Image* vibrateImage = nullptr;
        Image* tutorialImage = nullptr;
        Look musicOn, musicOff, soundOn, soundOff, vibrateOn, vibrateOff, tutorialOn, tutorialOff;
    };
    void SetParts(const Parts& parts);

    /// Brings the switches and the volumes in line with the save record (scene set-up, reset).
    void UpdateGameUI();
    void SetupBackgroundMusic();
    void SetupSoundEffects();
    void SetupVibrate();
    void SetupTutorial();

    /// The sliders' value changes: applied and kept in the record (saved when the screen closes).
    void SetBackgroundMusicVolume(float volume);
    void SetSoundEffectsVolume(float volume);
    /// The image buttons and the toggles.
    void SwitchBackgroundMusic();
    void SwitchSoundEffects();
    void SwitchVibrate();
    void SwitchTutorial();
    /// Opens the reset question.
    void ConfirmResetGame();
    void RestoreIAP();
    void GodMode() {}
    void OnStart() override;

    const Parts& OptionParts() const { return parts_; }

protected:
    void OnDisplayed() override;
    void OnHidden() override;

private:
    bool applyToAudio_ = true;
    static void Show(Image* image, const Look& look);
    void SetupVolume(bool enabled, float volume, void (AudioController::*apply)(float), Slider* slider, Image* image,
                     const Look& on, const Look& off) const;
    static void Click();

    Parts parts_;
    Handle<Slider> backgroundMusicSlider_;
    Handle<Slider> soundEffectsSlider_;
    Handle<Toggle> vibrateToggle_;
    Handle<Toggle> tutorialToggle_;
};

/// The options screen's layout (UIOptionsLayout.cpp).
void MakeScreenPanel(Scene& scene, UIOptions& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
