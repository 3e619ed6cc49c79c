/*
 * Drives the screen controller through whole user journeys and compares its stack of open screens,
 * bottom entry first, with the expected one. The table tests go back to launch, reach a starting
 * screen, perform one operation and then read the stack, the click count and what is on screen.
 * Other tests send keys, touches and taps through the input and event systems, or check the shared
 * dimmed background, the canvas reference and the per-screen rules. The stack is checked right
 * after a request, while checks on what is visible come after the transitions have been given time
 * to settle.
 */
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIHitTest.h"
#include "progress/SaveGameController.h"
#include "support/Need.h"
#include "ui/ScreenFixture.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace bs {
namespace {

using test::Need;

using T = UIType;
using Stack = std::vector<T>;

// Used in failure messages, where a raw list of enum values would be hard to read. Each name is
// followed by a space, so an empty stack gives an empty string.
std::string Names(const Stack& stack) {
    std::string out;
    for (T t : stack) out += std::string(UITypeName(t)) + " ";
    return out;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class UIControllerTest : public test::ScreenTest {};

// The main menu is on screen at launch without being on the stack, which holds just the base entry
// Display. That is why the routing tables below treat Display as a starting point of its own
// beside MainMenu.
TEST_F(UIControllerTest, LaunchLeavesTheBaseEntryAndOnlyTheFirstScreenOnScreen) {
    EXPECT_EQ(Now(), (Stack{T::Display}));
    EXPECT_EQ(ui->ActiveUI(), T::Display);
    EXPECT_TRUE(ui->UIHideEnabled());
    EXPECT_EQ(Panel(T::MainMenu).anchoredPosition(), Vector3{});
    // Starts at 1, past the base entry, and requires a screen object for each remaining type. The
    // ASSERT comes first because the lines after it dereference that screen.
    for (int i = 1; i < kUITypeCount; ++i) {
        const auto type = static_cast<T>(i);
        ASSERT_NE(ui->Screen(type), nullptr) << UITypeName(type);
        EXPECT_EQ(ui->Screen(type)->Type(), type);
        if (type != T::MainMenu) {
            EXPECT_LT(Panel(type).anchoredPosition().y, -1000.0f) << UITypeName(type);
        }
    }
    EXPECT_NE(ui->UICanvas(), nullptr);
    // The background is parked at exactly the default definition's distance below the centre,
    // while the screens above are merely required to be more than 1000 units down.
    EXPECT_EQ(ui->UIBackgroundRect()->anchoredPosition().y, -UIDef{}.offscreenDistance);
}

/// Every screen's layout is the root's to change: the progress screens and the rate prompt read
/// theirs from the same definition as the others.
class ScreenLayoutTest : public test::ScreenTest {
protected:
    // One size for all five screens. The test can catch a screen that ignores its definition only
    // while that screen's default frame differs from this size. Being static, it can be used in
    // the lambda below without a capture.
    static constexpr Vector2 kFrame{700.0f, 900.0f};
    // The sizes go in through the base constructor because the test body finds the screens already
    // built and just reads them.
    ScreenLayoutTest()
        : ScreenTest([](GameControllerOptions& o) {
              o.screens.mission.frameSize = kFrame;
              o.screens.shop.frameSize = kFrame;
              o.screens.options.frameSize = kFrame;
              o.screens.tutorial.frameSize = kFrame;
              o.screens.rateGame.frameSize = kFrame;
          }) {}
};

TEST_F(ScreenLayoutTest, TheProgressScreensAndTheRatePromptTakeTheirLayoutFromTheRoot) {
    for (const T type : {T::Mission, T::Shop, T::Options, T::Tutorial, T::RateGame}) {
        SCOPED_TRACE(UITypeName(type));
        // Relies on the frame being the first child of the panel. A layout that puts something
        // else in front of it makes this test look at the wrong object.
        const auto* frame = dynamic_cast<const RectTransform*>(Panel(type).GetChild(0));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->sizeDelta(), kFrame);
    }
}

/// Every row of the routing table, and requests from screens a route does not serve.
TEST_F(UIControllerTest, EveryRoutingOperationFollowsItsTableFromEachActiveScreen) {
    // One request: with `from` active, ask for `target`. An empty `after` can stand for a refusal
    // because a real stack still holds the base entry. `clicks` follows the target alone, so a
    // refused request clicks too: Game from Options changes nothing yet still sounds once.
    struct Case {
        T target;
        T from;
        Stack after;  // empty: nothing changes
        bool clicks;
    };
    // Three patterns show in the rows. A full screen replaces the one before it (Options from the
    // menu gives Display, Options). A dialog is stacked on top (Confirm over Options gives
    // Display, Options, Confirm). A replay takes the place of the game over but leaves the
    // finished run beneath, giving Display, Game, Game. A new route needs a row here, and so does
    // a screen from which it must be refused.
    const std::vector<Case> cases = {
        {T::Game, T::Display, {T::Display, T::Game}, true},
        {T::Game, T::MainMenu, {T::Display, T::Game}, true},
        {T::Game, T::GameContinue, {T::Display, T::Game, T::Game}, true},
        {T::Game, T::GameOver, {T::Display, T::Game, T::Game}, true},
        {T::Game, T::Options, {}, true},
        {T::MainMenu, T::Display, {T::Display, T::MainMenu}, true},
        {T::MainMenu, T::Options, {T::Display, T::MainMenu}, true},
        {T::MainMenu, T::Pause, {T::Display, T::MainMenu}, true},
        {T::MainMenu, T::GameOver, {T::Display, T::MainMenu}, true},
        {T::MainMenu, T::Info, {}, true},
        {T::MainMenu, T::Game, {}, true},
        {T::Options, T::MainMenu, {T::Display, T::Options}, true},
        {T::Options, T::Game, {}, true},
        {T::Credits, T::MainMenu, {T::Display, T::Credits}, true},
        {T::Shop, T::MainMenu, {T::Display, T::Shop}, true},
        {T::IAPShop, T::Shop, {T::Display, T::IAPShop}, true},
        {T::IAPShop, T::MainMenu, {}, true},
        {T::Mission, T::MainMenu, {T::Display, T::Mission}, true},
        {T::Pause, T::Game, {T::Display, T::Game, T::Pause}, true},
        {T::Pause, T::MainMenu, {}, true},
        {T::GameContinue, T::Game, {T::Display, T::Game, T::GameContinue}, true},
        {T::GameOver, T::Game, {T::Display, T::Game, T::GameOver}, true},
        {T::GameOver, T::Pause, {}, true},
        {T::Tutorial, T::Game, {T::Display, T::Game, T::Tutorial}, false},
        {T::RateGame, T::MainMenu, {T::Display, T::MainMenu, T::RateGame}, false},
        {T::RateGame, T::Credits, {T::Display, T::Credits, T::RateGame}, false},
        {T::RateGame, T::GameOver, {T::Display, T::Game, T::GameOver, T::RateGame}, false},
        {T::RateGame, T::Game, {}, false},
        {T::Confirm, T::Game, {T::Display, T::Game, T::Confirm}, false},
        {T::Confirm, T::MainMenu, {T::Display, T::MainMenu, T::Confirm}, false},
        {T::Confirm, T::Options, {T::Display, T::Options, T::Confirm}, false},
        {T::Confirm, T::Credits, {T::Display, T::Credits, T::Confirm}, false},
        {T::Confirm, T::Shop, {T::Display, T::Shop, T::Confirm}, false},
        {T::Confirm, T::IAPShop, {T::Display, T::IAPShop, T::Confirm}, false},
        {T::Confirm, T::Mission, {T::Display, T::Mission, T::Confirm}, false},
        {T::Confirm, T::GameOver, {T::Display, T::Game, T::GameOver, T::Confirm}, false},
        {T::Confirm, T::Pause, {}, false},
        {T::Info, T::Display, {T::Display, T::Info}, true},
        {T::Info, T::Game, {T::Display, T::Game, T::Info}, true},
        {T::Info, T::MainMenu, {T::Display, T::MainMenu, T::Info}, true},
        {T::Info, T::Options, {T::Display, T::Options, T::Info}, true},
        {T::Info, T::Credits, {T::Display, T::Credits, T::Info}, true},
        {T::Info, T::Shop, {T::Display, T::Shop, T::Info}, true},
        {T::Info, T::GameOver, {T::Display, T::Game, T::GameOver, T::Info}, true},
        {T::Info, T::Confirm, {}, true},
        {T::Info, T::Mission, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UITypeName(c.target)) + " from " + std::string(UITypeName(c.from)));
        // Each row starts from launch, so a stack left by one row cannot change the result of the
        // next.
        BackToLaunch();
        // Due, the prompt would open over the game over on the way there: made due only once there.
        RatePromptDue(c.from == T::RateGame);
        Reach(c.from);
        RatePromptDue(c.target == T::RateGame || c.from == T::RateGame);
        ASSERT_EQ(ui->ActiveUI(), c.from);
        // Taken before the request, so that a refused row can be compared with the stack it
        // started from.
        const Stack before = Now();
        ui->DisplayUI(c.target);
        EXPECT_EQ(TakeClicks(), c.clicks ? 1 : 0);
        const Stack expected = c.after.empty() ? before : c.after;
        EXPECT_EQ(Now(), expected) << Names(Now());
        // The stack changes at once but the panels are still moving; visibility can be judged only
        // after the transitions end.
        Settle();
        EXPECT_TRUE(Shows(ui->ActiveUI())) << "the active screen is on screen";
        // A full screen that was replaced is gone; one a dialog opened over stays.
        const bool replaced = !c.after.empty() && c.from != T::Display &&
                              std::find(c.after.begin(), c.after.end(), c.from) == c.after.end();
        // Options from MainMenu expects Display, Options; MainMenu is missing from it, so its
        // panel must be gone. Confirm from Options still lists Options, so nothing is asked of it
        // here. Refused rows are left out because their empty `after` would make each starting
        // screen look replaced.
        if (replaced) {
            EXPECT_FALSE(Shows(c.from));
        }
    }
}

