/*
 * Draws a scene of sprites and interface elements into memory and checks single pixels, pointer
 * hits, label rebuilds and the saved picture against places worked out by hand. The fixture ties a
 * 120 by 200 software backend to the engine. Running a frame draws the scene, ReadPixels then
 * fills the shared pixel buffer, and At and BrightIn look into it, so they are of use only after
 * that. A second test covers a backend that has no pixels.
 */
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIHitTest.h"

#include "support/EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace bs::test {
namespace {

struct Pixel {
    int r, g, b, a;
};

/// A small scene drawn by the software renderer into memory: a world sprite, a UI panel with an
/// image, a masked image and a label, then checked pixel by pixel where each must be.
class OffscreenScreenshotTest : public EngineTest {
protected:
    // At has the width 120 built in, so the two must change together. The backend check is an
    // EXPECT because ASSERT returns from the function, which a constructor does not allow.
    OffscreenScreenshotTest() {
        RenderBackendDef def;
        def.kind = RenderBackendKind::Offscreen;
        def.width = 120;
        def.height = 200;
        std::string error;
        auto backend = CreateRenderBackend(def, &error);
        EXPECT_TRUE(backend) << error;
        render = std::make_unique<RenderSystem>(engine, std::move(backend));
    }

    TexturePtr SolidTexture(Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        TexturePtr t = render->backend().CreateTexture(s, "solid");
        SDL_FreeSurface(s);
        return t;
    }

    // The cast holds because the object is created with a RectTransform as its transform. As
    // placed here, at is the offset of the child's centre from its parent's centre, y up.
    RectTransform& UiChild(Transform& parent, const char* name, Vector2 size, Vector3 at) {
        auto& rt = static_cast<RectTransform&>(scene().CreateObject<RectTransform>(name, &parent)->transform());
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return rt;
    }

