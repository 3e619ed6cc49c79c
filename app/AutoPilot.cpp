#include "AutoPilot.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/DesktopAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "progress/AssetController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/UIPrivacyController.h"
#include "ui/dialogs/UIConfirm.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScrollRectSnapScroll.h"
#include "ui/menus/UIMission.h"
#include "ui/menus/UIShop.h"
#include "ui/run/UIGame.h"
#include "ui/run/UITutorial.h"
#include "world/Door.h"
#include "world/Dungeon.h"
#include "world/Enemy.h"
#include "world/EnemyTemplates.h"
#include "world/GameCoin.h"
#include "world/HeroTemplates.h"
#include "world/JoystickController.h"
#include "world/PlayerController.h"
#include "world/PoolController.h"
#include "world/RoomTemplates.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bs::app {
namespace {
constexpr float kHalfRoom = RoomTemplate::kHeight * 0.5f;
/// Centre distance at which the hero's trigger circle meets an enemy's body: a hit lands when it
/// closes below this, and only then, so pressing on an enemy already touched does nothing.
constexpr float kTouchDistance = HeroTemplates::kTriggerRadius + EnemyTemplates::kBodyRadius;
/// How far past the touch the hero backs off before it runs in again.
constexpr float kRunUp = 1.0f;
/// How much nearer than its prey another enemy must be to become the prey, in the hero's frame
/// strides (one stride is the most a frame can bring the two nearer to each other's distance).
constexpr float kSwitchPreyStrides = 2.0f;
/// How near a trap's middle the hero's middle may come: half the trap's side, the hero's reach and
/// a step to spare.
constexpr float kTrapClearance = 0.75f + HeroTemplates::kTriggerRadius + 0.3f;
/// How far ahead the careful pilot looks for traps on its way.
constexpr float kTrapLookAhead = 1.0f;
/// How hard a trap pushes at the edge of its clearance, against the pull of the target (1).
constexpr float kTrapPush = 2.0f;

Vector2 Rotated(Vector2 v, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}
}  // namespace

const Dungeon* AutoPilot::RoomOfHero(Vector3 hero) {
    const WorldController& world = WorldController::Get();
    const Dungeon* best = nullptr;
    float bestGap = std::numeric_limits<float>::max();
    for (const Dungeon* room : world.DungeonList()) {
        if (room == nullptr || !room->gameObject().activeInHierarchy()) continue;
        const float gap = std::fabs(room->transform().position().y - hero.y);
        if (gap < bestGap) {
            bestGap = gap;
            best = room;
        }
    }
    return bestGap <= kHalfRoom + 1.0f ? best : nullptr;
}

const Enemy* AutoPilot::Prey(const Dungeon& room, Vector3 at, float& distance) {
    Enemy* chased = prey_.get();
    const auto alive = [&room](const Enemy* enemy) {
        return enemy != nullptr && !enemy->isDead && enemy->gameObject().activeInHierarchy() && enemy->parentDungeon() == &room;
    };
    if (!alive(chased)) chased = nullptr;
    float chasedDistance = chased != nullptr ? Vector3::Distance(chased->transform().position(), at) : 0.0f;
    Enemy* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Enemy* enemy : room.enemyList()) {
        if (!alive(enemy)) continue;
        const float d = Vector3::Distance(enemy->transform().position(), at);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = enemy;
        }
    }
    // The one it chases stays its prey unless another is clearly nearer. Always taking the nearest
    // swings between two at about the same distance for good when a frame is long: the stick's
    // new direction takes hold a frame late, and a long frame's stride carries the hero past the
    // point where the other becomes the nearer.
    const PlayerController* hero = PlayerController::Instance;
    const float stride = (hero != nullptr ? hero->movementSpeed : 0.0f) * Time::deltaTime();
    if (chased == nullptr || (nearest != nullptr && nearestDistance < chasedDistance - kSwitchPreyStrides * stride)) {
        chased = nearest;
        chasedDistance = nearestDistance;
    }
    prey_ = chased;
    distance = chasedDistance;
    return chased;
}

