/*
 * Keeps the process-wide settings of the running program in function-local statics and serves them
 * through static getters and setters. Each static is built at its first use, so code running
 * before main may already call in. The values carry no lock, so a write must not overlap a read on
 * another thread.
 */
#include "platform/app/Application.h"

#include "platform/app/UrlOpener.h"

#include <utility>

namespace bs {
namespace {
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
std::string& AssetsPath() {
    // The macro is joined to "/assets" as adjacent literals, so the build must define it as a
    // quoted string.
    static std::string path = BLADESPIRE_SOURCE_DIR "/assets";
    return path;
}
struct RunFacts {
    Application::RuntimePlatform platform = Application::RuntimePlatform::Android;
    Application::BuildKind build = Application::BuildKind::Debug;
    bool headless = false;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool multiTouch = true;
    bool quit = false;
};
RunFacts& Facts() {
    static RunFacts facts;
    return facts;
}
}  // namespace

const std::string& Application::assetsPath() { return AssetsPath(); }
// Assigns into the same string, so references handed out earlier show the new path, but a c_str()
// pointer taken from them may dangle.
void Application::SetAssetsPath(std::string path) { AssetsPath() = std::move(path); }
const std::string& Application::persistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }
const char* Application::version() { return BLADESPIRE_VERSION; }

Application::RuntimePlatform Application::platform() { return Facts().platform; }
void Application::SetPlatform(RuntimePlatform platform) { Facts().platform = platform; }
std::optional<Application::RuntimePlatform> Application::ParsePlatform(std::string_view name) {
    // The match is exact and case-sensitive: "iphone" gives IPhonePlayer, "iPhone" gives nullopt.
    if (name == "android") return RuntimePlatform::Android;
    if (name == "iphone") return RuntimePlatform::IPhonePlayer;
    if (name == "editor") return RuntimePlatform::Editor;
    return std::nullopt;
}
Application::BuildKind Application::buildKind() { return Facts().build; }
void Application::SetBuildKind(BuildKind kind) { Facts().build = kind; }
std::optional<Application::BuildKind> Application::ParseBuildKind(std::string_view name) {
    if (name == "debug") return BuildKind::Debug;
    if (name == "qa") return BuildKind::QA;
    if (name == "publish") return BuildKind::Publish;
    return std::nullopt;
}

bool Application::isHeadless() { return Facts().headless; }
void Application::SetHeadless(bool headless) {
    Facts().headless = headless;
    // Passing false leaves the launching setting as it was.
    if (headless) UrlOpener::SetLaunching(false);
}

int Application::targetFrameRate() { return Facts().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { Facts().targetFrameRate = framesPerSecond; }
int Application::vSyncCount() { return Facts().vSyncCount; }
// Negative counts are stored as 0, so setting -1 reads back as 0.
void Application::SetVSyncCount(int count) { Facts().vSyncCount = count < 0 ? 0 : count; }
bool Application::multiTouchEnabled() { return Facts().multiTouch; }
void Application::SetMultiTouchEnabled(bool enabled) { Facts().multiTouch = enabled; }

void Application::Quit() { Facts().quit = true; }
bool Application::quitRequested() { return Facts().quit; }

bool Application::OpenURL(std::string_view url) {
    const UrlOpener::Result result = UrlOpener::Open(url);
    // A recorded link counts as success, so callers take the same path whether or not a browser
    // was started.
    return result == UrlOpener::Result::Opened || result == UrlOpener::Result::Recorded;
}

}  // namespace bs
