#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bs {

/// Facts about the running application that every layer may ask for.
class Application {
public:
    /// The platform whose code paths the game takes. The desktop build acts as Android unless the
    /// shell picks another (`--platform`), so every branch can be run and tested on one machine.
    enum class RuntimePlatform { Android, IPhonePlayer, Editor };
    /// The kind of build (`--build`, or the deployment settings).
    enum class BuildKind { Debug, QA, Publish };

    /// The persistent data folder (save file, log file, desktop services' files). Set once by
    /// the shell before the first scene is built.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    /// The folder of the game's shipped files (data assets, sprites, sounds, fonts): "assets" of
    /// the source tree unless the shell found an installed copy.
    static const std::string& assetsPath();
    static void SetAssetsPath(std::string path);
    /// The game's version, the one the save file records ("X.Y.Z").
    static const char* version();
    static const char* productName() { return "Bladespire"; }
    /// Always true for the desktop program; kept for the code paths that ask.
    static bool isPlaying() { return true; }

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    /// "android", "iphone" or "editor"; nothing for any other text.
    static std::optional<RuntimePlatform> ParsePlatform(std::string_view name);
    static BuildKind buildKind();
    static void SetBuildKind(BuildKind kind);
    /// "debug", "qa" or "publish"; nothing for any other text.
    static std::optional<BuildKind> ParseBuildKind(std::string_view name);

    /// No window and no sound device. Outside effects (opening a browser, rumbling a game pad)
    /// are recorded instead of done while headless.
    static bool isHeadless();
    static void SetHeadless(bool headless);

    /// Frames per second the shell should hold; -1 for the platform's own rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Vertical blanks per frame (0: no vertical sync).
    static int vSyncCount();
    static void SetVSyncCount(int count);
    /// Whether touch input reports more than one finger at a time.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    /// Asks the shell to end the program after the current frame.
    static void Quit();
    static bool quitRequested();
    /// Opens a store page, web page or mail link through UrlOpener (see there for which are accepted).
    /// False when the link was refused or could not be handed to the system.
    static bool OpenURL(std::string_view url);
};

}  // namespace bs
