#pragma once

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class SpriteRenderer;

/// A sprite-frame animation.
struct AnimationClip {
    std::string name;
    std::vector<Sprite> frames;
    /// Frames per second.
    float frameRate = 12.0f;
    /// Starts over at the end; a clip that does not loop holds its last frame.
    bool loop = true;

    /// Seconds one pass takes.
    float length() const { return frameRate > 0.0f ? static_cast<float>(frames.size()) / frameRate : 0.0f; }
};

/// The states, parameters and transitions an animator runs; shared by every copy of a template.
struct AnimatorController {
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        AnimationClip clip;
        /// Multiplies the clip's frame rate.
        float speed = 1.0f;
    };
    /// Met when the named bool has `value`, or when the named trigger is set (which it consumes).
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        /// The state it leaves; empty for "from any state" (never to the state already playing).
        std::string from;
        std::string to;
        /// All must hold; none means the transition waits only for its exit time.
        std::vector<Condition> conditions;
        /// Waits until the state has played this much of its clip (1 = one whole pass).
        bool hasExitTime = false;
        float exitTime = 1.0f;
    };

    std::vector<Parameter> parameters;
    /// The first state is the one it starts in.
    std::vector<State> states;
    /// Tried each frame, those from any state first, then in order; the first that holds is taken
    /// (one per frame).
    std::vector<Transition> transitions;
};

/// Plays the states of a controller on the sprite renderer of its object (or one set with
/// SetTarget), switching states on bool and trigger parameters.
class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = {});

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    /// Resets parameters and starts in the first state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetTarget(SpriteRenderer* target) { target_ = target; }

    /// Unknown names are logged (once per name) and ignored, as a mistyped name in a scene should not stop play.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Stays set until a transition consumes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Jumps to a state at once, from its start.
    void Play(std::string_view stateName);
    /// Empty when there is no controller.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    /// Passes of the current clip played so far (1.5 = one and a half).
    float normalizedTime() const;
    /// Multiplies the playback of every state.
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    /// Advances on real time, for animations that run while play is paused.
    bool useUnscaledTime() const { return unscaledTime_; }
    void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    /// Advances by `dt` seconds: transitions first, then the frame shown.
    void Advance(float dt);

    void OnCreate() override;
    void OnUpdate() override;

private:
    int FindParameter(std::string_view name, AnimatorController::ParameterType type) const;
    int FindState(std::string_view name) const;
    bool TryTransitions();
    void Enter(int state);
    void ShowFrame();

    std::shared_ptr<const AnimatorController> controller_;
    SpriteRenderer* target_ = nullptr;
    std::vector<char> values_;
    std::vector<std::string> warned_;
    int state_ = -1;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
    int shownFrame_ = -1;
};

}  // namespace bs