bool AutoPilot::ChooseDirection(Vector2& direction) {
    const PlayerController* hero = PlayerController::Instance;
    if (hero == nullptr) return false;
    const Vector3 at = hero->transform().position();
    const Dungeon* room = RoomOfHero(at);
    if (room == nullptr) return false;
    const float roomY = room->transform().position().y;

    // Enemies first: run through its prey, aiming a little past it, so the hero leaves its body
    // and can strike again on the way back.
    float nearestDistance = std::numeric_limits<float>::max();
    const Enemy* nearest = Prey(*room, at, nearestDistance);
    Vector3 target;
    if (nearest != nullptr) {
        const Vector3 e = nearest->transform().position();
        // A hit is a touch beginning: once touching, back off for a run-up and charge again. An
        // enemy pushed into a corner cannot be run through, and pressing on it would stand there
        // for good, deflecting its bones.
        if (nearestDistance <= kTouchDistance) {
            backingOff_ = true;
        } else if (nearestDistance >= kTouchDistance + kRunUp) {
            backingOff_ = false;
        }
        if (backingOff_) {
            // Away from it, leaning towards the middle of the room so the walls leave room to turn.
            const Vector3 away = (at - e).normalized();
            const Vector3 toMiddle = (Vector3{0.0f, roomY, at.z} - at).normalized();
            target = at + (away + toMiddle * 0.5f).normalized() * 2.0f;
        } else {
            target = e + (e - at).normalized() * 1.5f;
        }
    } else {
        backingOff_ = false;
        // Then the coins lying in this room, then the top door.
        // A walk over the whole scene: a few times a second is plenty for coins lying still.
        if (coinScanCountdown_-- <= 0) {
            coinScanCountdown_ = 15;
            coins_.clear();
            // Room for the whole coin pool at the first scan: the list used to grow in play.
            if (coins_.capacity() == 0) {
                if (const PoolData* pool = PoolController::Get().Pool(PoolController::PoolType::GameCoin)) {
                    coins_.reserve(static_cast<std::size_t>(std::max(0, pool->Amount)));
                }
            }
            gameObject().engine().FindComponents<GameCoin>(coins_);
        }
        const GameCoin* coin = nullptr;
        float coinDistance = std::numeric_limits<float>::max();
        for (const GameCoin* c : coins_) {
            if (!c->gameObject().activeInHierarchy()) continue;
            const Vector3 p = c->transform().position();
            if (std::fabs(p.y - roomY) > kHalfRoom - 1.0f) continue;
            const float d = Vector3::Distance(p, at);
            if (d < coinDistance) {
                coinDistance = d;
                coin = c;
            }
        }
        if (coin != nullptr) {
            target = coin->transform().position();
        } else if (!room->doorArray().empty() && room->doorArray()[0] != nullptr) {
            target = room->doorArray()[0]->transform().position() + Vector3{0.0f, 1.0f, 0.0f};
        } else {
            target = {0.0f, roomY + kHalfRoom, 0.0f};
        }
    }
    const Vector2 to{target.x - at.x, target.y - at.y};
    if (to.sqrMagnitude() < 0.01f) return false;
    direction = to.normalized();
    // In the last strides of a charge only off a trap it stands on: a swerve for one ahead
    // misses the touch and takes the blow.
    const bool charging = nearest != nullptr && !backingOff_ && nearestDistance < kTouchDistance + kRunUp + kTrapClearance;
    if (skill_.stepsAroundTraps) direction = AroundTraps(*room, at, direction, !charging);

    // Stuck: little headway for a second while steering, so sidestep for half a second.
    stuckTimer_ += Time::deltaTime();
    if (stuckTimer_ >= 1.0f) {
        if (Vector3::Distance(progressMark_, at) < 0.5f) {
            sidestepTimer_ = 0.5f;
            sidestepSign_ = -sidestepSign_;
        }
        progressMark_ = at;
        stuckTimer_ = 0.0f;
    }
    if (sidestepTimer_ > 0.0f) {
        sidestepTimer_ -= Time::deltaTime();
        direction = Rotated(direction, 80.0f * sidestepSign_);
    }
    return true;
}

