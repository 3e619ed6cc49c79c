#include "platform/app/Application.h"

#include <utility>

namespace bs {
namespace {
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
std::string& AssetsPath() {
    static std::string path = BLADESPIRE_SOURCE_DIR "/assets";
    return path;
}
}  // namespace

const std::string& Application::assetsPath() { return AssetsPath(); }
void Application::SetAssetsPath(std::string path) { AssetsPath() = std::move(path); }
const std::string& Application::persistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }
const char* Application::version() { return BLADESPIRE_VERSION; }

}  // namespace bs
