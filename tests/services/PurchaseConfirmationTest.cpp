#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopPurchaseService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace bs::test {
namespace {

struct Counting : PurchaseListener {
    int bought = 0;
    int failed = 0;
    void OnInitialized(StoreController&, ExtensionProvider&) override {}
    void OnInitializeFailed(InitializationFailureReason) override {}
    PurchaseProcessingResult ProcessPurchase(const Product&) override {
        ++bought;
        return PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const Product&, PurchaseFailureReason) override { ++failed; }
};

// The store's question drawn by the software renderer on a phone-shaped screen over a game
// button (build/purchase_confirmation.png), answered with the mouse the way a player does.
class PurchaseConfirmationTest : public EngineTest {
protected:
    PurchaseConfirmationTest() {
        Application::SetPersistentDataPath(dir.path());
        RenderBackendDef def;
        def.kind = RenderBackendKind::Offscreen;
        def.width = 540;
        def.height = 960;
        render = std::make_unique<RenderSystem>(engine, CreateRenderBackend(def));
    }
    /// Screen pixels from the bottom-left, as the input layer counts them.
    void Click(float x, float y) {
        Input::InjectMouseButton(0, true, {x, y});
        Frames(1);
        Input::InjectMouseButton(0, false, {x, y});
        Frames(1);
    }
    TempDir dir;
    std::unique_ptr<RenderSystem> render;
};

TEST_F(PurchaseConfirmationTest, TheQuestionCoversTheGameAndOnlyItsButtonsAnswer) {
    // A game button filling the screen: while the question shows, no tap may reach it.
    GameObject* canvas = scene().CreateObject<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* game = scene().CreateObject<RectTransform>("GameButton", &canvas->transform());
    auto& rect = static_cast<RectTransform&>(game->transform());
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    game->AddComponent<Image>()->SetColor({0.2f, 0.5f, 0.3f, 1.0f});
    int gameTaps = 0;
    game->AddComponent<Button>()->onClick().AddListener([&gameTaps] { ++gameTaps; });

    Counting listener;
    DesktopPurchaseService service;
    ConfigurationBuilder builder;
    builder.AddProduct("remove_ads_x", ProductType::NonConsumable, "Remove Ads", "$2.99");
    service.Initialize(listener, builder);
    Frames(2);
    Click(20.0f, 20.0f);
    ASSERT_EQ(gameTaps, 1);  // the game button takes taps before any question

    service.InitiatePurchase(*service.FindProduct("remove_ads_x"));
    Frames(2);
    std::string error;
    EXPECT_TRUE(render->backend().SaveScreenshot(std::string(BLADESPIRE_BINARY_DIR) + "/purchase_confirmation.png", &error))
        << error;
    // The dimmed margin and the panel swallow taps; nothing is answered.
    Click(20.0f, 20.0f);
    Click(270.0f, 520.0f);  // the product's line
    EXPECT_EQ(gameTaps, 1);
    EXPECT_TRUE(service.ConfirmationShowing());
    EXPECT_EQ(listener.bought + listener.failed, 0);

    // BUY sits left of the panel's centre, below the product (540 x 960 shows the canvas at half).
    Click(270.0f - 87.5f, 480.0f - 100.0f);
    Frames(1);
    EXPECT_FALSE(service.ConfirmationShowing());
    EXPECT_EQ(listener.bought, 1);
    Click(20.0f, 20.0f);
    EXPECT_EQ(gameTaps, 2);  // the game has its screen back

    service.InitiatePurchase(*service.FindProduct("remove_ads_x"));
    Frames(1);
    Click(270.0f + 87.5f, 480.0f - 100.0f);
    Frames(1);
    EXPECT_EQ(listener.failed, 1);
    EXPECT_EQ(listener.bought, 1);

    // From the keyboard: focus comes to the question on Cancel, so Enter alone never buys, and
    // goes back to the game's controls after.
    EventSystem& events = EventSystem::Get();
    events.SetNavigationRoot(&canvas->transform());
    service.InitiatePurchase(*service.FindProduct("remove_ads_x"));
    const GameObject* focused = events.selected();
    EXPECT_EQ(focused != nullptr ? std::string(focused->name()) : "", "Cancel");
    Input::InjectKeyPress(KeyCode::Return);
    Frames(3);
    EXPECT_FALSE(service.ConfirmationShowing());
    EXPECT_EQ(listener.failed, 2);
    EXPECT_EQ(listener.bought, 1);
    EXPECT_EQ(gameTaps, 2);
    EXPECT_EQ(events.navigationRoot(), canvas);
}

}  // namespace
}  // namespace bs::test