void AutoPilot::Hold(Vector2 direction) {
    const JoystickController* stick = JoystickController::Instance;
    if (stick == nullptr || stick->joystickControllerRect() == nullptr) return;
    if (!holding_) {
        const Vector3 base = stick->joystickControllerRect()->position();
        touchBase_ = {base.x, base.y};
        Input::InjectTouchDown(kFinger, touchBase_);
        lastTouch_ = touchBase_;
        holding_ = true;
        return;
    }
    const float reach = std::max(stick->knobMovementRadiusInPixels, 8.0f) * 1.2f;
    const Vector2 point = touchBase_ + direction * reach;
    if ((point - lastTouch_).sqrMagnitude() > 0.25f) {
        Input::InjectTouchMove(kFinger, point);
        lastTouch_ = point;
    }
}

void AutoPilot::Release() {
    if (!holding_) return;
    Input::InjectTouchUp(kFinger, lastTouch_);
    holding_ = false;
}

bool AutoPilot::Chance(int inEvery) {
    // xorshift64: small, and the pilot's alone.
    choice_ ^= choice_ << 13;
    choice_ ^= choice_ >> 7;
    choice_ ^= choice_ << 17;
    return choice_ % static_cast<std::uint64_t>(inEvery) == 0;
}

double AutoPilot::Fraction() {
    Chance(1);
    return static_cast<double>(choice_ % 1'000'000u) / 1'000'000.0;
}

bool AutoPilot::Decide(int inEvery) {
    if (decision_ < 0) decision_ = Chance(inEvery) ? 1 : 0;
    return decision_ == 1;
}

std::optional<AutoPilot::Skill> AutoPilot::FindSkill(std::string_view name) {
    for (const Skill& skill : kSkills) {
        if (name == skill.name) return skill;
    }
    return std::nullopt;
}

Vector2 AutoPilot::Reacted(Vector2 seen) {
    if (skill_.reactionSeconds <= 0.0f) return seen;
    playClock_ += Time::deltaTime();
    seen_[seenNext_] = {playClock_, seen};
    seenNext_ = (seenNext_ + 1) % seen_.size();
    seenCount_ = std::min(seenCount_ + 1, seen_.size());
    // The newest sight at least the reaction old; until there is one, the oldest kept.
    Vector2 acted = seen_[(seenNext_ + seen_.size() - seenCount_) % seen_.size()].direction;
    for (std::size_t back = 1; back <= seenCount_; ++back) {
        const Seen& s = seen_[(seenNext_ + seen_.size() - back) % seen_.size()];
        if (playClock_ - s.at >= static_cast<double>(skill_.reactionSeconds)) {
            acted = s.direction;
            break;
        }
    }
    return acted;
}

bool AutoPilot::ThumbOnStick() {
    if (skill_.liftEverySeconds <= 0.0f) return true;
    const double dt = Time::deltaTime();
    if (nextLiftIn_ < 0.0) nextLiftIn_ = skill_.liftEverySeconds * (0.5 + Fraction());
    if (liftLeft_ > 0.0) {
        liftLeft_ -= dt;
        return false;
    }
    nextLiftIn_ -= dt;
    if (nextLiftIn_ > 0.0) return true;
    liftLeft_ = skill_.liftSeconds;
    nextLiftIn_ = skill_.liftEverySeconds * (0.5 + Fraction());
    return false;
}

