/*
 * Drives the options screen in its two designs, sliders with check boxes and image buttons, and
 * follows each change to where it must arrive. A control writes to the in-memory record at once,
 * the music sources take their volume from it, and the save file gets it when the screen closes.
 * That is why tests compare record() with a freshly parsed FileText() before and after UIHide.
 * Both fixtures open the screen in their constructors, so a test body starts with it already
 * showing.
 */
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/kit/UIAction.h"
#include "ui/menus/UIOptions.h"

#include "ProgressScreenFixture.h"
#include "ui/dialogs/UIConfirm.h"

#include <cmath>
#include <stdexcept>

namespace bs::test {
namespace {

// Turns a missing part into an exception, so the one test fails with a message instead of a null
// dereference ending the whole run.
template <class P>
P& Part(P* part) {
    if (part == nullptr) throw std::logic_error("missing part");
    return *part;
}

// The shipped design: two sliders and two check boxes.
class UIOptionsTest : public ProgressScreenTest {
protected:
    // The member initialisers run before this body, so `options` is already bound here although it
    // is declared further down.
    UIOptionsTest() {
        Reach(T::Options);
        Settle();
    }
    UIOptions& options = *ui->UIOptions();
    const UIOptions::Parts& parts() const { return options.OptionParts(); }
};

TEST_F(UIOptionsTest, TheMusicSliderAt02IsSavedOnClosingAndHeardAt02ToThePowerE) {
    EXPECT_EQ(options.CurrentUIOptions(), UIOptions::UIOptionsType::Default);
    EXPECT_FLOAT_EQ(Part(parts().backgroundMusicSlider).value(), 0.75f);  // the saved setting shows
    Part(parts().backgroundMusicSlider).SetValue(0.2f);
    EXPECT_FLOAT_EQ(record().BackgroundMusicVolume, 0.2f);
    EXPECT_NE(SaveGameFile::Parse(FileText()).BackgroundMusicVolume, 0.2f);  // not yet
    for (AudioSource* music : audio->BackgroundMusicAudioSourceList()) {
        // The slider position is not the volume itself: 0.2 to the power e (about 2.718) is about
        // 0.0126. The tolerance of 0.0001 is therefore under one percent of the expected value.
        EXPECT_NEAR(music->volume(), std::pow(0.2, std::exp(1.0)), 1e-4);
    }
    ui->UIHide();
    Settle();
    EXPECT_FLOAT_EQ(SaveGameFile::Parse(FileText()).BackgroundMusicVolume, 0.2f);
}

TEST_F(UIOptionsTest, TheChecksSwitchTheRecordAndAResetShowsEveryDefault) {
    Part(parts().vibrateToggle).SetIsOn(false);
    Part(parts().tutorialToggle).SetIsOn(false);
    // These three controls are moved off their defaults first, so the checks after the reset can
    // tell a redrawn control from one that never changed.
    Part(parts().soundEffectsSlider).SetValue(0.1f);
    EXPECT_FALSE(record().VibrateEnabled);
    EXPECT_FALSE(record().TutorialEnabled);

    record().ResetGame();
    // Must come after ResetGame: the reset is made on the record, and this call brings the
    // controls into line with it.
    options.UpdateGameUI();
    EXPECT_FLOAT_EQ(Part(parts().backgroundMusicSlider).value(), 0.75f);
    EXPECT_FLOAT_EQ(Part(parts().soundEffectsSlider).value(), 0.75f);
    EXPECT_TRUE(Part(parts().vibrateToggle).isOn());
    EXPECT_TRUE(Part(parts().tutorialToggle).isOn());
}

TEST_F(UIOptionsTest, ResetAsksFirstAndRestoreReachesThePurchases) {
    options.ConfirmResetGame();
    EXPECT_EQ(ui->ActiveUI(), T::Confirm);
    EXPECT_EQ(Part(ui->UIConfirm()->Title()).text(), "<b>Reset Game</b>");
    // text() gives the string with its markup, so the colour tag is part of the comparison.
    EXPECT_EQ(Part(ui->UIConfirm()->Message()).text(), "Are you sure you want to <#FF5765FF>reset the game</color>?");
    ui->UIHide();
    Settle();
    options.RestoreIAP();  // the purchase service's stand-in: nothing to restore, nothing breaks
    EXPECT_EQ(ui->ActiveUI(), T::Options);
}

// The other design: four image buttons, each flipping an on and an off look.
class UIOptionsImageTest : public ProgressScreenTest {
protected:
    // The design is picked through the base constructor, which finishes before `options` is taken
    // from `ui`.
    UIOptionsImageTest() : ProgressScreenTest([](GameControllerOptions& o) { o.screens.imageOptionsDesign = true; }) {
        Reach(T::Options);
        Settle();
    }
    UIOptions& options = *ui->UIOptions();
};

TEST_F(UIOptionsImageTest, TappingMusicTwiceComesBackAndSavesOnlyOnClosing) {
    ASSERT_EQ(options.CurrentUIOptions(), UIOptions::UIOptionsType::Image);
    const Image& music = Part(options.OptionParts().musicImage);
    // A copy of the colour, while `music` refers to the live image, so later comparisons see each
    // flip against the starting look.
    const Color on = music.color();
    const std::string before = FileText();
    options.SwitchBackgroundMusic();
    EXPECT_FALSE(record().BackgroundMusicEnabled);
    EXPECT_NE(music.color(), on);
    for (AudioSource* m : audio->BackgroundMusicAudioSourceList()) EXPECT_EQ(m->volume(), 0.0f);
    options.SwitchBackgroundMusic();
    EXPECT_TRUE(record().BackgroundMusicEnabled);
    EXPECT_EQ(music.color(), on);
    EXPECT_EQ(FileText(), before);

    // The vibration button flips its hidden toggle, which the switch reads.
    EXPECT_TRUE(Part(Part(options.OptionParts().vibrateImage).gameObject().GetComponent<UIAction>()).Press());
    EXPECT_FALSE(record().VibrateEnabled);
    EXPECT_FALSE(Part(options.OptionParts().vibrateToggle).isOn());
    ui->UIHide();
    Settle();
    EXPECT_FALSE(SaveGameFile::Parse(FileText()).VibrateEnabled);
}

}  // namespace
}  // namespace bs::test
