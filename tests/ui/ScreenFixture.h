#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progress/AudioAsset.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "support/GameSceneFixture.h"
#include "ui/kit/UIAnimator.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScreenOpener.h"
#include "world/WorldController.h"

#include <string>
#include <vector>

namespace bs::test {

/// Effects as long silences, so every click still plays when it is counted.
struct LongSilences {
    LongSilences() {
        AudioDevice::UseDeviceFreeBackend();
        // Only the click is heard (a run's own sounds play at volume 0), so the clicks are told
        // from the rest.
        std::size_t index = 0;
        for (auto& effect : audioAsset.SoundEffectDictionary) {
            effect.AudioClip = AudioClip::Silence("effect", 600.0f);
            const bool click = index++ == static_cast<std::size_t>(AudioController::SoundEffectType::ButtonClick);
            effect.Volume = click ? 1.0f : 0.0f;
        }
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
        // Five runs into the launch, so the rate prompt can be due; it stays declined until a walk
        // wants it (due, it opens over every game over by itself).
        for (int i = 0; i < 5; ++i) game->IncrementGamePlayCounter();
        RatePromptDue(false);
        // No mission completes on its own in these walks (its claim question would open over the
        // game-over screen); the suites that want one complete it themselves.
        controllers.missions.SetScoreMissionTypeGroupList({});
    }
    static GameControllerOptions Adjusted(GameControllerOptions options, void (*adjust)(GameControllerOptions&)) {
        if (adjust != nullptr) adjust(options);
        return options;
    }
    ~ScreenTest() override { Time::SetTimeScale(1.0f); }
    void RatePromptDue(bool due) { save->SaveGameData().UIRateGameEnabled = due; }

    static GameControllerOptions Options(const AudioAsset& sounds) {
        GameControllerOptions options;
        options.audioAsset = &sounds;
        options.audio.waitTimeSinceSceneLoad = 0.0f;
        options.firstUI = UIController::FirstUIType::MainMenu;
        options.ageGate = false;  // the walks start from the bare launch stack
        return options;
    }

    /// The routing operations that lead from launch to `type`, the way the game gets there.
    void Reach(T type) {
        for (T step : RouteToScreen(type)) {
            ui->DisplayUI(step);
            if (step == T::Game) PlayPastTheStart();
        }
        TakeClicks();
    }
    /// Unwinds whatever a case of a table left, back to the base entry.
    void BackToLaunch() {
        while (ui->UIStack().size() > 1) ui->Screen(ui->ActiveUI())->Hide(true);
        Settle();
        TakeClicks();
    }
    /// Clicks heard since the last call (a run's own sounds are let go).
    int TakeClicks() {
        int clicks = 0;
        for (AudioSource* source : audio->SoundEffectsAudioSourceList()) {
            if (source->isPlaying()) {
                if (source->volume() > 0.0f) ++clicks;
                source->Stop();
            }
        }
        return clicks;
    }
    /// Lets a run's start animation run out, so pause may open.
    void PlayPastTheStart() {
        for (int i = 0; i < 200 && world->GameState() == WorldController::GameStateType::GameStartAnimation; ++i) {
            Frames(1, 1.0f / 60.0f);
        }
    }
    std::vector<T> Now() const { return ui->UIStack(); }
    RectTransform& Panel(T type) const { return *ui->Screen(type)->Animator()->UIRect(); }
    /// The screen's content is at the centre at full size, and drawn.
    bool Shows(T type) const {
        const RectTransform& panel = Panel(type);
        return panel.anchoredPosition() == Vector3{} && panel.localScale() == Vector3{1.0f, 1.0f, 1.0f} && !panel.uiCulled();
    }
    /// Long enough for any transition, on real time.
    void Settle() { RunFor(0.4); }
};

}  // namespace bs::test
