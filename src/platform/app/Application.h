#pragma once

#include <string>

namespace bs {

/// Facts about the running application that every layer may ask for.
class Application {
public:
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
};

}  // namespace bs