Vector2 AutoPilot::AroundTraps(const Dungeon& room, Vector3 at, Vector2 direction, bool lookAhead) const {
    Vector2 bent = direction;
    const Vector2 here{at.x, at.y};
    for (const Obstacle* trap : room.obstacleList()) {
        if (trap == nullptr || !trap->gameObject().activeInHierarchy()) continue;
        if (!trap->startSpikeTimer() && !trap->spikesShown()) continue;
        const Vector3 t = trap->transform().position();
        const Vector2 middle{t.x, t.y};
        // Away from the trap, from where the hero stands and from the step it is about to take.
        for (const Vector2 from : {here, here + direction * (lookAhead ? kTrapLookAhead : 0.0f)}) {
            const Vector2 off = from - middle;
            const float gap = off.magnitude();
            if (gap >= kTrapClearance || gap < 1e-4f) continue;
            bent = bent + off * (1.0f / gap) * (kTrapPush * (kTrapClearance - gap) / kTrapClearance);
        }
    }
    return bent.sqrMagnitude() < 1e-6f ? direction : bent.normalized();
}

void AutoPilot::Tap(const GameObject& control) {
    // The middle of what the player sees: a control's position is its pivot, which may be a
    // corner (the ad's close button hangs from the screen's).
    if (const auto* rect = dynamic_cast<const RectTransform*>(&control.transform())) {
        tapAt_ = rect->worldRect().center();
    } else {
        const Vector3 at = control.transform().position();
        tapAt_ = {at.x, at.y};
    }
    Input::InjectTouchDown(kTapFinger, tapAt_);
    tapDown_ = true;
    ++tapsThisLook_;
}

void AutoPilot::Drag(Vector2 from, Vector2 by) {
    // Slow enough to read as a drag, not a flick; still long enough after it for the list's own
    // glide to die out before the finger lifts.
    constexpr int kMoveFrames = 12;
    constexpr int kHoldFrames = 20;
    dragAt_ = from;
    dragStep_ = by * (1.0f / static_cast<float>(kMoveFrames));
    dragMoveFrames_ = kMoveFrames;
    dragHoldFrames_ = kHoldFrames;
    Input::InjectTouchDown(kTapFinger, dragAt_);
    ++tapsThisLook_;
}

bool AutoPilot::DragStep() {
    if (dragMoveFrames_ > 0) {
        --dragMoveFrames_;
        dragAt_ = dragAt_ + dragStep_;
        Input::InjectTouchMove(kTapFinger, dragAt_);
        return true;
    }
    if (dragHoldFrames_ > 0) {
        if (--dragHoldFrames_ == 0) {
            Input::InjectTouchUp(kTapFinger, dragAt_);
            shownSince_ = Time::unscaledTime();  // look again once the list has come to rest
        }
        return true;
    }
    return false;
}

int AutoPilot::ShopErrand() {
    const AssetController& assets = AssetController::Get();
    if (!assets.loaded()) return -1;
    const SaveGameData& record = SaveGameController::Get().SaveGameData();
    const ShopItemAsset& items = assets.ShopItemAsset();
    int buy = -1;
    int buyPrice = -1;
    int best = -1;
    int bestPrice = -1;
    for (int i = 0; i < kShopItemCount; ++i) {
        const auto type = static_cast<ShopItemType>(i);
        if (!items.Contains(type)) continue;
        const int price = items.Get(type).Price;
        // On a tie the later item: the list runs from plain to fine.
        if (record.OwnShopItemArray[static_cast<std::size_t>(i)]) {
            if (price >= bestPrice) {
                best = i;
                bestPrice = price;
            }
        } else if (price <= record.Coin && price >= buyPrice) {
            buy = i;
            buyPrice = price;
        }
    }
    if (buy >= 0) return buy;
    return best >= 0 && best != record.CurrentEquippedShopItem ? best : -1;
}

bool AutoPilot::MissionRewardWaiting() { return MissionController::Get().IsMissionUnclaimed(); }

