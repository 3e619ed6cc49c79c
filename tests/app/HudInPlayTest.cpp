// The HUD in play as a player sees it: a lost heart bursts within the HUD's band, and the hero,
// walked down to the floor, stays in sight above the band.
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/run/HudTemplates.h"
#include "world/HeroTemplates.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace bs {
namespace {

// Both tests play a run in steps of kDt and compare what they measure in screen pixels. HUD
// rectangles come straight from worldRect, but the hero lives in world units, so his position goes
// through the main camera and his radius through its pixels per unit first.
class HudInPlayTest : public test::PlayerSceneTest {
protected:
    HudInPlayTest() : PlayerSceneTest({.pressPlay = true}) {}

    GameObject& Heart(int index) {
        std::vector<Image*> images;
        UI().Screen(UIType::Game)->gameObject().GetComponentsInChildren(images);
        int seen = 0;
        for (Image* image : images) {
            // The name is tested before the counter moves, so only hearts are counted: Heart(2)
            // passes over two and returns the third one found.
            if (image->gameObject().name() == "Heart" && seen++ == index) return image->gameObject();
        }
        throw std::logic_error("no such heart on the HUD");
    }
    static Rect OnScreen(const GameObject& g) { return static_cast<const RectTransform&>(g.transform()).worldRect(); }
    float BandTop() const { return HudBandShare() * static_cast<float>(Screen::height()); }
};

TEST_F(HudInPlayTest, ALostHeartBurstsWithinTheHudsBand) {
    PlayUntilTheRunStarts();
    // Taken before the loss, as the heart's size at rest is the measure for the burst.
    const Rect rest = OnScreen(Heart(2));
    hero->LoseHealth(1);
    float widest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1, kDt);
        const Rect r = OnScreen(Heart(2));
        // The peaks are kept over all 60 frames, since the last frame alone could miss the widest
        // moment.
        widest = std::max(widest, r.width);
        highest = std::max(highest, r.yMax());
    }
    // For a heart 40 px wide at rest, the peak must be above 60 px and at most 140 px.
    EXPECT_GT(widest, rest.width * 1.5f) << "the heart still bursts";
    EXPECT_LE(widest, rest.width * 3.5f) << "about three hearts wide at most";
    EXPECT_LE(highest, static_cast<float>(Screen::height()) * 0.4f) << "the burst keeps to the bottom of the screen";
}

TEST_F(HudInPlayTest, TheHeroWalkedToTheFloorStaysAboveTheHud) {
    PlayUntilTheRunStarts();
    ParkEnemies(Room(0));
    // The injected key stays down until the matching false call, so the hero walks through the
    // whole wait between them.
    Input::InjectKey(KeyCode::DownArrow, true);
    RunFor(4.0, kDt);
    Input::InjectKey(KeyCode::DownArrow, false);
    RunFor(4.0, kDt);  // the camera settles
    // A hero still high in the room would clear the band easily, so the checks below count only
    // once he is down.
    ASSERT_LT(HeroAt().y, -9.0f) << "the hero reached the floor";
    const Camera& camera = *Camera::main();
    const Vector3 centre = camera.WorldToScreenPoint({HeroAt().x, HeroAt().y, 0.0f});
    const float radius = HeroTemplates::kSolidRadius * camera.pixelsPerUnit();
    EXPECT_GE(centre.y - radius, BandTop()) << "the hero's feet at " << centre.y - radius << " px, the HUD up to " << BandTop();
    EXPECT_LE(centre.y + radius, static_cast<float>(Screen::height()));
}

}  // namespace
}  // namespace bs
