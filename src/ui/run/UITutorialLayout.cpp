#include "ui/run/UITutorialLayout.h"
#include "animation/GraphicAnimators.h"
#include "animation/RectAnimators.h"
#include "animation/ScaleAnimators.h"
#include "animation/WaypointAnimators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/SnapScrollTemplate.h"
#include "ui/kit/UIAction.h"
#include "ui/menus/UIProgressLayout.h"
#include "ui/run/UITutorial.h"

#include <functional>
#include <iterator>
#include <string>

namespace bs {
namespace {

using namespace UIProgressLayout;

RectTransform& RectOf(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

Image* Picture(Scene& scene, Transform* parent, const char* name, const char* sprite, Vector2 size, Vector2 at) {
    return MakeUIImage(scene, parent, {{name, &RectExtension::SetMiddleCenterAnchor, size, at}, sprite});
}

/// A stop of a walk: an empty rectangle beside the walker, whose position is the stop.
RectTransform* Stop(Scene& scene, Transform* parent, Vector2 at) {
    return &RectOf(MakeUIRect(scene, parent, {"Stop", &RectExtension::SetMiddleCenterAnchor, {}, at}));
}

/// Every page animator runs on real time: the tutorial stops the game's clock while it shows.
template <class Def>
Def OnRealTime(Def def) {
    def.animateOnPause = true;
    return def;
}

/// The stick: the knob walks round the base while the hero steps along with it.
void StickPage(Scene& scene, Transform* p) {
    Picture(scene, p, "StickBase", "sprites/stick_base.png", {240.0f, 240.0f}, {0.0f, -110.0f});
    Image* knob = Picture(scene, p, "StickKnob", "sprites/stick_knob.png", {110.0f, 110.0f}, {0.0f, -110.0f});
    Image* hero = Picture(scene, p, "Hero", "sprites/hero_walk_0.png", {128.0f, 128.0f}, {0.0f, 150.0f});
    UIRectAnchoredPositionAnimatorDef knobWalk;
    const Vector2 ways[] = {{0.0f, -110.0f}, {60.0f, -50.0f}, {0.0f, -110.0f}, {-60.0f, -50.0f}};
    for (const Vector2 at : ways) knobWalk.uiRectAnchoredPositionAnimatorDataArray.push_back({Stop(scene, p, at), 0.15f, 0.45f});
    knobWalk.animateOnPause = true;
    knob->gameObject().AddComponent<UIRectAnchoredPositionAnimator>(knobWalk);
    UIImageSpriteAnimatorDef step;
    step.animationSprite = LoadSprite("sprites/hero_walk_2.png");
    step.duration = 0.15f;
    step.nextAnimationDelay = 0.0f;
    hero->gameObject().AddComponent<UIImageSpriteAnimator>(OnRealTime(step));
}

/// A page button: a gold block with a dark square on it that the pager greys at its end.
Button* MakePageButton(Scene& scene, Transform* parent, const UIRectDef& rect, const UIRectDef& picture, bool back,
                       Image*& pictureOut, std::function<void()> turn) {
    Image* block = MakeColourBlock(scene, parent, rect, kGold);
    block->SetRaycastTarget(true);
    pictureOut = MakeColourBlock(scene, &block->transform(), picture, kInk);
    MakeArrow(scene, *pictureOut, back, kGold);
    AttachUIAction(block->gameObject(), std::move(turn));
    return block->gameObject().GetComponent<Button>();
}

/// The doors: the closed top door pulses until the room is cleared.
void DoorPage(Scene& scene, Transform* p) {
    Image* door = Picture(scene, p, "DoorOpen", "sprites/door_top_open.png", {320.0f, 160.0f}, {0.0f, 120.0f});
    // The enemies between the hero and the door: a ghost that swells, a bat that rocks on its
    // wings, a bone that spins as skeletons throw them.
    Image* ghost = Picture(scene, p, "Ghost", "sprites/ghost_float_0.png", {112.0f, 112.0f}, {-110.0f, -110.0f});
    UIRectSizeDeltaAnimatorDef swell;
    swell.animationSizeDelta = {128.0f, 128.0f};
    swell.nextAnimationDelay = 0.2f;
    ghost->gameObject().AddComponent<UIRectSizeDeltaAnimator>(OnRealTime(swell));
    Image* bat = Picture(scene, p, "Bat", "sprites/bat_fly_0.png", {112.0f, 112.0f}, {110.0f, -110.0f});
    UIRectRotationAnimatorDef rock;
    rock.animationRotation = {0.0f, 0.0f, 18.0f};
    rock.duration = 0.3f;
    rock.nextAnimationDelay = 0.1f;
    bat->gameObject().AddComponent<UIRectRotationAnimator>(OnRealTime(rock));
    Image* bone = Picture(scene, p, "Bone", "sprites/bone_0.png", {56.0f, 56.0f}, {0.0f, -150.0f});
    UIRectFullRotationAnimatorDef spin;
    spin.duration = 1.2f;
    spin.animateOnStart = true;  // the page list starts only the ten page kinds; this one turns by itself
    bone->gameObject().AddComponent<UIRectFullRotationAnimator>(OnRealTime(spin));
    ScaleAnimatorDef pulse;
    pulse.animationScale = {1.12f, 1.12f};
    pulse.animateOnPause = true;
    pulse.nextAnimationDelay = 0.3f;
    door->gameObject().AddComponent<UIRectScaleAnimator>(pulse);
}

/// The coins: a coin punches as if just picked up.
void CoinPage(Scene& scene, Transform* p) {
    Image* coin = Picture(scene, p, "Coin", "sprites/coin_0.png", {160.0f, 160.0f}, {0.0f, 40.0f});
    PunchScaleAnimatorDef punch;
    punch.animationPunchScale = {0.3f, 0.3f, 0.3f};
    punch.animateOnPause = true;
    punch.nextAnimationDelay = 0.4f;
    coin->gameObject().AddComponent<UIRectPunchScaleAnimator>(punch);
    // The HUD's counter beats twice as the coin is banked, and the worth blinks beside it.
    Image* icon = Picture(scene, p, "CoinIcon", "sprites/hud_coin.png", {72.0f, 72.0f}, {-60.0f, -150.0f});
    UIRectDoubleScaleAnimatorDef beat;
    beat.animationFirstScale = {1.15f, 1.15f, 1.0f};
    beat.animationSecondScale = {1.3f, 1.3f, 1.0f};
    icon->gameObject().AddComponent<UIRectDoubleScaleAnimator>(OnRealTime(beat));
    TextLabel* worth = MakeUILabel(scene, p,
                                   {{"Worth", &RectExtension::SetMiddleCenterAnchor, {160.0f, 80.0f}, {40.0f, -150.0f}}, 56.0f});
    worth->SetText("<b>+1</b>");
    worth->SetColor(kGold);
    UITextAlphaAnimatorDef blink;
    blink.animationAlpha = 0.25f;
    blink.nextAnimationDelay = 0.5f;
    worth->gameObject().AddComponent<UITextAlphaAnimator>(OnRealTime(blink));
}

/// The shop: the finest sword glows gold.
void ShopPage(Scene& scene, Transform* p) {
    Image* sword = Picture(scene, p, "Sword", "sprites/sword_15.png", {256.0f, 256.0f}, {0.0f, 20.0f});
    ColorAnimatorDef glow;
    glow.animationColor = kGold;
    glow.animateOnPause = true;
    glow.nextAnimationDelay = 0.2f;
    sword->gameObject().AddComponent<UIImageColorAnimator>(glow);
}

struct Lesson {
    const char* name;
    void (*draw)(Scene&, Transform*);
    const char* text;
};
/// The lessons, one page each, in the order a new player needs them.
constexpr Lesson kLessons[] = {
    {"Stick", &StickPage, "Hold anywhere and <#FFD54AFF>drag</color> to steer the hero. Touch enemies to strike them."},
    {"Doors", &DoorPage, "Clear a room of every enemy and its <#FFD54AFF>top door</color> opens to the next."},
    {"Coins", &CoinPage, "Fallen enemies may drop <#FFD54AFF>coins</color>. Missions pay coins too."},
    {"Shop", &ShopPage, "Spend coins in the <#FFD54AFF>shop</color> on swords that make the hero faster."},
};

}  // namespace

void MakeScreenPanel(Scene& scene, UITutorial& screen, const ScreenDef& screenDef, const UIDef& def) {
    const TutorialScreenDef& d = def.tutorial;
    Transform* inside = UIProgressLayout::MakePanel(scene, screen, screenDef, def, d.frameSize);
    if (UIAction* close = screen.BackButton()) {
        if (TextLabel* label = close->gameObject().GetComponentInChildren<TextLabel>(true)) label->SetText(d.closeText);
    }
    screen.tutorialPageIndexData = d.marker;
    screen.selectedTutorialPageIndexData = d.selectedMarker;

    SnapScrollDef pagerDef = d.pager;
    pagerDef.pages.assign(std::size(kLessons), Color{0, 0, 0, 0});
    SnapScroll pager = MakeSnapScroll(scene, inside, pagerDef);
    for (std::size_t i = 0; i < std::size(kLessons); ++i) {
        Transform* page = &pager.pages[i]->transform();
        GameObject* picture = MakeUIRect(scene, page, d.picture);
        kLessons[i].draw(scene, &picture->transform());
        TextLabel* text = MakeUILabel(scene, page, d.text);
        text->SetEnableWordWrapping(true);
        text->SetText(kLessons[i].text);
    }

    UITutorial::Parts parts;
    parts.tutorialPageContainer = pager.content;
    parts.tutorialPageUIScrollRectSnapScroll = pager.snap;
    GameObject* markers = MakeUIRect(scene, inside, d.markers);
    parts.tutorialPageIndexContainer = &RectOf(markers);
    const Vector2 size = d.markerSize;
    const float step = d.markerStep;
    const float first = -step * (static_cast<float>(std::size(kLessons)) - 1.0f) / 2.0f;
    // Each copy sits one step right of the last: the template counts the markers already there.
    parts.tutorialPageIndexTemplate = [size, step, first, markers](Scene& s) {
        const int n = markers->transform().childCount();
        Image* image = MakeColourBlock(
            s, nullptr,
            {"Tutorial Page Selected", &RectExtension::SetMiddleCenterAnchor, size, {first + step * static_cast<float>(n), 0.0f}},
            Color::white());
        return &image->gameObject();
    };
    parts.tutorialPageIndexTemplate(scene)->transform().SetParent(&markers->transform(), false);

    // The tutorial turns its own pages; the pager only greys the buttons at its ends.
    Handle<UITutorial> self(&screen);
    Image* previousPicture = nullptr;
    Image* nextPicture = nullptr;
    Button* previous = MakePageButton(scene, inside, d.previousButton, d.buttonPicture, true, previousPicture, [self] {
        if (UITutorial* t = self.get()) t->PreviousTutorialPage();
    });
    Button* next = MakePageButton(scene, inside, d.nextButton, d.buttonPicture, false, nextPicture, [self] {
        if (UITutorial* t = self.get()) t->NextTutorialPage();
    });
    pager.snap->SetPreviousPageButton(previous, previousPicture);
    pager.snap->SetNextPageButton(next, nextPicture);
    parts.previousTutorialPageButtonObject = &previous->gameObject();
    parts.nextTutorialPageButtonObject = &next->gameObject();
    screen.SetParts(std::move(parts));
}

}  // namespace bs
