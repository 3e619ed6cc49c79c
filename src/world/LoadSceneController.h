#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/SingleInstance.h"

#include <memory>

namespace bs {

class Engine;
class Image;
class Scene;

/// Runs the start-up scene: fades the maker's logo in, loads "Game" in the background and
/// switches to it once it is loaded and the logo has been up for at least 4.1 seconds, then
/// removes itself.
class LoadSceneController : public Component, public SingleInstance<LoadSceneController> {
public:
    static constexpr const char* kGameSceneName = "Game";
    static constexpr const char* kStartupSceneName = "Startup";
    /// Scaled seconds the logo stays up at the least.
    static constexpr float kMinimumLogoSeconds = 4.1f;
    /// Seconds the logo takes to fade in.
    static constexpr float kLogoFadeSeconds = 1.1f;

    /// The logo on the start-up screen; set before the object is activated.
    Image* makerLogoImage() const { return makerLogoImage_.get(); }
    void SetMakerLogoImage(Image* image);
    /// The running load of "Game" (null before the first frame).
    const std::shared_ptr<SceneLoad>& async() const { return async_; }
    /// The minimum display time has passed (and the switch not yet allowed).
    bool timerDone() const { return timerDone_; }

    void OnCreate() override;
    void OnStart() override;

    Routine SetupScene();
    Routine TimeScene();

    /// Registers the start-up scene (logo on black) under kStartupSceneName; the shell loads it first.
    static void RegisterStartupScene(Engine& engine);
    /// Builds the start-up screen into a scene: camera, canvas, logo and this controller.
    static void BuildStartupScene(Scene& scene);

private:
    Handle<Image> makerLogoImage_;
    std::shared_ptr<SceneLoad> async_;
    bool timerDone_ = false;
};

}  // namespace bs
