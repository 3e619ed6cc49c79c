#include "ui/menus/UIOptions.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "services/IAPController.h"
#include "ui/dialogs/UIConfirm.h"
#include "ui/kit/UIController.h"

namespace bs {
namespace {

SaveGameData& Record() { return SaveGameController::Get().SaveGameData(); }

}  // namespace

void UIOptions::SetParts(const Parts& parts) {
    parts_ = parts;
    backgroundMusicSlider_ = parts.backgroundMusicSlider;
    soundEffectsSlider_ = parts.soundEffectsSlider;
    vibrateToggle_ = parts.vibrateToggle;
    tutorialToggle_ = parts.tutorialToggle;
}

void UIOptions::Show(Image* image, const Look& look) {
    if (image == nullptr) return;
    image->SetSprite(look.sprite);
    image->SetColor(look.color);
}

void UIOptions::Click() { AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick); }

void UIOptions::UpdateGameUI() {
    SetupBackgroundMusic();
    SetupSoundEffects();
    SetupVibrate();
    SetupTutorial();
}

// Music and effects differ only in their fields: the image design plays at full or not at all,
// the slider design at the saved volume.
void UIOptions::SetupVolume(bool enabled, float volume, void (AudioController::*apply)(float), Slider* slider, Image* image,
                            const Look& on, const Look& off) const {
    AudioController* audio = applyToAudio_ ? &AudioController::Get() : nullptr;
    if (uiOptionsType == UIOptionsType::Image) {
        if (audio != nullptr) (audio->*apply)(enabled ? 1.0f : 0.0f);
        Show(image, enabled ? on : off);
        return;
    }
    if (audio != nullptr) (audio->*apply)(volume);
    if (slider != nullptr) slider->SetValueWithoutNotify(volume);
}

void UIOptions::SetupBackgroundMusic() {
    const SaveGameData& d = Record();
    SetupVolume(d.BackgroundMusicEnabled, d.BackgroundMusicVolume, &AudioController::SetBackgroundMusicVolume,
                backgroundMusicSlider_.get(), parts_.musicImage, parts_.musicOn, parts_.musicOff);
}

void UIOptions::SetupSoundEffects() {
    const SaveGameData& d = Record();
    SetupVolume(d.SoundEffectsEnabled, d.SoundEffectsVolume, &AudioController::SetSoundEffectsVolume, soundEffectsSlider_.get(),
                parts_.soundImage, parts_.soundOn, parts_.soundOff);
}

// The image design's button flips the toggle, so the toggle follows the record in both designs:
// left as it was, a toggle off under a setting on would make the first tap change nothing.
void UIOptions::SetupVibrate() {
    const bool on = Record().VibrateEnabled;
    if (Toggle* toggle = vibrateToggle_.get()) toggle->SetIsOnWithoutNotify(on);
    if (uiOptionsType == UIOptionsType::Image) Show(parts_.vibrateImage, on ? parts_.vibrateOn : parts_.vibrateOff);
}

void UIOptions::SetupTutorial() {
    const bool on = Record().TutorialEnabled;
    if (Toggle* toggle = tutorialToggle_.get()) toggle->SetIsOnWithoutNotify(on);
    if (uiOptionsType == UIOptionsType::Image) Show(parts_.tutorialImage, on ? parts_.tutorialOn : parts_.tutorialOff);
}

void UIOptions::SetBackgroundMusicVolume(float volume) {
    AudioController::Get().SetBackgroundMusicVolume(volume);
    Record().BackgroundMusicVolume = volume;
}

void UIOptions::SetSoundEffectsVolume(float volume) {
    AudioController::Get().SetSoundEffectsVolume(volume);
    Record().SoundEffectsVolume = volume;
}

void UIOptions::SwitchBackgroundMusic() {
    Click();
    Record().BackgroundMusicEnabled = !Record().BackgroundMusicEnabled;
    SetupBackgroundMusic();
}

void UIOptions::SwitchSoundEffects() {
    Click();  // at the old volume: the player hears the effects go off
    Record().SoundEffectsEnabled = !Record().SoundEffectsEnabled;
    SetupSoundEffects();
}

// The toggle's state is the truth in both designs: in the image design the button flips the
// toggle first, so a toggle and its picture can never disagree.
void UIOptions::SwitchVibrate() {
    Click();
    if (Toggle* toggle = vibrateToggle_.get()) Record().VibrateEnabled = toggle->isOn();
    SetupVibrate();
}

void UIOptions::SwitchTutorial() {
    Click();
    if (Toggle* toggle = tutorialToggle_.get()) Record().TutorialEnabled = toggle->isOn();
    SetupTutorial();
}

void UIOptions::ConfirmResetGame() {
    if (bs::UIConfirm* confirm = UIController::Get().UIConfirm()) confirm->ResetGame();
}

void UIOptions::RestoreIAP() { IAPController::Get().RestorePurchases(); }

// The switches show the saved settings from the first frame on, and again whenever the screen
// opens (the record may have been reset or loaded anew in between).
// The first frame shows the saved settings on the controls only: the audio is the age gate's
// until it has opened the first screen (it keeps a new player's form silent).
void UIOptions::OnStart() {
    applyToAudio_ = false;
    UpdateGameUI();
    applyToAudio_ = true;
}
void UIOptions::OnDisplayed() { UpdateGameUI(); }

void UIOptions::OnHidden() { SaveGameController::Get().SaveGame(); }

}  // namespace bs