/// The back action from every screen, by UIHide (a control) and by the back key.
TEST_F(UIControllerTest, TheBackActionFollowsItsTableAndTheBackKeySparesTheLockedScreens) {
    // `after` is the stack once the back action has run. For the back key on a locked screen it is
    // overridden below by the unchanged stack.
    struct Case {
        T active;
        Stack after;
    };
    // Back does not always mean closing: from Game it opens the pause, from MainMenu the exit
    // question, and from GameOver it starts a replay. On the base entry the stack stays as it is,
    // though a click is still expected.
    const std::vector<Case> cases = {
        {T::Display, {T::Display}},
        {T::Game, {T::Display, T::Game, T::Pause}},
        {T::MainMenu, {T::Display, T::MainMenu, T::Confirm}},
        {T::Options, {T::Display, T::MainMenu}},
        {T::Credits, {T::Display, T::MainMenu}},
        {T::Shop, {T::Display, T::MainMenu}},
        {T::IAPShop, {T::Display, T::Shop}},
        {T::Mission, {T::Display, T::MainMenu}},
        {T::Pause, {T::Display, T::Game}},
        {T::GameContinue, {T::Display, T::Game, T::GameOver}},  // declined: the run ends
        {T::GameOver, {T::Display, T::Game, T::Game}},
        {T::Tutorial, {T::Display, T::Game}},
        {T::RateGame, {T::Display, T::MainMenu}},
        {T::Confirm, {T::Display, T::MainMenu}},
        {T::Info, {T::Display, T::MainMenu}},
    };
    for (const bool byKey : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(UITypeName(c.active)) + (byKey ? " by the back key" : " by UIHide"));
            BackToLaunch();
            RatePromptDue(c.active == T::RateGame);
            Reach(c.active);
            const Stack before = Now();
            if (byKey) {
                // An injected key is handled during the next frame, so one frame has to run before
                // the stack is read. UIHide in the other branch acts at once.
                Input::InjectKeyPress(KeyCode::Escape);
                Frames(1);
            } else {
                ui->UIHide();
            }
            // The lock holds back the key, not the action. With Pause active, UIHide returns to
            // Display, Game, while Escape leaves Display, Game, Pause.
            const bool locked = byKey && IsLockedUI(c.active);
            EXPECT_EQ(Now(), locked ? before : c.after) << Names(Now());
            // A key held back by a locked screen makes no sound either. Unlike the routing test,
            // this one asks just whether there was a click, not how many.
            EXPECT_EQ(TakeClicks() > 0, !locked);
        }
    }
    // The back action on the menu asks the exit question.
    EXPECT_NE(Need(Need(ui->UIConfirm()).Title()).text().find("Exit Game"), std::string::npos);
}