const GameObject* AutoPilot::MissionControl(const UIScreen& screen) {
    // A claim is paying out: the screen will not let go until its coins have landed.
    if (!UIController::Get().UIHideEnabled()) return nullptr;
    const GameObject* back = screen.BackButton() != nullptr ? &screen.BackButton()->gameObject() : nullptr;
    const auto* missions = dynamic_cast<const UIMission*>(&screen);
    if (missions == nullptr || tapsThisLook_ >= kTapsPerLook) return back;
    for (const Handle<UIMissionCard>& handle : missions->MissionArray()) {
        const UIMissionCard* card = handle.get();
        if (card == nullptr || !card->gameObject().activeInHierarchy()) continue;
        const UIMissionCard::Parts& parts = card->CardParts();
        // What the player reads: a card with its claim prompt up is full and unclaimed.
        if (parts.tapToClaimTextObject == nullptr || !parts.tapToClaimTextObject->activeInHierarchy()) continue;
        if (parts.missionButton == nullptr || !parts.missionButton->gameObject().activeInHierarchy()) continue;
        if (card->InView()) return &parts.missionButton->gameObject();
        // Out of sight: draw the list until the card sits in its middle, at most a list's half
        // height at a time (the finger stays on the list).
        const ScrollRect* list = missions->MissionScrollRect();
        if (list == nullptr || parts.topBoundary == nullptr || parts.bottomBoundary == nullptr) return back;
        const Vector3 middle = list->transform().position();
        const float half = (parts.topBoundary->position().y - parts.bottomBoundary->position().y) * 0.45f;
        const float by = std::clamp(middle.y - card->transform().position().y, -half, half);
        Drag({middle.x, middle.y}, {0.0f, by});
        return nullptr;
    }
    return back;
}

const GameObject* AutoPilot::ShopControl(const UIScreen& screen, const GameObject* previous, const GameObject* next) {
    const GameObject* back = screen.BackButton() != nullptr ? &screen.BackButton()->gameObject() : nullptr;
    const auto* shop = dynamic_cast<const UIShop*>(&screen);
    const int errand = ShopErrand();
    const UIScrollRectSnapScroll* pager = shop != nullptr ? shop->SnapScroll() : nullptr;
    if (errand < 0 || pager == nullptr || tapsThisLook_ >= kTapsPerLook) return back;
    if (pager->Lerping()) return nullptr;  // the page is still gliding in
    if (pager->CurrentPage() < errand) return next != nullptr ? next : back;
    if (pager->CurrentPage() > errand) return previous != nullptr ? previous : back;
    for (const Handle<UIShopItem>& handle : shop->ShopItemArray()) {
        const UIShopItem* item = handle.get();
        if (item == nullptr || item->Index() != errand || !item->gameObject().activeInHierarchy()) continue;
        actions_.clear();
        item->gameObject().GetComponentsInChildren(actions_);
        for (const UIAction* action : actions_) {
            if (action->gameObject().activeInHierarchy()) return &action->gameObject();
        }
    }
    return back;
}

const GameObject* AutoPilot::TutorialControl(const UIScreen& screen, const GameObject* next) {
    const GameObject* close = screen.BackButton() != nullptr ? &screen.BackButton()->gameObject() : nullptr;
    const auto* tutorial = dynamic_cast<const UITutorial*>(&screen);
    const bool morePages = tutorial != nullptr && tutorial->CurrentTutorialPageIndex() + 1 < tutorial->MaxTutorialPages();
    return morePages && next != nullptr && tapsThisLook_ < kTapsPerLook ? next : close;
}

bool AutoPilot::UseFullScreenAd() {
    auto* ads = dynamic_cast<DesktopAdService*>(&AdService::Current());
    if (ads == nullptr || (!ads->InterstitialShowing() && !ads->RewardBasedVideoShowing())) return false;
    if (settleFrames_ > 0) {
        --settleFrames_;
        return true;
    }
    // A player watches a video to its end and closes an interstitial as soon as its close button
    // shows.
    if (ads->RewardBasedVideoShowing() && ads->RewardBasedVideoSecondsLeft() > 0.0f) return true;
    if (const GameObject* close = ads->ShownCloseButton()) {
        Tap(*close);
        settleFrames_ = kSettleFrames;
    }
    return true;
}

