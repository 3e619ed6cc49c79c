#include "AgeGateFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "progress/SaveGameController.h"
#include "services/UIPrivacyController.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

using Age = UIPrivacyController::AgeRangeType;

/// Sets the build kind before the game scene is built (the gate reads it at its creation) and
/// puts the debug build back afterwards.
struct BuildKindFirst {
    explicit BuildKindFirst(Application::BuildKind kind) { Application::SetBuildKind(kind); }
    ~BuildKindFirst() { Application::SetBuildKind(Application::BuildKind::Debug); }
};

/// The game's own scene at launch, with a fresh save: what a new player meets.
class AgeGateSceneTest : private BuildKindFirst, public test::GameSceneTest {
protected:
    explicit AgeGateSceneTest(Application::BuildKind kind = Application::BuildKind::Publish)
        : BuildKindFirst(kind), GameSceneTest({}, /*inPlay=*/false) {}
    /// A music track is running at a volume above nothing.
    bool MusicAudible() const {
        for (const AudioSource* player : audio->BackgroundMusicAudioSourceList()) {
            if (player->isPlaying() && player->volume() > 0.0f) return true;
        }
        return false;
    }
    UIPrivacyController& Gate() {
        if (controllers.privacy == nullptr) throw std::logic_error("the game scene has no age gate");
        return *controllers.privacy;
    }
};

TEST_F(AgeGateSceneTest, ANewPlayerMeetsTheFormInSilenceAndThenTheGame) {
    Frames(3);
    UIPrivacyController& gate = Gate();
    EXPECT_EQ(gate.AgeRange(), Age::None);
    EXPECT_EQ(ui->ActiveUI(), UIType::Display);  // nothing opens behind the form
    EXPECT_FALSE(MusicAudible());
    const UIPrivacyController::Form& form = gate.PortraitForm();
    ASSERT_TRUE(test::Must(form.container).activeInHierarchy());

    test::Must(form.monthDropdown).SetValue(2);  // March
    test::Must(form.yearInputField).SetText("1990");
    gate.YearTextOnValidate();
    test::Must(form.dayInputField).SetText("7");
    gate.DayTextOnValidate();
    ASSERT_TRUE(gate.SubmitInteractable());
    gate.SubmitPrivacy();
    Frames(2);
    EXPECT_EQ(gate.AgeRange(), Age::EighteenAndOlder);
    EXPECT_EQ(save->SaveGameData().AgeRangeType, Age::EighteenAndOlder);
    EXPECT_EQ(ui->ActiveUI(), UIType::MainMenu);  // the first screen, as set up
    EXPECT_TRUE(MusicAudible());
    EXPECT_FALSE(test::Must(form.container).activeInHierarchy());
}

class AgeGateSceneQATest : public AgeGateSceneTest {
protected:
    AgeGateSceneQATest() : AgeGateSceneTest(Application::BuildKind::QA) {}
};

TEST_F(AgeGateSceneQATest, AQABuildOpensTheFirstScreenWithMusicAtOnce) {
    Frames(3);
    EXPECT_EQ(Gate().AgeRange(), Age::EighteenAndOlder);
    EXPECT_FALSE(test::Must(Gate().PortraitForm().container).activeInHierarchy());
    EXPECT_EQ(ui->ActiveUI(), UIType::MainMenu);
    EXPECT_TRUE(MusicAudible());
    EXPECT_EQ(save->SaveGameData().AgeRangeType, Age::None);  // the debug range is never saved
}

}  // namespace
}  // namespace bs
