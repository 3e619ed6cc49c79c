#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace bs {

/// The screens, as the stack holds them. Pushed and compared by number, so the order is fixed.
/// `Display` is the stack's base entry and stands for no screen at all.
enum class UIType {
    Display,
    Game,
    MainMenu,
    Options,
    Credits,
    Shop,
    IAPShop,
    Mission,
    Pause,
    GameContinue,
    GameOver,
    Tutorial,
    RateGame,
    Confirm,
    Info
};

/// How one screen behaves on the stack, whatever it looks like (its look is `UIDef`'s).
struct ScreenRules {
    UIType type = UIType::Display;
    /// What the logs and --screen call it.
    std::string_view name;
    /// The screen it opens over from launch; `Display` for the first screens. A screen needs a run
    /// when this chain passes the in-game screen.
    UIType opensOver = UIType::Display;
    /// Neither the back key nor a tap on the dimmed background closes it.
    bool locked = false;
    /// It shows the dimmed background itself, so a dialog over it hands the background back.
    bool ownBackground = false;
    /// Opening it plays the click; not where the control or screen that opens it has played one.
    bool clicks = true;
    /// A save failure's notice may open over it: it takes the dialog and is no part of a run in
    /// play (the base entry is the age form's time).
    bool takesSaveNotice = false;
    /// One of the main menu's own pages: back on the menu from it, the menu's buttons stay put.
    bool menuPage = false;
};

/// Every screen's rules, one row per UIType in its order: inserting a screen means writing its row,
/// and a row out of place does not compile.
// clang-format off
inline constexpr ScreenRules kScreenRules[] = {
    //                                        opens over         locked own bg clicks notice menu page
    {UIType::Display,      "Display",      UIType::Display,  false, false, true,  false, false},
    {UIType::Game,         "Game",         UIType::Display,  false, false, true,  false, false},
    {UIType::MainMenu,     "MainMenu",     UIType::Display,  false, false, true,  true,  false},
    {UIType::Options,      "Options",      UIType::MainMenu, false, false, true,  true,  true},
    {UIType::Credits,      "Credits",      UIType::MainMenu, false, false, true,  true,  true},
    {UIType::Shop,         "Shop",         UIType::MainMenu, false, false, true,  true,  true},
    {UIType::IAPShop,      "IAPShop",      UIType::Shop,     false, false, true,  false, true},
    {UIType::Mission,      "Mission",      UIType::MainMenu, false, false, true,  false, true},
    {UIType::Pause,        "Pause",        UIType::Game,     true,  true,  true,  false, false},
    {UIType::GameContinue, "GameContinue", UIType::Game,     true,  false, true,  false, false},
    {UIType::GameOver,     "GameOver",     UIType::Game,     true,  true,  true,  true,  false},
    {UIType::Tutorial,     "Tutorial",     UIType::Game,     true,  true,  false, false, false},
    {UIType::RateGame,     "RateGame",     UIType::MainMenu, true,  true,  false, false, false},
    {UIType::Confirm,      "Confirm",      UIType::MainMenu, false, true,  false, false, false},
    {UIType::Info,         "Info",         UIType::MainMenu, false, true,  true,  false, false},
};
// clang-format on

inline constexpr int kUITypeCount = static_cast<int>(std::size(kScreenRules));
static_assert(kUITypeCount == static_cast<int>(UIType::Info) + 1, "one row of rules per screen");
static_assert(
    [] {
        for (int i = 0; i < kUITypeCount; ++i) {
            if (kScreenRules[i].type != static_cast<UIType>(i)) return false;
        }
        return true;
    }(),
    "the rows of rules in UIType order");

constexpr const ScreenRules& RulesOf(UIType type) { return kScreenRules[static_cast<int>(type)]; }

/// The names of the UIType values, in their order (from the rules): what the logs and --screen read.
inline constexpr std::array<std::string_view, kUITypeCount> kUITypeNames = [] {
    std::array<std::string_view, kUITypeCount> names{};
    for (int i = 0; i < kUITypeCount; ++i) names[static_cast<std::size_t>(i)] = kScreenRules[i].name;
    return names;
}();

constexpr std::string_view UITypeName(UIType type) { return RulesOf(type).name; }

/// The screen of that exact name; `Display` is no screen, so it is not found either.
constexpr std::optional<UIType> ParseScreenName(std::string_view name) {
    for (int i = 1; i < kUITypeCount; ++i) {
        if (kScreenRules[i].name == name) return static_cast<UIType>(i);
    }
    return std::nullopt;
}

constexpr bool IsLockedUI(UIType type) { return RulesOf(type).locked; }

/// The screen opens over a run: the chain of screens it opens over passes the in-game screen.
constexpr bool ScreenNeedsRun(UIType type) {
    for (UIType t = type; t != UIType::Display; t = RulesOf(t).opensOver) {
        if (t == UIType::Game) return true;
    }
    return false;
}

}  // namespace bs
