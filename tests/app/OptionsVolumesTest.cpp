// The options screen's sliders in the real game: each shows and plays its own saved volume.
#include "PlayerTestSteps.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/Need.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

class OptionsVolumesTest : public test::PlayerSteps {
protected:
    OptionsVolumesTest() : PlayerSteps({.pressPlay = false, .build = Application::BuildKind::QA}) {}

    Slider& SliderOf(const std::string& row) { return test::Need(test::Need(ControlIn(row, "Slider")).GetComponent<Slider>()); }
    /// A tap `fraction` of the way along the row's slider.
    void TapSlider(const std::string& row, float fraction) {
        const Rect r = static_cast<RectTransform&>(SliderOf(row).gameObject().transform()).worldRect();
        TapAt({r.x + r.width * fraction, r.y + r.height * 0.5f});
    }
    void OpenOptions() {
        Tap("OptionsButton");
        WaitFor(T::Options);
    }
    void BackToTheMenu() {
        Tap("BackButton");
        WaitFor(T::MainMenu);
    }
};

TEST_F(OptionsVolumesTest, EachSliderShowsAndPlaysItsOwnSavedVolume) {
    OpenOptions();
    TapSlider("Music", 0.85f);
    TapSlider("Effects", 0.3f);
    const float music = save->SaveGameData().BackgroundMusicVolume;
    const float effects = save->SaveGameData().SoundEffectsVolume;
    ASSERT_GT(music - effects, 0.3f) << "the taps set two clearly different volumes";
    BackToTheMenu();

    // Opened again, each slider shows its own.
    OpenOptions();
    EXPECT_FLOAT_EQ(SliderOf("Music").value(), music);
    EXPECT_FLOAT_EQ(SliderOf("Effects").value(), effects);
    EXPECT_FLOAT_EQ(MusicVolume(), AudioController::LoudnessCurve(music));
    EXPECT_FLOAT_EQ(AudioListener::volume(), AudioController::LoudnessCurve(effects));
    BackToTheMenu();

    // A game over gives each its own back.
    PlayFromTheMenu();
    DieToTheGameOver();
    EXPECT_FLOAT_EQ(MusicVolume(), AudioController::LoudnessCurve(music));
    EXPECT_FLOAT_EQ(AudioListener::volume(), AudioController::LoudnessCurve(effects));
}

}  // namespace
}  // namespace bs
