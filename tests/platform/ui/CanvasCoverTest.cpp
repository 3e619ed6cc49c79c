// A canvas whose opaque plain fill covers the whole screen hides what lies beneath: neither the
// canvases under it nor the world are drawn, and the frame's pixels are the fill's and what is
// drawn over it. Anything that lets a pixel beneath show keeps everything drawn.
#include "UiFixture.h"

#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace bs::test {
namespace {

class CanvasCoverTest : public UiTest {};

TEST_F(CanvasCoverTest, AnOpaqueFullScreenFillHidesTheCanvasesBeneathAndOnlyThat) {
    RenderSystem render(engine, CreateRenderBackend({.kind = RenderBackendKind::Offscreen, .width = 400, .height = 800}));
    GameObject* lowerObject = scene().CreateObject<RectTransform>("Lower");
    lowerObject->AddComponent<Canvas>()->SetSortingOrder(-1);
    Frames(1);
    Box("beneath", {20, 20, 100, 100}, &lowerObject->transform());
    const Color cover{0.2f, 0.4f, 0.6f, 1.0f};
    struct Case {
        const char* what;
        Rect rect;
        float alpha;
        float turn;
        bool hides;
    };
    const Case cases[] = {
        {"opaque over the whole screen", {0, 0, 400, 800}, 1.0f, 0.0f, true},
        {"larger than the screen", {-10, -10, 420, 820}, 1.0f, 0.0f, true},
        {"nearly opaque", {0, 0, 400, 800}, 0.97f, 0.0f, false},
        {"a pixel short of the top", {0, 0, 400, 799}, 1.0f, 0.0f, false},
        {"turned", {0, 0, 400, 800}, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* curtain = Box("curtain", c.rect);
        Get<Image>(curtain).SetColor({cover.r, cover.g, cover.b, c.alpha});
        curtain->transform().SetLocalRotation(Quaternion::Euler({0.0f, 0.0f, c.turn}));
        Box("over", {200, 200, 50, 50});  // drawn over the curtain either way
        Frames(1);
        EXPECT_EQ(render.quadsLastFrame(), c.hides ? 2 : 3);
        if (c.hides) {
            std::vector<std::uint8_t> rgba;
            int w = 0;
            int h = 0;
            ASSERT_TRUE(render.backend().ReadPixels(rgba, w, h));
            // Bottom-left (where the box beneath would show) is the curtain's; the box over it is white.
            const auto at = [&](int x, int yUp) { return &rgba[static_cast<std::size_t>(((h - 1 - yUp) * w + x) * 4)]; };
            EXPECT_EQ(at(50, 50)[0], 51);
            EXPECT_EQ(at(50, 50)[2], 153);
            EXPECT_EQ(at(220, 220)[0], 255);
        }
        for (Transform* child : std::vector<Transform*>(canvasObject->transform().children())) Destroy(&child->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace bs::test
