#pragma once

#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "progress/AssetController.h"
#include "progress/AudioAsset.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "support/GameSceneFixture.h"
#include "ui/kit/UIController.h"
#include "ui/run/UIGameContinue.h"
#include "ui/run/UIPause.h"
#include "world/Door.h"
#include "world/Dungeon.h"
#include "world/Enemy.h"
#include "world/GameCoin.h"
#include "world/Obstacle.h"
#include "world/PlayerController.h"
#include "world/PoolController.h"
#include "world/Projectile.h"
#include "world/RoomTemplates.h"
#include "world/WorldController.h"

#include <cmath>
#include <string>
#include <vector>

namespace bs::test {

/// Sound effects that tell themselves apart: each gets its own volume and a clip far longer than
/// any test. Made before the controllers, which play them.
struct SilentAudio {
    SilentAudio() {
        AudioDevice::UseDeviceFreeBackend();
        AudioListener::SetVolume(1.0f);
        for (std::size_t i = 0; i < audioAsset.SoundEffectDictionary.size(); ++i) {
            audioAsset.SoundEffectDictionary[i].AudioClip = AudioClip::Silence("effect", 600.0f);
            audioAsset.SoundEffectDictionary[i].Volume = VolumeOf(static_cast<AudioController::SoundEffectType>(i));
        }
    }
    static float VolumeOf(AudioController::SoundEffectType type) {
        return 0.05f * static_cast<float>(static_cast<int>(type) + 1);
    }
    AudioAsset audioAsset;
};

/// The game scene's controllers with the real room, trap, bone and coin templates, bare enemies
/// (so a room's bookkeeping is seen without enemies moving), the camera at the origin and a hero:
/// a dynamic body with a solid circle tagged "Player". The effect players, in the order they were
/// made, are the effects played, in order.
class RoomTest : private SilentAudio, public GameSceneTest {
protected:
    using Sfx = AudioController::SoundEffectType;
    using PoolType = PoolController::PoolType;
    using SilentAudio::VolumeOf;

    RoomTest() : GameSceneTest(Options(audioAsset)) {
        PutCamera(0.0f);

        GameObject* heroObject = scene().CreateObject("Hero");
        heroObject->SetTag("Player");
        heroObject->AddComponent<Rigidbody2D>(Rigidbody2DDef{.fixedRotation = true});
        heroObject->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.5f});
        hero = heroObject->AddComponent<PlayerController>();
        PutHero({0.0f, -100.0f});  // out of everyone's way until a test needs it
        save->SaveGameData().Score = 1;
    }
    ~RoomTest() override { AudioListener::SetVolume(1.0f); }

    static GameControllerOptions Options(const AudioAsset& sounds) {
        GameControllerOptions options;
        options.audioAsset = &sounds;
        options.audio.waitTimeSinceSceneLoad = 0.0f;
        options.pools = PoolTable{.objects = {{PoolType::Dungeon, Pool(MakeRoom, 4)},
                                              {PoolType::Enemy, Pool(BareEnemy, 12)},
                                              {PoolType::Obstacle, Pool(MakeSpikeTrap, 8)},
                                              {PoolType::GameCoin, Pool(MakeCoin, 2)},
                                              {PoolType::Projectile, Pool(MakeBone, 2)}},
                                  .particles = {}};
        return options;
    }

    static PoolData Pool(Template templ, int amount) {
        PoolData data;
        data.ObjectTemplate = std::move(templ);
        data.Amount = amount;
        return data;
    }

    static GameObject* BareEnemy(Scene& s) {
        GameObject* g = s.CreateObject("Enemy");
        g->AddComponent<Enemy>();
        return g;
    }

    /// Every effect played since the test began, in order.
    std::vector<Sfx> Sounds() const {
        std::vector<Sfx> played;
        for (const AudioSource* player : audio->SoundEffectsAudioSourceList()) {
            played.push_back(static_cast<Sfx>(static_cast<int>(std::lround(player->volume() / 0.05f)) - 1));
        }
        return played;
    }
    int Count(Sfx type) const {
        int n = 0;
        for (Sfx s : Sounds()) n += s == type ? 1 : 0;
        return n;
    }

    /// A room taken from its pool and set up the way the play state machine does it, at the
    /// next room height.
    Dungeon* SpawnRoom(Dungeon::RoomType type, bool first) {
        world->SpawnDungeon(type, first);
        return world->DungeonList().back();
    }

    void PutHero(Vector2 at) { hero->transform().SetPosition({at.x, at.y, 0.0f}); }
    void PutCamera(float y) { camera->transform().SetPosition({0.0f, y, -10.0f}); }
    /// The object sits in its pool's container, switched off.
    bool Pooled(const GameObject& g) const { return !g.activeSelf(); }

    Camera* camera = &controllers.camera;
    PlayerController* hero = nullptr;
};

}  // namespace bs::test
