#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/kit/SnapScrollTemplate.h"
#include "ui/kit/UIScrollRectSnapScroll.h"

#include "support/EngineFixture.h"
#include "support/SoundlessAudio.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bs::test {
namespace {

// Four coloured pages drawn by the software renderer, held half-way through a swipe so two
// pages show side by side: a picture (build/ui_snap_scroll.png) to look at, and its pixels.
class SnapScrollScreenshotTest : public EngineTest {
protected:
    SnapScrollScreenshotTest() {
        RenderBackendDef def;
        def.kind = RenderBackendKind::Offscreen;
        def.width = 360;
        def.height = 480;
        render = std::make_unique<RenderSystem>(engine, CreateRenderBackend(def));
        AddSoundlessAudio(scene());  // a page turn clicks
    }
    /// Red, green and blue at a pixel, counted from the top-left.
    std::vector<int> At(int x, int yFromTop) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!render->backend().ReadPixels(rgba, w, h) || x >= w || yFromTop >= h) return {};
        const auto i = static_cast<std::size_t>((yFromTop * w + x) * 4);
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    std::unique_ptr<RenderSystem> render;
};

TEST_F(SnapScrollScreenshotTest, TwoPagesShowSideBySideMidSwipeAndThePreviousButtonIsGreyed) {
    GameObject* canvas = scene().CreateObject<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    SnapScrollDef def;
    def.view.size = {240.0f, 320.0f};
    def.pages = {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.35f, 0.85f, 1}, {0.95f, 0.75f, 0.2f, 1}};
    def.background = {0.1f, 0.1f, 0.12f, 1};
    def.pageButtons = true;
    def.previousButton.size = def.nextButton.size = {40.0f, 80.0f};
    def.previousButton.position = {-30.0f, 0.0f};
    def.nextButton.position = {30.0f, 0.0f};
    def.buttonPicture.rect.size = {24.0f, 24.0f};
    SnapScroll pager = MakeSnapScroll(scene(), &canvas->transform(), def);
    for (std::size_t i = 0; i < pager.pages.size(); ++i) {
        GameObject* g = scene().CreateObject<RectTransform>("Number", &pager.pages[i]->transform());
        auto& rect = static_cast<RectTransform&>(g->transform());
        rect.SetSizeDelta({120.0f, 120.0f});
        auto* label = g->AddComponent<TextLabel>("<b>" + std::to_string(i + 1) + "</b>", 96.0f);
        label->SetRaycastTarget(false);
    }
    EventSystem::Get().SetDragThreshold(4.0f);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
    ASSERT_EQ(pager.snap->CurrentPage(), 0);

    // The finger goes down in the middle and drags 100 pixels left, and is held there.
    Input::InjectMouseButton(0, true, {180.0f, 240.0f});
    engine.Frame(1.0f / 60.0f);
    for (int i = 1; i <= 5; ++i) {
        Input::InjectMouseMove({180.0f - 20.0f * static_cast<float>(i), 240.0f});
        engine.Frame(1.0f / 60.0f);
    }
    std::string error;
    EXPECT_TRUE(render->backend().SaveScreenshot(std::string(BLADESPIRE_BINARY_DIR) + "/ui_snap_scroll.png", &error)) << error;
    // The view spans x 60..300: page 1 now ends 100 pixels short of its right edge.
    EXPECT_EQ(At(100, 240), (std::vector<int>{217, 51, 51}));  // the first page, red
    EXPECT_EQ(At(260, 240), (std::vector<int>{51, 179, 77}));  // the second, green
    // The buttons' frames beside their pictures: the previous one greyed by its disabled tint.
    const std::vector<int> previous = At(15, 240);
    const std::vector<int> next = At(345, 240);
    ASSERT_EQ(previous.size(), 3u);
    EXPECT_LT(previous[0], next[0]);

    // Let go: a short swipe turns the page.
    Input::InjectMouseButton(0, false, {80.0f, 240.0f});
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(pager.snap->CurrentPage(), 1);
    EXPECT_EQ(At(180, 240), (std::vector<int>{51, 179, 77}));
}

}  // namespace
}  // namespace bs::test
