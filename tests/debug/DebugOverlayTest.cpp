#include "debug/DebugController.h"
#include "debug/DebugException.h"
#include "debug/DebugFPS.h"
#include "debug/DebugFile.h"
#include "debug/DebugScreen.h"
#include "debug/DebugText.h"
#include "game/GameControllers.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"
#include "support/Need.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace bs {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Anchor = DebugController::AnchorType;

constexpr double kMiB = 1024.0 * 1024.0;

/// The debug object as the game's development builds make it: the layer first, then the log file,
/// the exception catcher and the two panels, all there before any of them is created.
class DebugOverlayTest : public test::EngineTest {
protected:
    DebugOverlayTest() { Application::SetPersistentDataPath(dir.path()); }

    void Make(const std::function<void(DebugController&, DebugFPS&, DebugScreen&)>& configure = {}) {
        GameObject* g = scene().CreateObject("DebugController");
        g->SetActive(false);
        controller = g->AddComponent<DebugController>();
        g->AddComponent<DebugFile>();
        g->AddComponent<DebugException>();
        fps = g->AddComponent<DebugFPS>();
        fps->memorySource = &FixedMemory;
        screen = g->AddComponent<DebugScreen>();
        if (configure) configure(*controller, *fps, *screen);
        g->SetActive(true);
    }
    const std::string& FpsText() const { return fps->panel().text->text(); }
    RectTransform& Slot(Anchor a) const { return test::Need(controller->slotRect(a)); }
    bool SlotShown(Anchor a) const { return test::Need(controller->slotObject(a)).activeSelf(); }
    /// A tap (press and release) on the middle of a rectangle, a frame each.
    void Tap(const RectTransform& rect) {
        const Rect r = rect.worldRect();
        const Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        Input::InjectTouchDown(1, at);
        Frames(1);
        Input::InjectTouchUp(1, at);
        Frames(1);
    }

    static inline SystemInfo::MemoryCounters memory{};
    static SystemInfo::MemoryCounters FixedMemory() { return memory; }

    test::TempDir dir;
    DebugController* controller = nullptr;
    DebugFPS* fps = nullptr;
    DebugScreen* screen = nullptr;
};

TEST_F(DebugOverlayTest, LayerHasSixHiddenSlotsInOrderAndPanelsInTheirSlot) {
    Make([](DebugController&, DebugFPS& f, DebugScreen& s) {
        f.anchor = Anchor::BottomLeft;
        s.anchor = Anchor::BottomLeft;
    });
    const char* names[] = {"Top Left", "Top Center", "Top Right", "Bottom Left", "Bottom Center", "Bottom Right"};
    for (int i = 0; i < DebugController::kSlotCount; ++i) {
        const auto a = static_cast<Anchor>(i);
        EXPECT_EQ(test::Need(controller->slotObject(a)).name(), names[i]);
        EXPECT_EQ(SlotShown(a), a == Anchor::BottomLeft) << names[i];
        EXPECT_FLOAT_EQ(test::Need(controller->slotImage(a)).color().a, 0.35f);
    }
    ASSERT_NE(controller->debugCanvas(), nullptr);
    // In a bottom slot the frame rate sits at the screen's edge, the log above it.
    ASSERT_EQ(Slot(Anchor::BottomLeft).childCount(), 2);
    EXPECT_EQ(Slot(Anchor::BottomLeft).GetChild(1), fps->panel().rect);
    EXPECT_EQ(Slot(Anchor::BottomLeft).GetChild(0), screen->panel().rect);
    EXPECT_EQ(fps->panel().text->alignment(), TextLabel::Alignment::TopLeft);
}

// 60 frames by the time real time first passes the interval by a hair; then a second of 25
// frames and one of 5 average 15 whole, with the current line red and the average yellow.
TEST_F(DebugOverlayTest, FrameRateLinesAndTheirColours) {
    Make();
    const double start = engine.clock().unscaledTime();
    Frames(60, static_cast<float>((1.0 + 1e-4) / 60.0));
    ASSERT_GT(engine.clock().unscaledTime(), start + 1.0);
    EXPECT_THAT(FpsText(), HasSubstr(fps->goodColor + "FPS: 60 [16.67 MS]\n"));
    EXPECT_THAT(FpsText(), HasSubstr(fps->goodColor + "AVG: 60 [16.67 MS]\n"));

    struct Second {
        int frames;
        const char* fpsLine;
        const char* avgLine;
        const std::string* fpsColor;
        const std::string* avgColor;
    };
    // A fresh panel for the 25-then-5 case, so its average holds these two refreshes alone.
    Destroy(&fps->gameObject());
    Frames(1);
    Make();
    const Second seconds[] = {
        {25, "FPS: 25 [40 MS]", "AVG: 25 [40 MS]", &fps->warningColor, &fps->warningColor},
        {5, "FPS: 5 [200 MS]", "AVG: 15 [66.67 MS]", &fps->errorColor, &fps->warningColor},
    };
    for (const Second& s : seconds) {
        Frames(s.frames, static_cast<float>((1.0 + 1e-6) / s.frames));
        EXPECT_THAT(FpsText(), HasSubstr(*s.fpsColor + s.fpsLine + "\n")) << s.frames;
        EXPECT_THAT(FpsText(), HasSubstr(*s.avgColor + s.avgLine + "\n")) << s.frames;
    }
    EXPECT_FLOAT_EQ(fps->framesAvgTick, 2.0f);
}

