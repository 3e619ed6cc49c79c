/*
 * Plays sprite animations from a shared controller of states, parameters and transitions. Each
 * update first looks for a transition whose conditions hold, otherwise moves the state's clock on,
 * and then hands the frame for that time to the sprite renderer. Setters only store parameter
 * values, so a bool or trigger set by game code takes effect at the next update, while Play
 * switches state at once. Without a controller or a state, updates do nothing.
 */
#include "platform/render/Animator.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformLog.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace bs {

using ParameterType = AnimatorController::ParameterType;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Values run parallel to the controller's parameters, so an index from one is valid in the
    // other. Triggers start unset whatever their default says.
    values_.clear();
    state_ = -1;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.type == ParameterType::Bool && p.defaultValue ? 1 : 0);
    // The first state in the list is the starting one.
    if (!controller_->states.empty()) Enter(0);
}

void Animator::OnCreate() {
    // A target that is already set is kept; otherwise the renderer on the same object is used.
    if (target_ == nullptr) target_ = GetComponent<SpriteRenderer>();
    ShowFrame();
}

int Animator::FindParameter(std::string_view name, ParameterType type) const {
    if (controller_) {
        const auto& ps = controller_->parameters;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            if (ps[i].name == name && ps[i].type == type) return static_cast<int>(i);
        }
    }
    auto& warned = const_cast<std::vector<std::string>&>(warned_);
    // One warning per name, as callers may ask every frame.
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.emplace_back(name);
        PlatformLog::Write(PlatformLog::Type::Warning, "Animator has no " +
                                                           std::string(type == ParameterType::Bool ? "bool" : "trigger") +
                                                           " parameter '" + std::string(name) + "'");
    }
    return -1;
}

int Animator::FindState(std::string_view name) const {
    if (!controller_) return -1;
    const auto& ss = controller_->states;
    for (std::size_t i = 0; i < ss.size(); ++i) {
        if (ss[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = FindParameter(name, ParameterType::Bool); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name, ParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = FindParameter(name, ParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = FindParameter(name, ParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::Play(std::string_view stateName) {
    const int s = FindState(stateName);
    if (s < 0) {
        PlatformLog::Write(PlatformLog::Type::Warning, "Animator has no state '" + std::string(stateName) + "'");
        return;
    }
    Enter(s);
    ShowFrame();
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    const float len = controller_->states[static_cast<std::size_t>(state_)].clip.length();
    // Not wrapped for looping clips: 3 s into a 2 s clip gives 1.5. An empty clip gives 0.
    return len > 0.0f ? time_ / len : 0.0f;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0.0f;
    // Forces the next ShowFrame to set the sprite, even when the new state's frame has the same
    // index as the old one's.
    shownFrame_ = -1;
}

bool Animator::TryTransitions() {
    const auto& c = *controller_;
    const std::string_view current = currentStateName();
    // Transitions from any state come before the current state's own, so a trigger such as an
    // attack interrupts whatever is playing.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : c.transitions) {
            if (t.from.empty() != (pass == 0)) continue;
            if (!t.from.empty() && t.from != current) continue;
            // Otherwise a condition that stays true would restart the state on every update.
            if (t.from.empty() && t.to == current) continue;
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            bool holds = true;
            for (const auto& cond : t.conditions) {
                int i = -1;
                for (std::size_t k = 0; k < c.parameters.size(); ++k) {
                    if (c.parameters[k].name == cond.parameter) i = static_cast<int>(k);
                }
                if (i < 0) {
                    holds = false;
                    break;
                }
                const bool isTrigger = c.parameters[static_cast<std::size_t>(i)].type == ParameterType::Trigger;
                const bool v = values_[static_cast<std::size_t>(i)] != 0;
                // A trigger only has to be set, and the condition's value is ignored; a bool must
                // equal it.
                if (isTrigger ? !v : v != cond.value) {
                    holds = false;
                    break;
                }
            }
            if (!holds) continue;
            const int to = FindState(t.to);
            if (to < 0) continue;
            // Triggers are used up only by the transition that is taken; until then they stay set
            // and can fire a later one.
            for (const auto& cond : t.conditions) {
                for (std::size_t k = 0; k < c.parameters.size(); ++k) {
                    if (c.parameters[k].name == cond.parameter && c.parameters[k].type == ParameterType::Trigger) values_[k] = 0;
                }
            }
            Enter(to);
            return true;
        }
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    // A transition takes the whole update: the new state starts at time 0, and dt is not added to
    // it.
    if (!TryTransitions()) time_ += dt * speed_ * controller_->states[static_cast<std::size_t>(state_)].speed;
    ShowFrame();
}

void Animator::ShowFrame() {
    if (target_ == nullptr || !controller_ || state_ < 0) return;
    const AnimationClip& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
    if (clip.frames.empty()) return;
    const int n = static_cast<int>(clip.frames.size());
    // With 4 frames at 10 per second, 0.55 s gives frame 5: a loop shows 5 % 4 = 1, a one-shot
    // clip stays on its last, 3. Negative time, from a negative speed, shows frame 0.
    int frame = static_cast<int>(std::floor(std::max(time_, 0.0f) * clip.frameRate));
    frame = clip.loop ? frame % n : std::min(frame, n - 1);
    if (frame == shownFrame_) return;
    shownFrame_ = frame;
    target_->SetSprite(clip.frames[static_cast<std::size_t>(frame)]);
}

void Animator::OnUpdate() { Advance(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace bs
