// The run's screens put together from their definitions (RunScreensDef): each overload builds one
// screen's parts inside its frame and hands the screen the parts it talks to.

#include "animation/ScaleAnimators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/ObjectDisabledOnUnderAge.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScreens.h"

#include <utility>

namespace bs {
namespace {

/// A control's action that reaches the screen controller when the control is pressed (the
/// controller is made before the screens, but its instance is claimed at activation).
template <class F>
std::function<void()> OnUI(F&& call) {
    // The controller is looked up on each press, not while the screens are being built, when its
    // instance may not be claimed yet. The callable is moved or copied into the action, so a
    // temporary lambda can be passed in.
    return [call = std::forward<F>(call)] { call(UIController::Get()); };
}

// The text defaults to empty for labels whose words are supplied later by the screen that receives
// them.
TextLabel* Label(Scene& scene, Transform* parent, const UILabelDef& def, Color colour, const char* text = "") {
    TextLabel* label = MakeUILabel(scene, parent, def);
    label->SetColor(colour);
    label->SetText(text);
    return label;
}

GameObject& ControlOf(UIAction* action) { return action->gameObject(); }

/// A dialog's text, broken into lines to fit.
TextLabel* DialogMessage(Scene& scene, const ScreenFrame& frame, const RunScreensDef::Dialog& d) {
    TextLabel* message = Label(scene, frame.inside, d.message, Color::white());
    message->SetEnableWordWrapping(true);
    return message;
}

}  // namespace

// This is the one overload that makes no screen frame: its parts lie straight on the HUD panel, so
// the screen definition goes unused. MakeHud has to run first. If the screen has no child yet, the
// parts go on the screen itself and no longer follow the HUD's root.
void MakeScreenPanel(Scene& scene, UIGame& screen, const ScreenDef& /*screenDef*/, const UIDef& def) {
    const RunScreensDef::Game& d = def.runScreens.game;
    // The HUD's root is the screen's first child (MakeHud built it); the parts join it, so the
    // world controller shows and hides them with the rest of play.
    Transform* hud = screen.transform().childCount() > 0 ? screen.transform().GetChild(0) : &screen.transform();
    MakeTextButton(scene, hud, d.pause, OnUI([](UIController& ui) { ui.DisplayUIPause(); }));
    TextLabel* content = Label(scene, hud, d.missionContent, def.runScreens.captionColor);
    TextLabel* current = Label(scene, hud, d.missionCurrentCounter, def.runScreens.numberColor);
    TextLabel* max = Label(scene, hud, d.missionMaxCounter, def.runScreens.captionColor);
    TextLabel* complete = Label(scene, hud, d.missionComplete, Color::white(), d.missionCompleteText);
    // Starts hidden because it shares the line of the two counters, at the same height of 245, and
    // would be drawn across them.
    complete->gameObject().SetActive(false);
    screen.SetMissionParts(content, current, max, complete);
}

// Fills the menu from top to bottom, then passes on two sets of parts: the video offers go to the
// HUD screen, the badge and the two numbers to the menu itself. The zeros are only starting texts
// for labels the menu receives in SetMenuParts.
void MakeScreenPanel(Scene& scene, UIMainMenu& screen, const ScreenDef& screenDef, const UIDef& def) {
    const RunScreensDef& r = def.runScreens;
    const RunScreensDef::MainMenu& d = r.mainMenu;
    const ScreenFrame frame = MakeScreenFrame(scene, screen, screenDef, def, d.frameSize);
    Transform* in = frame.inside;
    Label(scene, in, d.tagline, Color::white(), d.taglineText);
    Label(scene, in, d.bestCaption, r.captionColor, "BEST");
    TextLabel* best = Label(scene, in, d.best, r.numberColor, "0");
    Label(scene, in, d.coinsCaption, r.captionColor, "COINS");
    TextLabel* coins = Label(scene, in, d.coins, r.coinColor, "0");
    MakeTextButton(scene, in, d.play, OnUI([](UIController& ui) { ui.DisplayUIGame(); }));
    MakeTextButton(scene, in, d.shop, OnUI([](UIController& ui) { ui.DisplayUIShop(); }));
    UIAction* missions = MakeTextButton(scene, in, d.missions, OnUI([](UIController& ui) { ui.DisplayUIMission(); }));
    // The badge is a child of the missions button, so it is placed from that button's right end
    // and moves along if the button is moved.
    Image* badge = MakeColourBlock(scene, &ControlOf(missions).transform(), d.badge, r.badgeColor);
    Label(scene, &badge->transform(), d.badgeMark, Color::white(), "<b>!</b>")->SetAlignment(TextLabel::Alignment::Center);
    ScaleAnimatorDef pulse;
    pulse.animationScale = d.badgePulse;
    badge->gameObject().AddComponent<UIRectScaleAnimator>(pulse);
    // Off until the menu has a reward to mark. The animator is attached beforehand, so it is
    // already in place when the badge is switched on.
    badge->gameObject().SetActive(false);
    screen.missionEnabled = d.missionEnabled;
    MakeTextButton(scene, in, d.options, OnUI([](UIController& ui) { ui.DisplayUIOptions(); }));
    MakeTextButton(scene, in, d.credits, OnUI([](UIController& ui) { ui.DisplayUICredits(); }));
    // The two rewarded-video offers sit on the menu but belong to the HUD, which shows the one its
    // setting names between runs.
    UIAction* freeCoins = MakeTextButton(scene, in, d.freeCoins, OnUI([](UIController& ui) {
                                             if (bs::UIConfirm* confirm = ui.UIConfirm()) confirm->RewardBasedVideoAdCurrency();
                                         }));
    UIAction* noAds = MakeTextButton(scene, in, d.noAds, OnUI([](UIController& ui) {
                                         if (bs::UIConfirm* confirm = ui.UIConfirm())
                                             confirm->RewardBasedVideoAdsTemporarilyDisabled();
                                     }));
    // Without an ad network, which a player under 13 never gets, a video offer could only fail.
    for (UIAction* offer : {freeCoins, noAds}) ControlOf(offer).AddComponent<ObjectDisabledOnUnderAge>();
    // The screens are siblings under one canvas, so the HUD screen is searched for from the
    // parent, inactive objects included, as it may be hidden now. It must have been created before
    // this panel is built; otherwise the search finds nothing and the offers are not handed over.
    if (Transform* canvas = screen.transform().parent()) {
        if (auto* hud = canvas->gameObject().GetComponentInChildren<UIGame>(true)) {
            hud->SetRewardButtons(&ControlOf(freeCoins), &ControlOf(noAds));
        }
    }
    // The arguments are title, message and back action; the menu has neither a message nor a
    // button that leads back.
    screen.SetParts(frame.title, nullptr, nullptr);
    screen.SetMenuParts(&badge->gameObject(), best, coins);
}

void MakeScreenPanel(Scene& scene, UIPause& screen, const ScreenDef& screenDef, const UIDef& def) {
    const RunScreensDef::Pause& d = def.runScreens.pause;
    const ScreenFrame frame = MakeScreenFrame(scene, screen, screenDef, def);
    // Resume is also passed to SetParts as the back action, so going back from pause resumes the
    // run instead of leaving for the menu.
    UIAction* resume = MakeTextButton(scene, frame.inside, d.resume, OnUI([](UIController& ui) { ui.UIHide(); }));
    MakeTextButton(scene, frame.inside, d.menu, OnUI([](UIController& ui) { ui.DisplayUIMainMenu(); }));
    screen.SetParts(frame.title, nullptr, resume);
}

// Builds the offer to go on after a lost run. Accepting goes to this screen's own Yes, while
// refusing simply hides the screen through the controller. The question doubles as the screen's
// message in SetParts.
void MakeScreenPanel(Scene& scene, UIGameContinue& screen, const ScreenDef& screenDef, const UIDef& def) {
    const RunScreensDef::GameContinue& d = def.runScreens.gameContinue;
    const ScreenFrame frame = MakeScreenFrame(scene, screen, screenDef, def, d.frameSize);
    Transform* in = frame.inside;
    TextLabel* question = Label(scene, in, d.question, Color::white(), d.questionText);
    question->SetEnableWordWrapping(true);
    Image* barFrame = MakeUIImage(scene, in, d.barFrame);
    Image* bar = MakeUIImage(scene, &barFrame->transform(), d.barFill);
    // The filled type lets the screen shorten the bar by its fill amount alone, without resizing
    // it. No amount is set here, so the starting value is left to the screen.
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    Handle<UIGameContinue> offer(&screen);
    MakeTextButton(scene, in, d.yes, [offer] {
        if (UIGameContinue* o = offer.get()) o->Yes();
    });
    UIAction* no = MakeTextButton(scene, in, d.no, OnUI([](UIController& ui) { ui.UIHide(); }));
    // The refusal starts hidden and nothing here shows it again. Its object goes to SetOfferParts,
    // separately from its role as back action in SetParts.
    ControlOf(no).SetActive(false);
    screen.SetParts(frame.title, question, no);
    screen.SetOfferParts(bar, &ControlOf(no));
}

// Captions are fixed here, while the two number labels start at 0 and are handed over in
// SetScoreParts to be filled with the result.
void MakeScreenPanel(Scene& scene, UIGameOver& screen, const ScreenDef& screenDef, const UIDef& def) {
    const RunScreensDef& r = def.runScreens;
    const RunScreensDef::GameOver& d = r.gameOver;
    const ScreenFrame frame = MakeScreenFrame(scene, screen, screenDef, def, d.frameSize);
    Transform* in = frame.inside;
    Label(scene, in, d.scoreCaption, r.captionColor, "ROOMS CLIMBED");
    TextLabel* score = Label(scene, in, d.score, r.numberColor, "0");
    Label(scene, in, d.bestCaption, r.captionColor, "BEST");
    TextLabel* best = Label(scene, in, d.best, r.coinColor, "0");
    // Play again is the screen's back action (the back key itself is ignored here).
    UIAction* again = MakeTextButton(scene, in, d.playAgain, OnUI([](UIController& ui) { ui.UIHide(); }));
    MakeTextButton(scene, in, d.menu, OnUI([](UIController& ui) { ui.DisplayUIMainMenu(); }));
    screen.SetParts(frame.title, nullptr, again);
    screen.SetScoreParts(score, best);
}

// Two kinds of button share this screen: links that leave the game, which carry the age
// restriction, and the back button, which does not.
void MakeScreenPanel(Scene& scene, UICredits& screen, const ScreenDef& screenDef, const UIDef& def) {
    const RunScreensDef::Credits& d = def.runScreens.credits;
    const ScreenFrame frame = MakeScreenFrame(scene, screen, screenDef, def, d.frameSize);
    Transform* in = frame.inside;
    Label(scene, in, d.text, Color::white(), d.creditsText);
    Handle<UICredits> credits(&screen);
    // Links out of the game are not for players under 13.
    using Page = void (UICredits::*)();
    // Each button definition is paired with the method it calls, so the loop below gives both
    // links the same age restriction. A further link needs only another row here.
    const std::pair<const UIButtonDef*, Page> links[] = {{&d.store, &UICredits::MakerStorePage},
                                                         {&d.social, &UICredits::MakerSocialPage}};
    for (const auto& link : links) {
        // Copied out because the action outlives this table and the loop variable.
        const Page page = link.second;
        MakeTextButton(scene, in, *link.first,
                       [credits, page] {
                           // The inner brackets are needed: a call binds tighter than the
                           // member-pointer operator.
                           if (UICredits* c = credits.get()) (c->*page)();
                       })
            ->gameObject()
            .AddComponent<ObjectDisabledOnUnderAge>();
    }
    // Made outside the loop, so it gets no age restriction and a young player can still leave the
    // screen.
    UIAction* action = MakeTextButton(scene, in, BackButtonDef(def), OnUI([](UIController& ui) { ui.UIHide(); }));
    screen.SetParts(frame.title, nullptr, action);
}

// Title and message are handed to the screen, so this one dialog can ask different questions. Yes
// runs the screen's own method, which decides what was agreed to; No only hides the dialog.
void MakeScreenPanel(Scene& scene, UIConfirm& screen, const ScreenDef& screenDef, const UIDef& def) {
    const RunScreensDef::Dialog& d = def.runScreens.dialog;
    const ScreenFrame frame = MakeScreenFrame(scene, screen, screenDef, def);
    TextLabel* message = DialogMessage(scene, frame, d);
    Handle<UIConfirm> confirm(&screen);
    MakeTextButton(scene, frame.inside, d.yes, [confirm] {
        if (UIConfirm* c = confirm.get()) c->Yes();
    });
    UIAction* no = MakeTextButton(scene, frame.inside, d.no, OnUI([](UIController& ui) { ui.UIHide(); }));
    // No is the back action, so backing out of a question never counts as agreeing to it.
    screen.SetParts(frame.title, message, no);
}

// Takes its message and button from the same dialog definition as the confirmation, but has a
// single button, which also serves as the back action.
void MakeScreenPanel(Scene& scene, UIInfo& screen, const ScreenDef& screenDef, const UIDef& def) {
    const RunScreensDef::Dialog& d = def.runScreens.dialog;
    const ScreenFrame frame = MakeScreenFrame(scene, screen, screenDef, def);
    TextLabel* message = DialogMessage(scene, frame, d);
    UIAction* ok = MakeTextButton(scene, frame.inside, d.ok, OnUI([](UIController& ui) { ui.UIHide(); }));
    screen.SetParts(frame.title, message, ok);
}

}  // namespace bs