/// The rules are written per screen, so a screen inserted into the enum changes no other's: the
/// run's dialogs and the rate prompt stay locked, and the screens that dim themselves stay those.
TEST(ScreenRulesTest, EachScreenKeepsItsOwnRules) {
    // The three lists overlap without matching, so none can be derived from another: GameContinue
    // is locked but does not dim the background itself, Confirm and Info dim it but are not
    // locked, and RateGame is locked yet needs no run.
    const Stack locked{T::Pause, T::GameContinue, T::GameOver, T::Tutorial, T::RateGame};
    const Stack ownBackground{T::Pause, T::GameOver, T::Tutorial, T::RateGame, T::Confirm, T::Info};
    const Stack overARun{T::Game, T::Pause, T::GameContinue, T::GameOver, T::Tutorial};
    for (int i = 0; i < kUITypeCount; ++i) {
        const auto type = static_cast<T>(i);
        SCOPED_TRACE(UITypeName(type));
        const auto in = [type](const Stack& list) { return std::find(list.begin(), list.end(), type) != list.end(); };
        EXPECT_EQ(IsLockedUI(type), in(locked));
        EXPECT_EQ(RulesOf(type).ownBackground, in(ownBackground));
        EXPECT_EQ(ScreenNeedsRun(type), in(overARun));
        // Names must survive the round trip through the parser, except Display, which is the
        // stack's base entry and cannot be asked for by name.
        EXPECT_EQ(ParseScreenName(UITypeName(type)), type == T::Display ? std::nullopt : std::optional<T>(type));
    }
}

