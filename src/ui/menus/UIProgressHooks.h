#pragma once

#include "platform/core/Color.h"

#include <functional>
#include <string>

namespace bs {

/// What the mission, shop, options, tutorial and rate screens ask of play, which sits in the
/// layer above the screens: the coin bank with its counter, the hero's equipment, the run
/// counter, the time scale and the store page. The composition root fills it in once and hands
/// the same hooks to each of those screens; an empty hook does nothing (a screen built alone).
struct UIProgressHooks {
    /// Adds (or, negative, removes) coins, saves and counts the coin counter to the new balance
    /// over `duration` seconds.
    std::function<void(int amount, float duration)> addCoin;
    /// Removes coins, never below 0; saves and counts the counter down.
    std::function<void(int amount, float duration)> removeCoin;
    /// The hero wears the save record's equipped item, with its speeds.
    std::function<void()> equipShopItem;
    /// Runs started since the application was launched.
    std::function<int()> gamePlayCounter;
    /// Time scale 0 and back to 1.
    std::function<void()> pauseGame;
    std::function<void()> resumeGame;
    /// Opens the game's store page for a rating.
    std::function<void()> rateGame;
    /// The currency's name ("Coin") and colour, for the texts that name it.
    std::function<std::string()> currencyName;
    std::function<Color()> currencyColor;

    void AddCoin(int amount, float duration) const {
        if (addCoin) addCoin(amount, duration);
    }
    void RemoveCoin(int amount, float duration) const {
        if (removeCoin) removeCoin(amount, duration);
    }
    void EquipShopItem() const {
        if (equipShopItem) equipShopItem();
    }
    int GamePlayCounter() const { return gamePlayCounter ? gamePlayCounter() : 0; }
    void PauseGame() const {
        if (pauseGame) pauseGame();
    }
    void ResumeGame() const {
        if (resumeGame) resumeGame();
    }
    void RateGame() const {
        if (rateGame) rateGame();
    }
    std::string CurrencyName() const { return currencyName ? currencyName() : std::string("Coin"); }
    Color CurrencyColor() const { return currencyColor ? currencyColor() : Color::white(); }
};

/// A screen that takes the hooks.
class UIProgressScreen {
public:
    void SetHooks(UIProgressHooks hooks) { hooks_ = std::move(hooks); }
    const UIProgressHooks& Hooks() const { return hooks_; }

protected:
    UIProgressHooks hooks_;
};

}  // namespace bs