void AutoPilot::TypeInto(InputField& field, const char* wanted) {
    if (!field.isFocused()) {
        Tap(field.gameObject());  // a click selects the whole text, so what is typed replaces it
    } else if (field.text() != wanted) {
        Input::InjectText(wanted);
    } else {
        Input::InjectKeyPress(KeyCode::Return);  // ends the edit: the form checks the field
    }
    settleFrames_ = kSettleFrames;
}

bool AutoPilot::UseAgeForm() {
    const UIPrivacyController* gate = UIPrivacyController::Instance;
    if (gate == nullptr) return false;
    const UIPrivacyController::Form* form = &gate->PortraitForm();
    if (form->container.get() == nullptr || !form->container->activeInHierarchy()) form = &gate->LandscapeForm();
    if (form->container.get() == nullptr || !form->container->activeInHierarchy()) return false;
    if (settleFrames_ > 0) {
        --settleFrames_;
        return true;
    }
    // The pilot is a grown-up, born on 7 March 1990, and says so as a player does: it opens the
    // month list and taps March, types the day and the year, and taps the submit button.
    constexpr int kMarch = 2;
    Dropdown* month = form->monthDropdown.get();
    const TextLabel* caption = form->monthText.get();
    const bool monthPicked = caption != nullptr && caption->text() != UIPrivacyController::kMonthCaption;
    InputField* day = form->dayInputField.get();
    InputField* year = form->yearInputField.get();
    if (month != nullptr && month->isExpanded()) {
        const GameObject* list = month->listObject();
        const TextLabel* row = nullptr;
        if (list != nullptr && month->options().size() > static_cast<std::size_t>(kMarch)) {
            labels_.clear();
            list->GetComponentsInChildren(labels_);
            for (const TextLabel* label : labels_) {
                if (label->text() == month->options()[kMarch] && label->gameObject().activeInHierarchy()) row = label;
            }
        }
        if (row != nullptr) Tap(row->gameObject());
    } else if (month != nullptr && (!monthPicked || month->value() != kMarch)) {
        Tap(month->gameObject());
    } else if (day != nullptr && (day->isFocused() || day->text() != "7")) {
        TypeInto(*day, "7");
    } else if (year != nullptr && (year->isFocused() || year->text() != "1990")) {
        TypeInto(*year, "1990");
    } else if (const Button* submit = form->submitButton.get(); submit != nullptr && gate->SubmitInteractable()) {
        Tap(submit->gameObject());
    }
    settleFrames_ = kSettleFrames;
    return true;
}

void AutoPilot::PlanRun() {
    runPlanned_ = true;
    missionsLooked_ = false;
    shopLooked_ = false;
    playedSeconds_ = 0.0;
    // About every other run pauses, somewhere in its first half-minute.
    pauseAfter_ = Chance(2) ? 5.0 + static_cast<double>(choice_ % 25) : -1.0;
}

