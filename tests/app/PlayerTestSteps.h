#pragma once

#include "platform/app/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/DesktopAdService.h"
#include "progress/AudioController.h"
#include "world/PlayerFixture.h"

#include <nlohmann/json.hpp>

#include <string>

namespace bs::test {

/// Settings the program would read from its settings file, in force while the scene is built
/// (a base listed before the scene's fixture) and taken back afterwards.
struct SettingsForTheRun {
    explicit SettingsForTheRun(nlohmann::ordered_json values) : kept(Settings::values()) { Settings::Set(std::move(values)); }
    ~SettingsForTheRun() { Settings::Set(kept); }
    nlohmann::ordered_json kept;
};

/// Steps a player takes in the suites of this folder, on top of the player fixture.
class PlayerSteps : public PlayerSceneTest {
protected:
    using T = UIType;
    explicit PlayerSteps(RealSceneOptions options) : PlayerSceneTest(options) {
        WaitFor(T::MainMenu);
        // These suites are about what follows play; the first run's lesson is someone else's.
        save->SaveGameData().TutorialEnabled = false;
    }

    /// The control of that name inside the row of `row`'s name on the active screen.
    GameObject* ControlIn(const std::string& row, const std::string& name) {
        const UIScreen* screen = UI().Screen(UI().ActiveUI());
        GameObject* parent = screen != nullptr ? Below(screen->gameObject().transform(), row) : nullptr;
        return parent != nullptr ? Below(parent->transform(), name) : nullptr;
    }

    /// Every music player's volume, which must all be the same.
    float MusicVolume() const {
        const auto& players = AudioController::Get().BackgroundMusicAudioSourceList();
        float volume = players.empty() ? -1.0f : players.front()->volume();
        for (const AudioSource* player : players) {
            if (player->volume() != volume) return -1.0f;
        }
        return volume;
    }
};

}  // namespace bs::test
