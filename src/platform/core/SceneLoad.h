#pragma once

#include <string>

namespace bs {

/// A background load of a registered scene. Progress runs from 0 to 0.9 while the scene is
/// prepared; with the switch held back it stays at 0.9; the switch happens at the end of the
/// frame once allowed, then progress is 1 and the load is done.
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

private:
    friend class Engine;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool prepared_ = false;
    bool done_ = false;
    bool cancelled_ = false;
    bool allowSceneActivation_ = true;
};

}  // namespace bs