TEST_F(DebugOverlayTest, TextIsRebuiltOncePerIntervalNotEveryFrame) {
    Make();
    Frames(61);
    const std::string first = FpsText();
    ASSERT_THAT(first, HasSubstr("FPS: "));
    memory.reservedBytes = static_cast<std::uint64_t>(99 * kMiB);
    Frames(30);
    EXPECT_EQ(FpsText(), first);  // half a second later nothing was rebuilt
    Frames(31);
    EXPECT_THAT(FpsText(), HasSubstr("MEM TOTAL: 99 MB"));
    memory = {};
}

TEST_F(DebugOverlayTest, MemoryLinesTakeTheirColourFromReservedMemory) {
    struct Case {
        double reservedMiB;
        std::string DebugFPS::*color;
        const char* total;
    };
    const Case cases[] = {
        {20.0, &DebugFPS::goodColor, "MEM TOTAL: 20 MB\n"},
        {30.0, &DebugFPS::warningColor, "MEM TOTAL: 30 MB\n"},
        {60.0, &DebugFPS::errorColor, "MEM TOTAL: 60 MB\n"},
        {24.999, &DebugFPS::goodColor, "MEM TOTAL: 25 MB\n"},  // the colour reads the value, not its print
    };
    Make();
    for (const Case& c : cases) {
        memory.reservedBytes = static_cast<std::uint64_t>(c.reservedMiB * kMiB);
        memory.allocatedBytes = static_cast<std::uint64_t>(12.5 * kMiB);
        Frames(61);
        const std::string& color = fps->*c.color;
        EXPECT_THAT(FpsText(), HasSubstr(color + c.total)) << c.reservedMiB;
        EXPECT_THAT(FpsText(), HasSubstr(color + "MEM ALLOC: 12.5 MB")) << c.reservedMiB;
    }
    memory = {};
}

TEST_F(DebugOverlayTest, DeviceLinesShowOnlyWhenSwitchedOn) {
    Make([](DebugController&, DebugFPS& f, DebugScreen&) {
        f.platform = true;
        f.screenData = true;
        f.gpuSpec = true;
    });
    Frames(61);
    EXPECT_THAT(FpsText(), HasSubstr(fps->deviceColor + "<size=4.5>OS: "));
    EXPECT_THAT(FpsText(), HasSubstr("GPU: SM: N/A, VRAM: N/A\n"));
    EXPECT_THAT(FpsText(), HasSubstr("SCR: 540x960@"));
    EXPECT_THAT(FpsText(), Not(HasSubstr("CPU: ")));
    EXPECT_THAT(FpsText(), Not(HasSubstr("\nRAM: ")));
    // The default font is drawn bold, and the last line leaves no empty line under it.
    EXPECT_EQ(FpsText().rfind("<b>", 0), 0u);
    EXPECT_THAT(FpsText(), Not(HasSubstr("\n</b>")));
}

TEST_F(DebugOverlayTest, ScreenKeepsTheNewestMessagesInTheirColours) {
    Make();
    screen->Log("one");
    screen->LogWarning("two");
    screen->LogError("three");
    screen->LogException("four");
    screen->Log("five");
    ASSERT_EQ(screen->textArray().size(), 4u);
    EXPECT_EQ(screen->textArray().front(), screen->warningColor + "two</color>\n");
    EXPECT_EQ(screen->panel().text->text(), screen->warningColor + "two</color>\n" + screen->errorColor + "three</color>\n" +
                                                screen->exceptionColor + "four</color>\n" + screen->normalColor + "five</color>");
}

TEST_F(DebugOverlayTest, ExceptionThrownInACallbackAppearsOnTheOverlay) {
    class Thrower : public Component {
    public:
        void OnUpdate() override { throw std::runtime_error("kaboom"); }
    };
    Make();
    GameObject* hero = scene().CreateObject("Hero");
    hero->AddComponent<Thrower>();
    Frames(1);
    Destroy(hero);
    Frames(1);
    EXPECT_THAT(screen->panel().text->text(), HasSubstr(screen->exceptionColor + "std::runtime_error: kaboom</color>"));
    EXPECT_THAT(screen->panel().text->text(), HasSubstr("Thrower.OnUpdate ()"));
}

