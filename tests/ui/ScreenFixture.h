#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progress/AudioAsset.h"
#include "progress/AudioController.h"
#include "support/GameSceneFixture.h"
#include "ui/UIAnimator.h"
#include "ui/UIController.h"
#include "ui/UIScreenOpener.h"
#include "world/GameController.h"

#include <vector>

namespace bs::test {

/// Effects as long silences, so every click still plays when it is counted.
struct LongSilences {
    LongSilences() {
        AudioDevice::UseDeviceFreeBackend();
        for (auto& effect : audioAsset.SoundEffectDictionary) effect.AudioClip = AudioClip::Silence("effect", 600.0f);
    }
    AudioAsset audioAsset;
};

/// The game's controllers with the real screens, at launch: the stack holds only its base entry
/// and nothing is on screen but what the launch leaves there.
class ScreenTest : private LongSilences, public GameSceneTest {
protected:
    using T = UIType;

    ScreenTest() : ScreenTest(nullptr) {}
    /// The same with the options changed by `adjust` (another design of a screen, say).
    explicit ScreenTest(void (*adjust)(GameControllerOptions&))
        : GameSceneTest(Adjusted(Options(audioAsset), adjust), /*inPlay=*/false) {
        // Five runs into the launch: the rate prompt is due, so every screen can be reached.
        for (int i = 0; i < 5; ++i) game->IncrementGamePlayCounter();
    }
    static GameControllerOptions Adjusted(GameControllerOptions options, void (*adjust)(GameControllerOptions&)) {
        if (adjust != nullptr) adjust(options);
        return options;
    }
    ~ScreenTest() override { Time::SetTimeScale(1.0f); }

    static GameControllerOptions Options(const AudioAsset& sounds) {
        GameControllerOptions options;
        options.audioAsset = &sounds;
        options.audio.waitTimeSinceSceneLoad = 0.0f;
        options.firstUI = UIController::FirstUIType::MainMenu;
        return options;
    }

    /// The routing operations that lead from launch to `type`, the way the game gets there.
    void Reach(T type) {
        for (T step : RouteToScreen(type)) ui->DisplayUI(step);
        TakeClicks();
    }
    /// Unwinds whatever a case of a table left, back to the base entry.
    void BackToLaunch() {
        while (ui->UIStack().size() > 1) ui->Screen(ui->ActiveUI())->Hide(true);
        Settle();
        TakeClicks();
    }
    /// Clicks heard since the last call.
    int TakeClicks() {
        int clicks = 0;
        for (AudioSource* source : audio->SoundEffectsAudioSourceList()) {
            if (source->isPlaying()) {
                ++clicks;
                source->Stop();
            }
        }
        return clicks;
    }
    std::vector<T> Now() const { return ui->UIStack(); }
    RectTransform& Panel(T type) const { return *ui->Screen(type)->Animator()->UIRect(); }
    /// The screen's content is at the centre at full size.
    bool Shows(T type) const {
        const RectTransform& panel = Panel(type);
        return panel.anchoredPosition() == Vector3{} && panel.localScale() == Vector3{1.0f, 1.0f, 1.0f};
    }
    /// Long enough for any transition, on real time.
    void Settle() { RunFor(0.4); }
};

}  // namespace bs::test