bool AutoPilot::UseScreens() {
    if (tapDown_) {
        Input::InjectTouchUp(kTapFinger, tapAt_);
        tapDown_ = false;
        return true;
    }
    if (DragStep()) return true;
    if (UseAgeForm() || UseFullScreenAd()) return true;
    UIController& ui = UIController::Get();
    const UIType active = ui.ActiveUI();
    const double now = Time::unscaledTime();
    if (static_cast<int>(active) != shownScreen_) {
        shownScreen_ = static_cast<int>(active);
        shownSince_ = now;
        tapsThisLook_ = 0;
        decision_ = -1;
    }
    if (active == UIType::Game || active == UIType::Display) {
        if (active == UIType::Game && pauseAfter_ >= 0.0 && playedSeconds_ >= pauseAfter_ && now - shownSince_ >= kReadSeconds) {
            pauseAfter_ = -1.0;
            if (const UIGame* hud = ui.UIGame()) {
                for (const Transform* part : hud->transform().GetChild(0)->children()) {
                    if (part->gameObject().name() == "PauseButton" && part->gameObject().activeInHierarchy()) {
                        Tap(part->gameObject());
                        return true;
                    }
                }
            }
        }
        return false;
    }
    if (now - shownSince_ < kReadSeconds) return true;
    const UIScreen* screen = ui.Screen(active);
    const auto named = [this, screen](const char* name) -> const GameObject* {
        if (screen == nullptr) return nullptr;
        actions_.clear();
        screen->gameObject().GetComponentsInChildren(actions_);
        for (const UIAction* action : actions_) {
            if (action->gameObject().name() == name && action->gameObject().activeInHierarchy()) return &action->gameObject();
        }
        return nullptr;
    };
    const GameObject* control = nullptr;
    switch (active) {
        case UIType::MainMenu:
            // Between runs: a reward to claim first, then the shop when the purse allows.
            if (!missionsLooked_ && MissionRewardWaiting()) {
                missionsLooked_ = true;
                control = named("MissionsButton");
            } else if (!shopLooked_ && ShopErrand() >= 0) {
                shopLooked_ = true;
                control = named("ShopButton");
            }
            if (control == nullptr) control = named("PlayButton");
            runPlanned_ = false;
            break;
        case UIType::Mission:
            if (screen != nullptr) control = MissionControl(*screen);
            break;
        case UIType::Shop:
            if (screen != nullptr) control = ShopControl(*screen, named("PreviousPage"), named("NextPage"));
            break;
        case UIType::Confirm:
            // A mission finished in the run: yes, to the missions screen for the reward.
            if (ui.UIConfirm() != nullptr && ui.UIConfirm()->Confirm() == UIConfirm::ConfirmType::MissionComplete) {
                missionsLooked_ = true;
                control = named("YesButton");
            } else if (screen != nullptr && screen->BackButton() != nullptr) {
                control = &screen->BackButton()->gameObject();
            }
            break;
        case UIType::GameContinue: control = named(Decide(2) ? "YesButton" : "NoButton"); break;
        case UIType::GameOver:
            ++gameOvers_;
            control = named(gameOvers_ % 2 == 0 ? "MenuButton" : "PlayAgainButton");
            runPlanned_ = false;
            break;
        case UIType::Pause: control = named(Decide(3) ? "MenuButton" : "ResumeButton"); break;
        case UIType::Tutorial:
            if (screen != nullptr) control = TutorialControl(*screen, named("NextPage"));
            break;
        default:
            // Anything else the session meets (a notice): its back action.
            if (screen != nullptr && screen->BackButton() != nullptr) control = &screen->BackButton()->gameObject();
            break;
    }
    if (control == nullptr) return true;  // the No button has not shown yet, say
    Tap(*control);
    shownSince_ = now;  // one tap per look
    return true;
}

void AutoPilot::OnDisable() {
    if (tapDown_ || dragMoveFrames_ > 0 || dragHoldFrames_ > 0) {
        Input::InjectTouchUp(kTapFinger, tapDown_ ? tapAt_ : dragAt_);
    }
    tapDown_ = false;
    dragMoveFrames_ = 0;
    dragHoldFrames_ = 0;
}

void AutoPilot::OnUpdate() {
    if (UseScreens()) {
        Release();
        return;
    }
    if (!runPlanned_) PlanRun();
    playedSeconds_ += Time::deltaTime();
    const WorldController& world = WorldController::Get();
    const PlayerController* hero = PlayerController::Instance;
    using State = WorldController::GameStateType;
    const bool playing = hero != nullptr && !hero->isDead && !hero->RoomAnimation() &&
                         (world.GameState() == State::GamePlaying || world.GameState() == State::GameContinuePlaying);
    Vector2 direction;
    if (!playing || !ChooseDirection(direction) || !ThumbOnStick()) {
        Release();
        return;
    }
    direction = Reacted(direction);
    // A fresh touch after the walk into a room: the stick wants a new press to steer again.
    const JoystickController* stick = JoystickController::Instance;
    if (holding_ && stick != nullptr && !stick->joystickEnabled) Release();
    Hold(direction);
}

}  // namespace bs::app
