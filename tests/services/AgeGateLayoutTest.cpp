/*
 * Builds the age form against an offscreen screen of 540 x 960 and then of 960 x 540, and checks
 * that the five main controls of the layout in use stay within it. Each test calls Render first,
 * so that the gate is made and its frame is run while a screen of that size exists. One frame then
 * passes before a rectangle is read, and the picture is saved last.
 */
#include "AgeGateFixture.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

using test::Must;
using Age = UIPrivacyController::AgeRangeType;

/// The form as the software renderer draws it, in both orientations, written to
/// build/age_gate_portrait.png and build/age_gate_landscape.png to be looked at.
class AgeGateLayoutTest : public test::AgeGateTest {
protected:
    // Has to run before Save, which goes through the render pointer without a check.
    void Render(int width, int height) {
        RenderBackendDef def;
        def.kind = RenderBackendKind::Offscreen;
        def.width = width;
        def.height = height;
        render = std::make_unique<RenderSystem>(engine, CreateRenderBackend(def));
    }
    /// Every control of the live form lies inside the screen.
    void ExpectOnScreen(const UIPrivacyController::Form& form, int width, int height) {
        const Handle<GameObject> parts[] = {&Must(form.monthDropdown).gameObject(), &Must(form.dayInputField).gameObject(),
                                            &Must(form.yearInputField).gameObject(), &Must(form.submitButton).gameObject(),
                                            &Must(form.productNameText).gameObject()};
        for (const Handle<GameObject>& part : parts) {
            // The cast is unchecked, so each part listed above must be an object with a
            // RectTransform.
            const Rect r = static_cast<RectTransform&>(Must(part).transform()).worldRect();
            SCOPED_TRACE(Must(part).name());
            // Touching an edge counts as inside: on the 540 wide screen an xMax of 540 passes and
            // 540.5 fails.
            EXPECT_GE(r.xMin(), 0.0f);
            EXPECT_GE(r.yMin(), 0.0f);
            EXPECT_LE(r.xMax(), static_cast<float>(width));
            EXPECT_LE(r.yMax(), static_cast<float>(height));
        }
    }
    void Save(const char* name) {
        std::string error;
        EXPECT_TRUE(render->backend().SaveScreenshot(std::string(BLADESPIRE_BINARY_DIR) + "/" + name, &error)) << error;
    }
    std::unique_ptr<RenderSystem> render;
};

TEST_F(AgeGateLayoutTest, PortraitFormFitsAPhoneScreen) {
    Render(540, 960);
    MakeGate(Age::None);
    Frames(1);
    ASSERT_TRUE(Must(Form().container).activeInHierarchy());
    // The two layouts exclude each other; with both active the bounds check could pass while the
    // forms overlap.
    EXPECT_FALSE(Must(built.landscape.container).activeInHierarchy());
    ExpectOnScreen(Form(), 540, 960);
    Save("age_gate_portrait.png");
}

TEST_F(AgeGateLayoutTest, LandscapeFormFitsATurnedScreen) {
    Render(960, 540);
    MakeGate(Age::None, /*landscape=*/true);
    Frames(1);
    ASSERT_TRUE(Must(built.landscape.container).activeInHierarchy());
    EXPECT_FALSE(Must(Form().container).activeInHierarchy());
    ExpectOnScreen(built.landscape, 960, 540);
    Save("age_gate_landscape.png");
}

}  // namespace
}  // namespace bs
