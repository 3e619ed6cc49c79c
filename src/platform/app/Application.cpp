#include "platform/app/Application.h"

#include <utility>

namespace bs {
namespace {
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
}  // namespace

const std::string& Application::persistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }
const char* Application::version() { return BLADESPIRE_VERSION; }

}  // namespace bs