// A tap goes through the event system to the panel's button; the next frame moves the panel to
// the opposite corner of its edge, and the corner it left hides. Twice over, with and without
// the slots' backgrounds: without them the slots still stack and size their panels.
TEST_F(DebugOverlayTest, TappingAPanelMovesItAcrossAndTheEmptySlotHides) {
    for (bool backgrounds : {true, false}) {
        SCOPED_TRACE(backgrounds ? "backgrounds" : "no backgrounds");
        if (controller != nullptr) {
            Destroy(&controller->gameObject());
            Frames(1);
        }
        Make([backgrounds](DebugController& c, DebugFPS&, DebugScreen& s) {
            c.displayBackgrounds = backgrounds;
            s.anchor = Anchor::TopRight;
        });
        screen->Log("hello");
        Frames(61);
        ASSERT_TRUE(SlotShown(Anchor::TopLeft));
        for (int i = 0; i < DebugController::kSlotCount; ++i) {
            EXPECT_EQ(test::Need(controller->slotImage(static_cast<Anchor>(i))).enabled(), backgrounds);
        }
        // The slot fits its panel plus the margins of 2.
        const RectTransform& left = Slot(Anchor::TopLeft);
        EXPECT_GT(fps->panel().rect->rect().height, 10.0f);
        EXPECT_NEAR(left.rect().height, fps->panel().rect->rect().height + 4.0f, 0.01f);
        EXPECT_NEAR(left.rect().width, fps->panel().rect->rect().width + 4.0f, 0.01f);

        Tap(*fps->panel().rect);
        EXPECT_EQ(fps->anchor, Anchor::TopRight);
        Frames(1);
        EXPECT_FALSE(SlotShown(Anchor::TopLeft));
        ASSERT_TRUE(SlotShown(Anchor::TopRight));
        const RectTransform& right = Slot(Anchor::TopRight);
        ASSERT_EQ(right.childCount(), 2);
        EXPECT_EQ(right.GetChild(0), fps->panel().rect);  // nearest the top edge, the log below
        EXPECT_EQ(fps->panel().text->alignment(), TextLabel::Alignment::TopRight);
        Frames(1);
        // Stacked: the two panels one under the other, 1 apart, the slot around both.
        const float stacked = fps->panel().rect->rect().height + screen->panel().rect->rect().height + 1.0f + 4.0f;
        EXPECT_NEAR(right.rect().height, stacked, 0.01f);
        EXPECT_LT(screen->panel().rect->worldRect().y + screen->panel().rect->worldRect().height,
                  fps->panel().rect->worldRect().y + 0.5f);
    }
}

// Whatever a callback tears away, the panels carry on without touching what is gone: the log's
// own object, then the layer, each destroyed while the panels still count and log.
TEST_F(DebugOverlayTest, PanelsOutliveTheirObjectAndTheLayer) {
    Make();
    screen->Log("before");
    Destroy(&*screen->panel().object);
    Frames(1);
    screen->LogError("after the panel");
    screen->ChangeAnchorPosition();
    Frames(61);
    EXPECT_EQ(screen->textArray().size(), 2u);
    Destroy(controller);
    Frames(1);
    fps->ChangeAnchorPosition();
    screen->ChangeAnchorPosition();
    Frames(61);
    EXPECT_EQ(DebugController::Instance, nullptr);
}

TEST(DebugTextTest, NumbersPrintSignificantDigitsAndNeverABlank) {
    struct Case {
        double value;
        int decimals;
        const char* printed;
    };
    const Case cases[] = {
        {16.6666, 2, "16.67"}, {60.0, 0, "60"}, {59.6, 0, "60"},  {4.5, 2, "4.5"},
        {0.0, 2, "0"},         {0.5, 2, "0.5"}, {-0.001, 2, "0"}, {200.0, 2, "200"},
    };
    for (const Case& c : cases) {
        std::string out;
        DebugText::AppendNumber(out, c.value, c.decimals);
        EXPECT_EQ(out, c.printed) << c.value;
    }
    std::string text = "a\n<b></b>";
    DebugText::DropFinalLineBreak(text);
    EXPECT_EQ(text, "a<b></b>");
    text = "a\nb";
    DebugText::DropFinalLineBreak(text);
    EXPECT_EQ(text, "a\nb");
}

// The game's own composition: development builds carry the overlays on the debug object, a
// publish build (no logging) none of them.
TEST(DebugOverlaySceneTest, OnlyDevelopmentBuildsCarryTheOverlays) {
    for (bool development : {true, false}) {
        test::TempDir data;
        Application::SetPersistentDataPath(data.path());
        AudioDevice::UseDeviceFreeBackend();
        Engine engine;
        GameControllerOptions options;
        options.logging = development;
        const GameControllers c = BuildGameControllers(engine.activeScene(), options);
        EXPECT_EQ(c.debug.GetComponent<DebugController>() != nullptr, development);
        EXPECT_EQ(c.debug.GetComponent<DebugFPS>() != nullptr, development);
        EXPECT_EQ(c.debug.GetComponent<DebugScreen>() != nullptr, development);
        EXPECT_EQ(DebugController::Instance != nullptr, development);
        engine.Frame(1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace bs
