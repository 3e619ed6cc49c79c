#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace bs {

/// The screens, as the stack holds them. Pushed and compared by number, so the order is fixed.
/// `Display` is the stack's base entry and stands for no screen at all.
enum class UIType {
    Display, Game, MainMenu, Options, Credits, Shop, IAPShop, Mission, Pause,
    GameContinue, GameOver, Tutorial, RateGame, Confirm, Info
};

inline constexpr int kUITypeCount = 15;

/// The names of the UIType values, in their order: the one list the logs and --screen read.
inline constexpr std::array<std::string_view, kUITypeCount> kUITypeNames = {
    "Display", "Game", "MainMenu", "Options", "Credits", "Shop", "IAPShop", "Mission", "Pause",
    "GameContinue", "GameOver", "Tutorial", "RateGame", "Confirm", "Info"};

constexpr std::string_view UITypeName(UIType type) { return kUITypeNames[static_cast<int>(type)]; }

/// The screen of that exact name; `Display` is no screen, so it is not found either.
constexpr std::optional<UIType> ParseScreenName(std::string_view name) {
    for (int i = 1; i < kUITypeCount; ++i) {
        if (kUITypeNames[i] == name) return static_cast<UIType>(i);
    }
    return std::nullopt;
}

/// Pause to RateGame: neither the back key nor a tap on the dimmed background closes them.
constexpr bool IsLockedUI(UIType type) { return type >= UIType::Pause && type <= UIType::RateGame; }

}  // namespace bs
