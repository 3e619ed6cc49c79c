#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace bs {
class Dungeon;
class Enemy;
class GameCoin;
class GameObject;
class InputField;
class TextLabel;
class UIAction;
class UIScreen;
}  // namespace bs

namespace bs::app {

/// The built-in pilot of --autoplay. It plays through the very input a player uses: one held
/// virtual touch on the stick, and taps on the screens' real buttons, on the age form's fields (with
/// the digits typed and Enter) and on the ads' close buttons. It presses Play on the menu,
/// rams the room's enemies (the hero hurts what it runs into: each touch that begins is one hit,
/// so after a touch it backs off and runs in again), picks up the coins of the room and walks out
/// through the open top door. When the hero dies it accepts or declines the continue as its seed
/// says, plays again from the game-over screen (every other time by way of the menu), and now and
/// then pauses and resumes or leaves for the menu. The tutorial of a first run it leafs through
/// page by page before it plays. Between runs it claims a finished mission's
/// reward on the missions screen and, when its coins allow, buys and wears a better sword in the
/// shop, tapping the cards and the pages as a player does.
class AutoPilot : public Component {
public:
    /// How well the pilot plays, in what a person's play changes. Only the play differs: every
    /// level answers the screens alike, so the sessions differ in the tower alone.
    struct Skill {
        const char* name;
        /// Game seconds between the pilot seeing where to go and its thumb going there.
        float reactionSeconds;
        /// Now and then the thumb comes off the stick: on average every this many seconds of play
        /// (0: never), for this long. The hero stands, strikes nothing and knocks no bone away.
        float liftEverySeconds;
        float liftSeconds;
        /// Walks around a trap that is armed or up instead of over it.
        bool stepsAroundTraps;
    };
    /// From the weakest; "average" is the default.
    static constexpr std::array<Skill, 3> kSkills = {{
        {"beginner", 0.25f, 4.0f, 0.5f, false},
        {"average", 0.0f, 0.0f, 0.0f, false},
        {"expert", 0.0f, 0.0f, 0.0f, true},
    }};
    static constexpr std::size_t kDefaultSkill = 1;
    static std::optional<Skill> FindSkill(std::string_view name);

    /// Finger ids of the pilot's stick touch and of its taps, far from the ids real fingers and
    /// the keyboard get.
    static constexpr long long kFinger = 7'000'001;
    static constexpr long long kTapFinger = 7'000'002;
    /// Real seconds a screen stands before the pilot taps on it (its transition is over by then).
    static constexpr double kReadSeconds = 0.6;
    /// Taps the pilot makes on one showing of a screen before it gives up on what it came for and
    /// leaves by the back button: an errand that cannot be done must not keep it off play for good.
    static constexpr int kTapsPerLook = 24;
    /// Frames the pilot lets pass after a tap or key on a form or an ad before it looks again.
    static constexpr int kSettleFrames = 3;

    /// The shop page the pilot would act on with the save's coins: the priciest item it can afford
    /// and does not own (to buy), else the priciest one it owns when it wears another (to equip);
    /// -1 when neither.
    static int ShopErrand();
    /// A finished mission's reward waits to be claimed.
    static bool MissionRewardWaiting();
    /// The room the hero stands in (the one whose middle is nearest its height), or null between
    /// rooms' reach.
    static const Dungeon* RoomOfHero(Vector3 hero);

    /// `seed` makes its choices (continue or not, when to pause): the same seed, the same session.
    explicit AutoPilot(std::uint64_t seed = 7, Skill skill = kSkills[kDefaultSkill])
        : skill_(skill), choice_(seed * 2654435761u + 1u) {
        actions_.reserve(kActionsReserved);
    }

