#pragma once

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/DesktopAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScreen.h"
#include "world/RealSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace bs::test {

/// How a player works the age form's month list.
enum class Hand { Finger, Wheel, Keys };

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
        ASSERT_EQ(UI().ActiveUI(), type) << "waited for " << UITypeName(type) << ", on " << UITypeName(UI().ActiveUI());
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

    /// The room the hero stands in.
    Dungeon& HeroRoom() const {
        Dungeon* best = nullptr;
        float gap = std::numeric_limits<float>::max();
        for (Dungeon* room : world->DungeonList()) {
            if (room == nullptr || !room->gameObject().activeInHierarchy()) continue;
            const float d = std::fabs(room->transform().position().y - HeroAt().y);
            if (d < gap) {
                gap = d;
                best = room;
            }
        }
        return test::Need(best);
    }
    /// The hero's room cleared, then the stick held up through its top door until the room count
    /// rises.
    void ClimbOneRoom() {
        const int score = save->SaveGameData().Score;
        Dungeon& room = HeroRoom();
        ClearRoom(room);
        PutHero({0.0f, room.transform().position().y + 7.0f});
        for (int i = 0; i < 600 && save->SaveGameData().Score == score; ++i) {
            Steer({0.0f, 1.0f});
            Frames(1, kDt);
        }
        LetGo();
        ASSERT_EQ(save->SaveGameData().Score, score + 1) << "the hero never arrived in the next room";
        for (int i = 0; i < 200 && hero->RoomAnimation(); ++i) Frames(1, kDt);
    }

    /// Play from the menu until the run is under way.
    void PlayFromTheMenu() {
        Tap("PlayButton");
        PlayUntilTheRunStarts();
    }
    /// The hero dies; an offer to continue, if there is one, is refused with No.
    void DieAndRefuseTheOffer() {
        hero->LoseHealth(3);
        for (int i = 0; i < 400 && UI().ActiveUI() != UIType::GameContinue && UI().ActiveUI() != UIType::GameOver; ++i) {
            Frames(1, kDt);
        }
        if (UI().ActiveUI() == UIType::GameContinue) {
            WaitFor(UIType::GameContinue);
            Tap("NoButton");
        }
    }
    /// As above, then on the game-over screen with its interstitial, if one comes, closed.
    void DieToTheGameOver() {
        DieAndRefuseTheOffer();
        WaitFor(UIType::GameOver);
        CloseAnyInterstitial();
    }

    DesktopAdService& Ads() { return dynamic_cast<DesktopAdService&>(AdService::Current()); }

    static Rect OnScreenRect(const GameObject& g) { return static_cast<const RectTransform&>(g.transform()).worldRect(); }
    static Vector2 Centre(const GameObject& g) { return OnScreenRect(g).center(); }

    /// A mouse click at a point of the screen: moved there, pressed and released.
    void Click(Vector2 at) {
        Input::InjectMouseMove(at);
        Frames(1, kDt);
        Input::InjectMouseButton(0, true, at);
        Frames(1, kDt);
        Input::InjectMouseButton(0, false, at);
        Frames(1, kDt);
    }
    /// A finger drags from `from` by `dy` screen pixels, in small steps.
    void Drag(Vector2 from, float dy) {
        Input::InjectTouchDown(kTapFinger, from);
        Frames(1, kDt);
        for (int step = 1; step <= 10; ++step) {
            Input::InjectTouchMove(kTapFinger, {from.x, from.y + dy * static_cast<float>(step) / 10.0f});
            Frames(1, kDt);
        }
        Input::InjectTouchUp(kTapFinger, {from.x, from.y + dy});
        Frames(2, kDt);
    }

    // --- the age form of a first start ------------------------------------------------------------

    Dropdown& Month() {
        GameObject* month = Shown("MonthDropdown");
        if (month == nullptr || month->GetComponent<Dropdown>() == nullptr) throw std::logic_error("no month drop-down shown");
        return *month->GetComponent<Dropdown>();
    }
    /// The open month list itself.
    GameObject& MonthList() {
        GameObject* list = Month().listObject();
        if (list == nullptr) throw std::logic_error("the month list is not open");
        return *list;
    }
    /// The open list's row for `month` (0 for January), or null.
    GameObject* MonthRow(int month) {
        GameObject* list = Month().listObject();
        if (list == nullptr) return nullptr;
        std::vector<Button*> rows;
        list->GetComponentsInChildren(rows);
        return month < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(month)]->gameObject() : nullptr;
    }
    GameObject& MonthRowOf(int month) {
        GameObject* row = MonthRow(month);
        if (row == nullptr) throw std::logic_error("no such row");
        return *row;
    }
    /// The row shows in full, on the screen and inside the open list: a player can see it.
    ::testing::AssertionResult MonthVisible(int month) {
        GameObject* row = MonthRow(month);
        if (row == nullptr) return ::testing::AssertionFailure() << "no row " << month;
        const Rect r = OnScreenRect(*row);
        const Rect list = OnScreenRect(MonthList());
        const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        auto inside = [&r](const Rect& outer) { return r.yMin() >= outer.yMin() - 0.5f && r.yMax() <= outer.yMax() + 0.5f; };
        if (inside(screen) && inside(list)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << Month().options()[static_cast<std::size_t>(month)] << " at y " << r.yMin() << ".." << r.yMax() << ", the list "
               << list.yMin() << ".." << list.yMax() << ", the screen 0.." << screen.yMax();
    }
    /// Opens the month list and picks `month` the way `hand` does it, touching only what shows.
    void PickMonth(int month, Hand hand) {
        const int rowStep = static_cast<int>(OnScreenRect(Month().gameObject()).height);
        if (hand == Hand::Keys) {
            // Tab to the drop-down, Enter opens it, the arrows walk the rows, Enter picks.
            for (int i = 0; i < 8 && EventSystem::Get().selected() != &Month().gameObject(); ++i) Press(KeyCode::Tab);
            ASSERT_EQ(EventSystem::Get().selected(), &Month().gameObject()) << "Tab never reaches the month";
            Press(KeyCode::Return);
            ASSERT_TRUE(Month().isExpanded());
            const int from = Month().value();
            for (int i = from; i < month; ++i) Press(KeyCode::DownArrow);
            for (int i = from; i > month; --i) Press(KeyCode::UpArrow);
            ASSERT_EQ(EventSystem::Get().selected(), MonthRow(month));
            ASSERT_TRUE(MonthVisible(month)) << "focus on a row out of sight";
            Press(KeyCode::Return);
            return;
        }
        if (hand == Hand::Finger) {
            TapAt(Centre(Month().gameObject()));
        } else {
            Click(Centre(Month().gameObject()));
        }
        ASSERT_TRUE(Month().isExpanded());
        for (int tries = 0; tries < 40 && !MonthVisible(month); ++tries) {
            const bool later = OnScreenRect(MonthRowOf(month)).yMin() < OnScreenRect(MonthList()).yMin();
            if (hand == Hand::Finger) {
                Drag(Centre(MonthList()),
                     later ? static_cast<float>(rowStep) : -static_cast<float>(rowStep));  // up shows the later rows
            } else {
                Input::InjectMouseMove(Centre(MonthList()));
                Input::InjectMouseWheel({0.0f, later ? -1.0f : 1.0f});  // towards the player shows the later rows
                Frames(2, kDt);
            }
        }
        ASSERT_TRUE(MonthVisible(month));
        if (hand == Hand::Finger) {
            TapAt(Centre(MonthRowOf(month)));
        } else {
            Click(Centre(MonthRowOf(month)));
        }
    }
    /// A field tapped, typed into and left with Enter, as a player fills it.
    void Type(const std::string& field, const std::string& text) {
        Tap(field);
        Input::InjectText(text);
        Frames(1, kDt);
        Press(KeyCode::Return);
    }
    static int ThisYear() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_year + 1900;
    }
    /// The birth-date form filled in by a finger and the keyboard: `month` (0 for January) from
    /// the month list, the 1st, and the year of a player `age` years old this year; then
    /// submitted, and on to the main menu.
    void AnswerTheAgeForm(int age, int month = 11) {
        ASSERT_NE(Shown("Portrait"), nullptr) << "the form is not up";
        PickMonth(month, Hand::Finger);
        ASSERT_FALSE(HasFatalFailure());
        Type("DayInputField", "1");
        Type("YearInputField", std::to_string(ThisYear() - age));
        Tap("SubmitButton");
        WaitFor(UIType::MainMenu);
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
