#pragma once

#include "platform/app/FileSystem.h"
#include "platform/core/Engine.h"
#include "platform/services/DesktopPurchaseService.h"
#include "platform/services/PurchaseLedger.h"
#include "platform/ui/Button.h"
#include "progress/SaveGameFile.h"
#include "ui/menus/UIIAPShop.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs::test {

/// The real game opened on the coin shop, as `--screen IAPShop` opens it, with the desktop store
/// the program uses: the places a player taps to buy, and what the save and the ledger hold.
class CoinShopTest : public PlayerSceneTest {
protected:
    /// The row of 2,000 coins.
    static constexpr int kLargePack = 2;

    CoinShopTest() : PlayerSceneTest({.pressPlay = false, .screen = "IAPShop"}) {}

    DesktopPurchaseService& Store() { return dynamic_cast<DesktopPurchaseService&>(PurchaseService::Current()); }

    /// Where the BUY of a row of the coin shop is on screen.
    Vector2 BuyAt(int row) {
        const UIAction* buy = UI().ScreenOf<UIIAPShop>()->Rows()[static_cast<std::size_t>(row)].buy.get();
        if (buy == nullptr) return {};
        const Vector3 at = buy->transform().position();
        return {at.x, at.y};
    }
    /// Where a button of the store's question ("Buy", "Cancel") is on screen, while it shows.
    Vector2 QuestionAt(const std::string& name) {
        std::vector<Button*> buttons;
        Engine::Current().FindComponents(buttons, true);
        for (const Button* b : buttons) {
            if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) {
                const Vector3 at = b->transform().position();
                return {at.x, at.y};
            }
        }
        ADD_FAILURE() << "no " << name << " on the store's question";
        return {};
    }
    void TapBuy(int row) { TapAt(BuyAt(row)); }
    void TapQuestion(const std::string& name) {
        ASSERT_TRUE(Store().ConfirmationShowing());
        TapAt(QuestionAt(name));
    }

    /// The save as it is on disk.
    SaveGameData SavedRecord() const {
        return SaveGameFile::Parse(FileSystem::ReadAllText(SaveGameController::SaveFilePath(), 1 << 20).value_or(""));
    }
    /// The ledger on disk, once the store's writes are done.
    PurchaseLedger::Contents Ledger() {
        Store().FlushLedger();
        const auto text = FileSystem::ReadAllText(dir.file(PurchaseLedger::kFileName), PurchaseLedger::kMaxFileBytes);
        return text ? PurchaseLedger::Read(*text).value_or(PurchaseLedger::Contents{}) : PurchaseLedger::Contents{};
    }
};

}  // namespace bs::test