    // Counts y from the top, four bytes to a pixel: (40, 60) starts at byte (60 * 120 + 40) * 4 =
    // 28960. Both coordinates must lie inside the picture.
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * 120 + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // The upper bounds are exclusive. All three channels must pass 200, so the solid red, yellow,
    // green, blue and magenta areas do not count, while white text does.
    int BrightIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b > 200 ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<RenderSystem> render;
    std::vector<std::uint8_t> pixels;
};

TEST_F(OffscreenScreenshotTest, SpritesImagesAndTextLandWhereTheirPlacementsSay) {
    // World: 10 units tall on a 200 pixel screen, so 20 pixels per unit; camera at the origin.
    GameObject* cam = scene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});

    GameObject* hero = scene().CreateObject("Hero");
    hero->AddComponent<SpriteRenderer>(Sprite::FromTexture(SolidTexture(255, 0, 0), 10.0f));  // 1 unit = 20 px
    // The screen's centre is (60, 100), so x is 60 - 20 and y, which grows upward in the world, is
    // 100 - 40. The square covers 30 to 50 by 50 to 70.
    hero->transform().SetPosition({-1.0f, 2.0f, 0.0f});                                       // centre at pixel (40, 60)
    GameObject* behind = scene().CreateObject("Behind");
    // Created later at the same place, so the order of -1 is what puts it underneath. Scaled to 40
    // pixels it covers x 20 to 60, which leaves column 25 yellow and column 15 bare.
    behind->AddComponent<SpriteRenderer>(Sprite::FromTexture(SolidTexture(255, 255, 0), 10.0f), -1);
    behind->transform().SetPosition({-1.0f, 2.0f, 0.0f});
    behind->transform().SetLocalScale({2.0f, 2.0f, 1.0f});

    // UI in pixels (no scaler): a green image at the bottom-left, a label over a black panel.
    GameObject* canvasObject = scene().CreateObject<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& root = canvasObject->transform();
    RectTransform& green = UiChild(root, "Green", {30, 20}, {-35, -80, 0});  // x 10..40, y from top 170..190
    auto* greenImage = green.gameObject().AddComponent<Image>(Sprite::FromTexture(SolidTexture(0, 255, 0)));
    RectTransform& panel = UiChild(root, "Panel", {100, 40}, {0, -20, 0});  // x 10..110, y from top 100..140
    panel.gameObject().AddComponent<Image>()->SetColor(Color::black());
    panel.gameObject().AddComponent<RectMask2D>();
    RectTransform& label = UiChild(panel, "Label", {100, 40}, {0, 0, 0});
    auto* text = label.gameObject().AddComponent<TextLabel>("<b>HI</b>", 30.0f);
    text->SetAlignment(TextLabel::Alignment::Center);
    // The label fills the whole panel, so as a target it would take the hit meant for the panel.
    text->SetRaycastTarget(false);
    // Centred at (100, 120), it would reach from y 80 to 160; the mask keeps 100 to 140.
    RectTransform& spill = UiChild(panel, "Spill", {20, 80}, {40, 0, 0});  // clipped to the panel's height
    spill.gameObject().AddComponent<Image>()->SetColor({1.0f, 0.0f, 1.0f, 1.0f});

    Frames(1);
    int w = 0;
    int h = 0;
    ASSERT_TRUE(render->backend().ReadPixels(pixels, w, h));
    ASSERT_EQ(w, 120);
    ASSERT_EQ(h, 200);

    const Pixel sky = At(100, 10);
    EXPECT_EQ(sky.b, 255) << "the camera's background";
    EXPECT_EQ(sky.r, 0);
    const Pixel heroPx = At(40, 60);
    EXPECT_EQ(heroPx.r, 255) << "the red sprite is drawn over the yellow one of lower order";
    // Yellow has full red too, so the zero green is what proves the red sprite is on top.
    EXPECT_EQ(heroPx.g, 0);
    EXPECT_EQ(At(25, 60).g, 255) << "the yellow sprite, twice as big, shows around it";
    EXPECT_EQ(At(15, 60).b, 255) << "beyond both sprites, the background";
    EXPECT_EQ(At(25, 180).g, 255) << "the green image";
    EXPECT_EQ(At(25, 180).r, 0);
    EXPECT_GT(BrightIn(40, 100, 80, 140), 30) << "white text in the middle of the panel";
    EXPECT_EQ(BrightIn(10, 100, 35, 140), 0) << "no text near the panel's edges";
    const Pixel spillInside = At(100, 120);
    EXPECT_EQ(spillInside.r, 255);
    EXPECT_EQ(spillInside.b, 255) << "the magenta image inside the mask";
    EXPECT_EQ(At(100, 90).b, 255);
    // Magenta and the background share full blue; the zero red tells them apart.
    EXPECT_EQ(At(100, 90).r, 0) << "the magenta image is clipped above the panel";

    // Hit testing, screen pixels y up: the label does not take input, the panel under it does.
    EXPECT_EQ(UIHitTest::RaycastTopMost({25.0f, 200.0f - 180.0f}), greenImage);
    EXPECT_EQ(UIHitTest::RaycastTopMost({60.0f, 80.0f})->gameObject().name(), "Panel");
    EXPECT_EQ(UIHitTest::RaycastTopMost({100.0f, 200.0f - 90.0f}), nullptr) << "the mask stops hits outside it";
    EXPECT_FALSE(UIHitTest::IsPointerOverUI({60.0f, 190.0f}));
    EXPECT_TRUE(Input::IsPointerOverUi({25.0f, 20.0f})) << "the canvas answers the input layer's question";

    // An unchanged label is not laid out again; a fade is not either.
    const int builds = text->rebuildCount();
    text->SetAlpha(0.5f);
    Frames(3);
    EXPECT_EQ(text->rebuildCount(), builds);
    text->SetText("HO");
    Frames(1);
    EXPECT_EQ(text->rebuildCount(), builds + 1);

    const auto file = std::filesystem::path(BLADESPIRE_BINARY_DIR) / "offscreen-shot-test.png";
    std::string error;
    ASSERT_TRUE(render->backend().SaveScreenshot(file.string(), &error)) << error;
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 120);
    EXPECT_EQ(shot->h, 200);
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);
}

TEST_F(OffscreenScreenshotTest, TheNullBackendHasNoPixelsToSave) {
    RenderSystem nullRender(engine, CreateRenderBackend(RenderBackendDef{}));
    std::string error;
    EXPECT_FALSE(nullRender.backend().SaveScreenshot("/nonexistent/x.png", &error));
    EXPECT_FALSE(error.empty());
    // The fixture's render system still exists; the one built last must be the current one.
    EXPECT_EQ(RenderSystem::Current(), &nullRender);
}

}  // namespace
}  // namespace bs::test