// Disabling covers both ways in, UIHide and the background tap, and silences their click. Enabling
// again brings back the normal route, here from Options to the menu.
TEST_F(UIControllerTest, BackAndBackgroundDoNothingWhileTheBackActionIsDisabled) {
    Reach(T::Options);
    ui->DisableUIHide();
    ui->UIHide();
    ui->UIBackground();
    EXPECT_EQ(TakeClicks(), 0);
    EXPECT_EQ(Now(), (Stack{T::Display, T::Options}));
    ui->EnableUIHide();
    ui->UIBackground();
    EXPECT_EQ(Now(), (Stack{T::Display, T::MainMenu}));
}

TEST_F(UIControllerTest, TheBackgroundTapClosesOnlyScreensThatAreNotLocked) {
    // Needed for the second half: the prompt is requested further down and is expected to open
    // over the menu.
    RatePromptDue(true);
    Reach(T::Confirm);  // over the menu
    // Presses the action on the background object itself, so this also proves that the button is
    // wired to the back action.
    Need(Need(ui->UIBackgroundGO()).GetComponent<UIAction>()).Press();
    EXPECT_EQ(Now(), (Stack{T::Display, T::MainMenu}));
    ui->DisplayUIRateGame();  // locked
    ui->UIBackground();
    EXPECT_EQ(ui->ActiveUI(), T::RateGame);
}

TEST_F(UIControllerTest, OnIPhoneTheBackKeyDoesNothing) {
    // The platform is global to the process, so it is remembered here and put back before the
    // check; otherwise later tests would run as an iPhone.
    const auto platform = Application::platform();
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    Reach(T::Options);
    Input::InjectKeyPress(KeyCode::Escape);
    Frames(1);
    Application::SetPlatform(platform);
    EXPECT_EQ(ui->ActiveUI(), T::Options);
}

