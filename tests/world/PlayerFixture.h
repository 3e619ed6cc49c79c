#pragma once

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/DesktopAdService.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"
#include "world/RealSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs::test {

/// The real game scene driven as a player drives it: taps on the controls a player sees, keys,
/// and waits on the screens. Nothing here calls a screen's operation directly, so a suite built
/// on it fails when a control stops reaching the player.
class PlayerSceneTest : public RealSceneTest {
protected:
    static constexpr long long kTapFinger = 4242;

    explicit PlayerSceneTest(RealSceneOptions options = {.pressPlay = false}) : RealSceneTest(options) {}

    UIController& UI() const { return UIController::Get(); }

    /// Waits on real time until `type` is the active screen, then lets its transition run out.
    void WaitFor(UIType type, double seconds = 4.0) {
        const double end = Time::unscaledTime() + seconds;
        while (UI().ActiveUI() != type && Time::unscaledTime() < end) Frames(1, kDt);
        ASSERT_EQ(UI().ActiveUI(), type) << "waited for " << UITypeName(type) << ", on "
                                         << UITypeName(UI().ActiveUI());
        RunFor(0.8, kDt);  // transitions and the offer's late No
    }

    /// The control of that name that a tap can reach: on the active screen first, else anywhere in
    /// the scene that is shown (the age form, an ad's close button). Null when there is none.
    GameObject* Control(const std::string& name) {
        if (const UIScreen* screen = UI().Screen(UI().ActiveUI())) {
            std::vector<UIAction*> actions;
            screen->gameObject().GetComponentsInChildren(actions);
            for (const UIAction* action : actions) {
                if (action->gameObject().name() == name && action->gameObject().activeInHierarchy()) {
                    return &action->gameObject();
                }
            }
        }
        return Shown(name);
    }

    /// An object of that name that is active in the scene, wherever it is.
    /// An object of that name that is shown, wherever it is (controllers that outlive a scene load
    /// keep their screens in the persistent scene).
    GameObject* Shown(const std::string& name) { return engine.Find(name); }

    /// The shown object of that name on the active screen (a picture, a label), or null.
    GameObject* OnScreen(const std::string& name) const {
        const UIScreen* screen = UI().Screen(UI().ActiveUI());
        return screen != nullptr ? Below(screen->gameObject().transform(), name) : nullptr;
    }
    /// The first shown object of that name under `under`, depth first, or null.
    static GameObject* Below(const Transform& under, const std::string& name) {
        for (Transform* child : under.children()) {
            if (!child->gameObject().activeInHierarchy()) continue;
            if (child->gameObject().name() == name) return &child->gameObject();
            if (GameObject* found = Below(*child, name)) return found;
        }
        return nullptr;
    }

    /// The shown object named `name` under the shown object named `parent` (the toggle of an
    /// options row, say).
    GameObject* ShownIn(const std::string& parent, const std::string& name) {
        GameObject* outer = Shown(parent);
        if (outer == nullptr) return nullptr;
        for (Transform* child : outer->transform().children()) {
            if (child->gameObject().name() == name && child->gameObject().activeInHierarchy()) return &child->gameObject();
        }
        return nullptr;
    }

    /// A tap on a shown object, wherever it is (see the reference form below).
    void TapOn(const GameObject* control) {
        ASSERT_NE(control, nullptr) << "nothing to tap on " << UITypeName(UI().ActiveUI());
        TapOn(*control);
    }

    /// A finger's tap at a point of the screen, one frame down and one up.
    void TapAt(Vector2 at) {
        Input::InjectTouchDown(kTapFinger, at);
        Frames(1, kDt);
        Input::InjectTouchUp(kTapFinger, at);
        Frames(1, kDt);
    }

    /// A finger's tap on the middle of the control of that name (see Control): its position is its
    /// pivot, which may be a corner (an ad's close button hangs from the screen's).
    void Tap(const std::string& name) {
        GameObject* control = Control(name);
        ASSERT_NE(control, nullptr) << "no control '" << name << "' shown on " << UITypeName(UI().ActiveUI());
        TapOn(*control);
    }

    /// A tap on the middle of a shown object.
    void TapOn(const GameObject& control) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(&control.transform())) {
            TapAt(rect->worldRect().center());
        } else {
            const Vector3 at = control.transform().position();
            TapAt({at.x, at.y});
        }
    }

    /// A key pressed and released, with a frame for each.
    void Press(KeyCode key) {
        Input::InjectKeyPress(key);
        Frames(2, kDt);
    }

    /// The hero's hearts gone at once, and play on until the run is over.
    void Die() {
        hero->LoseHealth(3);
        for (int i = 0; i < 300 && world->GameState() != State::GameOver; ++i) Frames(1, kDt);
    }

    /// The interstitial a game over may bring up, closed as a player closes it: a tap on its close
    /// button once that shows.
    void CloseAnyInterstitial() {
        auto* ads = dynamic_cast<DesktopAdService*>(&AdService::Current());
        if (ads == nullptr) return;
        for (int i = 0; i < 600 && ads->InterstitialShowing() && ads->ShownCloseButton() == nullptr; ++i) Frames(1, kDt);
        if (const GameObject* close = ads->ShownCloseButton()) TapOn(*close);
        Frames(1, kDt);
        EXPECT_FALSE(ads->InterstitialShowing()) << "the tap on its close button left the interstitial up";
    }
};

}  // namespace bs::test
