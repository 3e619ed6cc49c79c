// The real game (seed 7, the autoplay pilot) drawn by the software renderer at fixed frames must
// keep every pixel while the drawing path underneath changes: the first room, the walk's end, and
// heart-loss bursts swelling past the screen's edges. Each frame is drawn
// again with scaled copies handed to SDL whole, as before they were cut to what shows, and the two
// must match byte for byte. Frame 0 keeps the hash taken from the drawing path before that change;
// the others were retaken when play changed what they show, and when the house banner under the
// HUD took the game's colours. When what they show changes again, take new ones from
// a build where the two ways match (a failure prints them) and check the frames still show what
// their names say.
#include "GameScene.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"

#include "support/SavedGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bs::test {
namespace {

struct FrameCase {
    int frame;  // engine frames before it, from the scene's load
    const char* what;
    std::uint64_t hash;  // FNV-1a of the RGBA bytes
};

constexpr FrameCase kFrames[] = {
    {0, "the first frame", 0xd541a852beb66b83ull},
    {600, "the first room, early", 0x8e5320e18eddc73cull},
    {750, "the first room", 0x6ae460b934fc5ea7ull},
    {900, "the first room, late", 0xabf193ed861215dbull},
    {1345, "arriving in the next room", 0x01a0528acdca8ec4ull},
    {8666, "a heart bursting", 0x73c6f17753e8dc31ull},
    {9786, "a second heart bursting", 0x5e602e05f227d9e7ull},
    {9862, "the last heart bursting as the run ends", 0x6bd3db83bce23d76ull},
};

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

TEST(GameFramesTest, FixedFramesOfSeedSevenKeepTheirPixels) {
    TempDir dir;
    PlatformLog::SetEcho(false);
    Application::SetPersistentDataPath(dir.path());
    // These frames are of play: the first run goes straight in, without the tutorial.
    WriteSave([](SaveGameData& d) { d.TutorialEnabled = false; });
    Application::SetHeadless(true);
    AudioDevice::UseDeviceFreeBackend();
    Random::SetSeed(7);
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.build = "publish";

    {
        Engine engine;
        RenderBackendDef def;
        def.kind = RenderBackendKind::Offscreen;
        std::string error;
        auto backend = CreateRenderBackend(def, &error);
        ASSERT_TRUE(backend) << error;
        Input::SetScreenSize(def.width, def.height);
        RenderSystem render(engine, std::move(backend));
        auto* sdl = dynamic_cast<SdlRenderBackend*>(&render.backend());
        ASSERT_NE(sdl, nullptr);
        engine.RegisterScene("Game", [&](Scene& s) { app::BuildGameScene(s, options); });
        engine.LoadScene("Game");

        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> cut;
        std::vector<std::uint8_t> whole;
        int frame = 0;
        for (const FrameCase& c : kFrames) {
            // Frames before the one looked at run undrawn: the game does not depend on being drawn.
            render.SetDrawingSkipped(true);
            for (; frame < c.frame; ++frame) engine.Frame(1.0f / 60.0f);
            render.SetDrawingSkipped(false);
            engine.Frame(1.0f / 60.0f);
            ++frame;
            int w = 0;
            int h = 0;
            ASSERT_TRUE(render.backend().ReadPixels(pixels, w, h));
            const std::uint64_t hash = Fnv1a(pixels);
            if (hash != c.hash) {
                const std::string shot = std::string(BLADESPIRE_BINARY_DIR) + "/game-frame-" + std::to_string(c.frame) + ".png";
                render.backend().SaveScreenshot(shot, &error);
                ADD_FAILURE() << "frame " << c.frame << " (" << c.what << ") hashes to 0x" << std::hex << hash << ", expected 0x"
                              << c.hash << std::dec << "; it is in " << shot;
            }
            // The state after the frame drawn both ways, nothing advanced in between.
            render.Render();
            ASSERT_TRUE(render.backend().ReadPixels(cut, w, h));
            sdl->SetCutsScaledCopies(false);
            render.Render();
            sdl->SetCutsScaledCopies(true);
            ASSERT_TRUE(render.backend().ReadPixels(whole, w, h));
            std::size_t differing = 0;
            for (std::size_t i = 0; i < cut.size(); i += 4) {
                const auto at = static_cast<std::ptrdiff_t>(i);
                differing += std::equal(cut.begin() + at, cut.begin() + at + 4, whole.begin() + at) ? 0 : 1;
            }
            EXPECT_EQ(differing, 0u) << "frame " << c.frame << " (" << c.what << "): pixels differ from SDL's whole-picture path";
        }
    }
    // After the engine: the scene's audio sources must be gone first.
    AudioDevice::Close();
}

}  // namespace
}  // namespace bs::test
