#pragma once

#include "progress/AudioController.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/UIController.h"
#include "ui/marketing/MarketingTemplates.h"
#include "world/PoolController.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bs {

class AdController;
class AnalyticsController;
class AssetController;
class AttributionController;
class AudioAsset;
class Camera;
class CameraFollow;
class FairnessController;
class GameController;
class GameObject;
class IAPController;
class MissionController;
class SaveGameController;
class UIPrivacyController;
class UIMarketingController;
class Scene;
class WorldController;

/// The objects every pool is made of, in the order they are built.
struct PoolTable {
    std::vector<std::pair<PoolController::PoolType, PoolData>> objects;
    std::vector<std::pair<PoolController::PoolParticleType, PoolParticleData>> particles;
};

/// What a test swaps in; the defaults are the game's own.
struct GameControllerOptions {
    /// The folder the data assets are read from; empty reads the game's.
    std::string assetsPath;
    /// Debug.dat and the copy of uncaught exceptions; a publish build keeps players' devices quiet.
    bool logging = true;
    /// Sounds and music instead of the data asset's (silent clips that tell effects apart, say).
    /// Must outlive the controllers.
    const AudioAsset* audioAsset = nullptr;
    AudioController::Settings audio{};
    /// Pools instead of the game's (bare rooms or enemies that show bookkeeping without motion).
    std::optional<PoolTable> pools;
    /// A run that the fairness value aims at; 0 leaves the fairness value alone.
    int fairnessTargetScore = 5;
    /// The screen left on at launch and opened first: the main menu.
    UIController::FirstUIType firstUI = UIController::FirstUIType::MainMenu;
    /// The canvas and the fourteen screens.
    UIDef screens{};
    /// The age gate, which opens the first screen on the first frame; a fixture that walks the
    /// screens from launch itself leaves it out.
    bool ageGate = true;
    /// The main menu's marketing elements.
    MarketingDef marketing{};
};

/// The game scene's long-lived objects, every one of them there for as long as the scene is.
/// Members are in the order they are made: each finds the ones above it at its creation.
/// A controller of a new screen, dialog or service joins here and in BuildGameControllers, once.
struct GameControllers {
    GameObject& debug;
    SaveGameController& save;
    AssetController& assets;
    MissionController& missions;
    AudioController& audio;
    AnalyticsController& analytics;
    AttributionController& attribution;
    AdController& ads;
    IAPController& iap;
    GameController& game;
    FairnessController& fairness;
    Camera& camera;
    CameraFollow& cameraFollow;
    PoolController& pools;
    UIController& ui;
    /// The canvas, the dimmed background, the screens and the HUD (the in-game screen's panel).
    UIScreensBuilt uiScreens;
    /// The age gate: opens the first screen once the player's age range is known. Null when the
    /// options leave it out.
    UIPrivacyController* privacy;
    WorldController& world;
    /// The main menu's remove-ads button and cross-promotion tile.
    UIMarketingController& marketing;
};

/// The game's pools: enough for a whole run without growing.
PoolTable GamePools();

/// Makes the controllers in dependency order, each on its own object, loads the data assets and
/// wires the ones that know each other. The shell and every test fixture build the scene with it,
/// so the order is written here and nowhere else. Throws AssetError for unreadable data assets.
GameControllers BuildGameControllers(Scene& scene, const GameControllerOptions& options = {});

}  // namespace bs