    void OnUpdate() override;
    /// Lifts a tap or a drag under way: a finger left down would hold the control it pressed.
    void OnDisable() override;

private:
    /// The pilot's own choices, apart from the game's random source, so a replay (which plays the
    /// recorded taps without the pilot) draws the game's numbers exactly as the session did.
    bool Chance(int inEvery);
    /// One answer per showing of a screen: the first look's draw stands until the screen goes,
    /// so a button that shows late (the offer's No) does not tilt the odds.
    bool Decide(int inEvery);
    /// From 0 up to 1, off the same draws.
    double Fraction();
    /// The direction chosen `reactionSeconds` ago (this frame's when the pilot is quick).
    Vector2 Reacted(Vector2 seen);
    /// False while the thumb is off the stick.
    bool ThumbOnStick();
    /// `direction` bent away from the armed and raised traps near the hero, and near its next
    /// step with `lookAhead`.
    Vector2 AroundTraps(const Dungeon& room, Vector3 at, Vector2 direction, bool lookAhead) const;
    /// Taps on the screens; true while a tap is under way or a screen was handled.
    bool UseScreens();
    /// A full-screen ad: a tap on its close button once the player may close it (a video once it
    /// has paid). True while one lies over the screens.
    bool UseFullScreenAd();
    /// A new player's age gate, answered by taps and keys on its own fields. True while it shows.
    bool UseAgeForm();
    /// One step of writing `wanted` into a field: a tap to edit it, the digits, then Enter.
    void TypeInto(InputField& field, const char* wanted);
    void Tap(const GameObject& control);
    /// A finger pressed on `from`, drawn by `by` and held still before it lifts, so the list it
    /// scrolls stops where it was let go.
    void Drag(Vector2 from, Vector2 by);
    /// One frame of a drag under way; false when none is.
    bool DragStep();
    /// The next touch on the missions screen: a full card to claim, the list to scroll to one, or
    /// the way back once no claim is left or running.
    const GameObject* MissionControl(const UIScreen& screen);
    /// The next touch in the shop: a page button towards the errand's page, its card, or back.
    const GameObject* ShopControl(const UIScreen& screen, const GameObject* previous, const GameObject* next);
    /// The next touch on the tutorial: each page in turn, as a new player reads them, then the
    /// way into play.
    const GameObject* TutorialControl(const UIScreen& screen, const GameObject* next);
    void PlanRun();

    bool ChooseDirection(Vector2& direction);
    /// The enemy of the room to run at and its distance, or null when none is left standing.
    const Enemy* Prey(const Dungeon& room, Vector3 at, float& distance);
    void Hold(Vector2 direction);
    void Release();

    bool holding_ = false;
    Vector2 touchBase_{};
    Vector2 lastTouch_{};
    // Getting stuck against a wall or a closed door: sidestep for a moment.
    Vector3 progressMark_{};
    float stuckTimer_ = 0.0f;
    float sidestepTimer_ = 0.0f;
    float sidestepSign_ = 1.0f;
    // Touching the enemy it rams: backing off for the next run-up.
    bool backingOff_ = false;
    Handle<Enemy> prey_;
    std::vector<GameCoin*> coins_;
    int coinScanCountdown_ = 0;
    // The controls of the screen it looks at, found again at each look: room kept, so a look
    // does not reach the heap (a screen's biggest list, the mission cards, fits).
    std::vector<UIAction*> actions_;
    static constexpr std::size_t kActionsReserved = 256;

    Skill skill_;
    std::uint64_t choice_;
    int decision_ = -1;  // this showing's answer, -1 before the first look
    // What the pilot saw in its last frames, for its reaction: a ring, oldest overwritten.
    struct Seen {
        double at;
        Vector2 direction;
    };
    std::array<Seen, 64> seen_{};
    std::size_t seenCount_ = 0;
    std::size_t seenNext_ = 0;
    double playClock_ = 0.0;
    double nextLiftIn_ = -1.0;
    double liftLeft_ = 0.0;
    bool tapDown_ = false;
    Vector2 tapAt_{};
    int shownScreen_ = -1;
    double shownSince_ = 0.0;
    int gameOvers_ = 0;
    int tapsThisLook_ = 0;
    // Frames left before the pilot looks at a form or an ad again: its last tap or key must land
    // first, or it would press twice.
    int settleFrames_ = 0;
    std::vector<TextLabel*> labels_;
    // A drag: frames left moving, then frames held still.
    int dragMoveFrames_ = 0;
    int dragHoldFrames_ = 0;
    Vector2 dragAt_{};
    Vector2 dragStep_{};
    // Each of the menu's errands once between runs, so a claim or a purchase that cannot be made
    // sends the pilot back to play rather than round the menu for good.
    bool missionsLooked_ = false;
    bool shopLooked_ = false;
    bool runPlanned_ = false;
    double pauseAfter_ = -1.0;  // seconds of play in this run before a pause, or never
    double playedSeconds_ = 0.0;
};

}  // namespace bs::app