/// The numbered sequence of the screen controller's stack, and replays piling up beneath.
TEST_F(UIControllerTest, TheStackFollowsARunFromTheMenuToReplaysAndBack) {
    // Lets the rate prompt open over the first game over further down.
    RatePromptDue(true);
    ui->DisplayUIMainMenu();
    EXPECT_EQ(Now(), (Stack{T::Display, T::MainMenu}));
    ui->DisplayUIGame();
    EXPECT_EQ(Now(), (Stack{T::Display, T::Game}));
    // Pause is refused while a run's start animation plays, so Escape would do nothing without
    // this wait.
    PlayPastTheStart();
    Input::InjectKeyPress(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(Now(), (Stack{T::Display, T::Game, T::Pause}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The second Escape must not resume: Pause is locked against the key. UIHide below closes it
    // and sets the time scale back to 1.
    Input::InjectKeyPress(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(Now(), (Stack{T::Display, T::Game, T::Pause}));
    ui->UIHide();
    EXPECT_EQ(Now(), (Stack{T::Display, T::Game}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ui->DisplayUIGameOver();
    ui->DisplayUIRateGame();
    EXPECT_EQ(Now(), (Stack{T::Display, T::Game, T::GameOver, T::RateGame}));
    ui->UIHide();
    RatePromptDue(false);  // declined: the replays end on the game-over screen
    ui->DisplayUIGame();
    EXPECT_EQ(Now(), (Stack{T::Display, T::Game, T::Game}));
    // Each round drops the game over and pushes another Game over the old one, so two rounds take
    // the stack from two Game entries to four.
    for (int replay = 0; replay < 2; ++replay) {
        ui->DisplayUIGameOver();
        ui->DisplayUIGame();
    }
    EXPECT_EQ(Now(), (Stack{T::Display, T::Game, T::Game, T::Game, T::Game}));
    EXPECT_EQ(ui->ActiveUI(), T::Game);
    // Going to the menu removes the game over and the one run beneath it, not the whole pile: four
    // Game entries become three, with MainMenu on top. The last entry removed was a Game, which is
    // what PreviouslyUsedUI reports.
    ui->DisplayUIGameOver();
    ui->DisplayUIMainMenu();
    EXPECT_EQ(Now(), (Stack{T::Display, T::Game, T::Game, T::Game, T::MainMenu}));
    EXPECT_EQ(ui->PreviouslyUsedUI(), T::Game);
}

// The two histories differ. PreviousUI is the screen that was active at the last push, so it stays
// MainMenu after Options is popped. PreviouslyUsedUI is the last screen popped, and the refused
// pop of the base entry leaves it at MainMenu.
TEST_F(UIControllerTest, PushAndPopKeepThePreviousScreensAndNeverTheBaseEntry) {
    ui->PushUI(T::MainMenu);
    ui->PushUI(T::Options);
    EXPECT_EQ(ui->PreviousUI(), T::MainMenu);
    ui->PopUI();
    EXPECT_EQ(ui->ActiveUI(), T::MainMenu);
    EXPECT_EQ(ui->PreviouslyUsedUI(), T::Options);
    EXPECT_EQ(ui->PreviousUI(), T::MainMenu);  // only a push writes it
    ui->PopUI();
    ui->PopUI();  // only the base entry is left: it stays
    EXPECT_EQ(Now(), (Stack{T::Display}));
    EXPECT_EQ(ui->ActiveUI(), T::Display);
    EXPECT_EQ(ui->PreviouslyUsedUI(), T::MainMenu);
}

/// A dialog closed over a screen that shows the dimmed background itself hands it back; over any
/// other screen it puts it away.
TEST_F(UIControllerTest, ClosingADialogHandsTheBackgroundBackOnlyToScreensThatShowOne) {
    // `keeps` tells whether the background must return to `under` once `dialog` closes. In these
    // rows that is so for GameOver alone, the one screen used as `under` that has the
    // ownBackground rule.
    struct Case {
        T under;
        T dialog;
        bool keeps;
    };
    const std::vector<Case> cases = {
        {T::GameOver, T::RateGame, true}, {T::MainMenu, T::RateGame, false}, {T::Credits, T::RateGame, false},
        {T::GameOver, T::Confirm, true},  {T::Game, T::Confirm, false},      {T::GameOver, T::Info, true},
        {T::Shop, T::Info, false},
    };
    // There is one background, moved from screen to screen, so these references are taken once and
    // followed through all the cases.
    RectTransform& background = *ui->UIBackgroundRect();
    UIAction& tap = Need(Need(ui->UIBackgroundGO()).GetComponent<UIAction>());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UITypeName(c.dialog)) + " over " + std::string(UITypeName(c.under)));
        BackToLaunch();
        // Due, the rate prompt opens over a game over by itself; the other dialogs want it declined.
        RatePromptDue(c.dialog == T::RateGame);
        Reach(c.under);
        ui->DisplayUI(c.dialog);
        ASSERT_EQ(ui->ActiveUI(), c.dialog);
        EXPECT_EQ(background.parent(), &ui->Screen(c.dialog)->transform());
        // Siblings are drawn in order, so being the first child puts the background behind the
        // dialog's own content.
        EXPECT_EQ(background.parent()->GetChild(0), &background);  // beneath the dialog's content
        EXPECT_EQ(background.anchoredPosition(), Vector3{});
        EXPECT_TRUE(tap.interactable());
        // UIHide also closes the locked rate prompt, which the back key would leave open.
        ui->UIHide();
        EXPECT_EQ(ui->ActiveUI(), c.under);
        if (c.keeps) {
            EXPECT_EQ(background.parent(), &ui->Screen(c.under)->transform());
            EXPECT_EQ(background.parent()->GetChild(0), &background);
            EXPECT_EQ(background.anchoredPosition(), Vector3{});
            EXPECT_TRUE(tap.interactable());
        } else {
            EXPECT_EQ(background.parent(), &ui->Screen(c.dialog)->transform());  // left where it was
            EXPECT_LT(background.anchoredPosition().y, -1000.0f);
            EXPECT_FALSE(tap.interactable());
        }
        Settle();
        EXPECT_TRUE(Shows(c.under));
    }
}

/// An edited save: the notice opens on the first frame and nothing closes it.
TEST_F(UIControllerTest, ATamperedSaveShowsTheNoticeThatNothingCloses) {
    // Writes the file first, so there is one on disk to edit.
    save->SaveGame();
    const std::string path = Application::persistentDataPath() + "/GameData.dat";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string edited = text.str();
    // The pattern is nine characters long, the length replaced below. The ASSERT has to come
    // before that, since replace throws when given npos as a position.
    const auto coin = edited.find("\"Coin\": 0");
    ASSERT_NE(coin, std::string::npos) << edited;
    edited.replace(coin, 9, "\"Coin\": 999999");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadGame reads it.
    std::ofstream(path, std::ios::trunc) << edited;
    save->LoadGame();
    ASSERT_TRUE(save->Hacked());

    // Loading just marks the save as hacked; the notice appears when the next frame runs.
    Frames(1);
    EXPECT_EQ(Now(), (Stack{T::Display, T::Info}));
    EXPECT_NE(Need(Need(ui->UIInfo()).Message()).text().find("Hack detected!"), std::string::npos);
    ui->DisplayUIMainMenu();  // the launch's first screen
    EXPECT_EQ(ui->ActiveUI(), T::Info);
    // Info is not a locked screen, so Escape, the background and the back button would normally
    // close it. Here the two presses must return false as well, meaning that the controls
    // themselves refuse.
    Input::InjectKeyPress(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Need(Need(ui->UIBackgroundGO()).GetComponent<UIAction>()).Press());
    EXPECT_FALSE(ui->UIInfo()->BackButton()->Press());
    Settle();
    EXPECT_EQ(ui->ActiveUI(), T::Info);
    EXPECT_TRUE(Shows(T::Info));
}

/// The back buttons and the dimmed background are real buttons: a finger's tap on them runs the
/// back action through the event system, as a player's does.
TEST_F(UIControllerTest, TappingABackButtonOrTheBackgroundClosesTheScreen) {
    // Matches the portrait reference resolution, so one canvas unit is one pixel and layout
    // positions can be used as touch positions.
    Screen::SetFallback(1080, 1920);
    Reach(T::MainMenu);
    ui->DisplayUIGame();
    PlayPastTheStart();
    Settle();
    // Resume, the pause screen's back action, from the middle of the 1080 x 1920 screen.
    const Vector2 resume = UIDef{}.runScreens.pause.resume.rect.position;
    // The button's position is an offset from the centre, which lies at 540, 960. An offset of 0,
    // -100 would put the tap at 540, 860.
    const Vector2 backButton{540.0f + resume.x, 960.0f + resume.y};
    // Close to a corner, away from the dialog's controls, so that the tap lands on the background.
    const Vector2 background{40.0f, 40.0f};
    struct Case {
        T open;
        Vector2 tap;
        bool closes;
    };
    const Case cases[] = {
        {T::Pause, backButton, true},
        {T::Pause, background, false},  // locked: the background does nothing
    };
    for (const Case& c : cases) {
        ui->DisplayUIPause();
        Settle();
        Canvas::RefreshAll();
        ASSERT_EQ(ui->ActiveUI(), c.open);
        // Press and release share a finger id and a position but fall in different frames, as a
        // real tap does. Releasing elsewhere would not test a tap on this control.
        Input::InjectTouchDown(5, c.tap);
        Frames(1);
        Input::InjectTouchUp(5, c.tap);
        Frames(2);
        Settle();
        EXPECT_EQ(ui->ActiveUI() == c.open, !c.closes) << c.tap.x << ", " << c.tap.y;
        // A case that leaves the pause open closes it here, so that the next one can again open it
        // from play.
        if (ui->ActiveUI() == c.open) ui->UIHide();
        Settle();
    }
}

/// The keyboard reaches the active screen's controls and nothing else: Tab focuses the pause
/// screen's BACK button, not a control of a put-away screen, and Enter presses it.
TEST_F(UIControllerTest, TabAndEnterPressTheActiveScreensButton) {
    Screen::SetFallback(1080, 1920);
    Reach(T::MainMenu);
    ui->DisplayUIGame();
    PlayPastTheStart();
    Settle();
    ui->DisplayUIPause();
    Settle();
    Input::InjectKeyPress(KeyCode::Tab);
    Frames(1);
    // May be null when nothing took the focus, which is why the failure message tests it before
    // asking for a name.
    GameObject* focused = EventSystem::Get().selected();
    EXPECT_EQ(focused, &Need(ui->UIPause()->BackButton()).gameObject()) << (focused ? focused->name() : "nothing");
    Input::InjectKeyPress(KeyCode::Return);
    Frames(2);
    Settle();
    EXPECT_EQ(ui->ActiveUI(), T::Game);
}

/// Put-away screens and the put-away background lie beyond every edge, so in play nothing of them
/// takes a touch from the stick (only the HUD's own pause button does); an open dialog's
/// background and button do.
TEST_F(UIControllerTest, OnlyOpenScreensTakeTouches) {
    Screen::SetFallback(1080, 1920);
    // Opens the menu first so that it is a used, put-away screen during play, not one that was
    // never shown.
    Reach(T::MainMenu);  // the launch's first screen, then play
    ui->DisplayUIGame();
    PlayPastTheStart();
    Settle();
    Canvas::RefreshAll();
    int pauseHits = 0;
    // Samples 11 columns (20 to 1020) by 19 rows (20 to 1820), 209 points in all. A control that
    // falls between the points goes unseen, so the count of pause hits afterwards also proves that
    // the grid is fine enough to find that button.
    for (float y = 20.0f; y < 1920.0f; y += 100.0f) {
        for (float x = 20.0f; x < 1080.0f; x += 100.0f) {
            const Graphic* hit = UIHitTest::RaycastTopMost({x, y});
            if (hit != nullptr && hit->gameObject().name() == "PauseButton") {
                ++pauseHits;
                continue;
            }
            // The name is read only when the check fails, and then the hit is not null.
            ASSERT_EQ(hit, nullptr) << x << ", " << y << ": " << hit->gameObject().name();
        }
    }
    EXPECT_GT(pauseHits, 0) << "the HUD's pause button takes its taps";
    ui->DisplayUIPause();
    Settle();
    Canvas::RefreshAll();
    EXPECT_EQ(UIHitTest::RaycastTopMost({40.0f, 40.0f}), Need(ui->UIBackgroundGO()).GetComponent<Image>());
    const Vector2 resume = UIDef{}.runScreens.pause.resume.rect.position;
    Graphic* middle = UIHitTest::RaycastTopMost({540.0f + resume.x, 960.0f + resume.y});
    ASSERT_NE(middle, nullptr);
    // The raycast returns a graphic, not a button, so the two are matched through the action on
    // the graphic's object.
    EXPECT_EQ(middle->gameObject().GetComponent<UIAction>(), ui->UIPause()->BackButton());
    ui->UIHide();
    Settle();
    // The same point that hit the background while paused must hit nothing once play resumes.
    EXPECT_EQ(UIHitTest::RaycastTopMost({40.0f, 40.0f}), nullptr);
}

TEST_F(UIControllerTest, OrientationSetsTheCanvasReference) {
    ui->SetDeviceOrientation(UIController::DeviceOrientationType::Landscape);
    // Held as a reference, so the check after the switch to portrait reads the same scaler's new
    // values.
    const CanvasScaler& scaler = Need(Need(ui->UICanvas()).gameObject().GetComponent<CanvasScaler>());
    EXPECT_EQ(scaler.referenceResolution(), (Vector2{1920.0f, 1080.0f}));
    EXPECT_EQ(scaler.matchWidthOrHeight(), 0.5f);
    EXPECT_EQ(ui->DeviceOrientation(), UIController::DeviceOrientationType::Landscape);
    ui->SetDeviceOrientation(UIController::DeviceOrientationType::Portrait);
    EXPECT_EQ(scaler.referenceResolution(), (Vector2{1080.0f, 1920.0f}));
}

}  // namespace
}  // namespace bs
