/*
 * Feeds mouse and touch input to UI built from boxes and checks which element reacts. Most button
 * tests give each button a listener that writes its name into a shared list, so the list shows who
 * was clicked and in what order. Other checks read the widget states, tints, drawn quads and the
 * log. The slider tests have a fixture of their own, which builds a track, a handle and a fill and
 * records each reported value. Input and destruction take effect as frames run, so tests advance
 * frames between acting and checking.
 */
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"

#include "UiFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace bs::test {
namespace {

class EventSystemTest : public UiTest {
protected:
    // Makes a box with a button whose listener appends the name to the sink. The listener keeps a
    // reference to the sink and the bare name pointer, so both must live as long as the button can
    // be clicked; string literals do.
    Button* MakeButton(const char* name, Rect r, std::vector<std::string>& sink, Transform* parent = nullptr) {
        GameObject* g = Box(name, r, parent);
        auto* b = g->AddComponent<Button>();
        b->onClick().AddListener([&sink, name] { sink.emplace_back(name); });
        return b;
    }
    // Names of the clicked buttons, oldest first. Tests that loop over cases clear it themselves.
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, AClickReachesTheTopMostTargetOnly) {
    MakeButton("below", {50, 50, 200, 200}, clicks);
    MakeButton("above", {100, 100, 200, 200}, clicks);
    Click({150, 150});  // both cover it: the later sibling is on top
    Click({60, 60});    // only the lower one
    Click({290, 290});  // only the upper one
    Click({390, 790});  // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below", "above"}));
}

TEST_F(EventSystemTest, WhatCoversAButtonDecidesWhetherItHears) {
    struct Case {
        const char* name;
        bool coverIsTarget;
        bool coverIsDisabledButton;
        bool expectClick;
    };
    const Case cases[] = {
        {"a plain panel that takes hits blocks", true, false, false},
        {"a picture that takes no hits lets it through", false, false, true},
        {"a disabled button that takes hits blocks", true, true, false},
        {"a disabled button that takes no hits lets it through", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Button* below = MakeButton("below", {50, 50, 100, 100}, clicks);
        GameObject* cover = Box("cover", {50, 50, 100, 100});
        // Whether the cover takes hits is what decides the outcome. Being a button, or a disabled
        // one, changes nothing, as the four cases show.
        Get<Image>(cover).SetRaycastTarget(c.coverIsTarget);
        std::vector<std::string> coverClicks;
        if (c.coverIsDisabledButton) {
            auto* b = cover->AddComponent<Button>();
            b->SetInteractable(false);
            b->onClick().AddListener([&coverClicks] { coverClicks.emplace_back("cover"); });
        }
        Click({100, 100});
        EXPECT_EQ(clicks.size(), c.expectClick ? 1u : 0u);
        // Selection goes along with the click: the lower button gets it when the press comes
        // through, and nothing is selected when the cover blocks it.
        EXPECT_EQ(EventSystem::Get().selected(), c.expectClick ? &below->gameObject() : nullptr);  // never the disabled one
        EXPECT_TRUE(coverClicks.empty());
        EXPECT_EQ(EventSystem::IsPointerOverUI({100, 100}), true);  // the button below takes hits either way
        Destroy(cover);
        Destroy(&below->gameObject());
        // Runs the frame that removes both objects, so the next case's boxes at the same place do
        // not compete with these.
        Frames(1);
    }
}

TEST_F(EventSystemTest, ADragThatLeavesTheButtonDoesNotClickIt) {
    MakeButton("button", {100, 100, 100, 100}, clicks);
    DragMouse({150, 150}, {300, 400});  // released elsewhere
    EXPECT_TRUE(clicks.empty());
    Down({150, 150});  // off and back again: taken back all the same
    Move({300, 150});
    // The pointer is back over the button at release, but leaving it has already cancelled the
    // press for good.
    Move({150, 150});
    Up({150, 150});
    EXPECT_TRUE(clicks.empty());
    DragMouse({120, 120}, {180, 180});  // moving inside still clicks
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
}

TEST_F(EventSystemTest, ATouchClicksOnceAndLeavesNoHover) {
    Button* b = MakeButton("button", {100, 100, 100, 100}, clicks);
    ColorBlock colors;
    colors.fadeDuration = 0.0f;
    b->SetColors(colors);
    Input::InjectTouchDown(7, {150, 150});
    Frames(1);
    EXPECT_EQ(b->state(), Selectable::State::Pressed);
    Input::InjectTouchUp(7, {150, 150});
    // More than one frame is run after the finger lifts, to leave room for a late second click
    // from the mouse copy.
    Frames(3);
    EXPECT_EQ(clicks.size(), 1u);  // the touch's copy on the mouse does not click again
    // The mouse still rests where the finger lifted: no hover highlight on a phone.
    EXPECT_EQ(b->state(), Selectable::State::Selected);
    Move({160, 160});  // a real mouse moving hovers again
    EXPECT_EQ(b->state(), Selectable::State::Highlighted);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
    MakeButton("left", {0, 100, 100, 100}, clicks);
    MakeButton("right", {200, 100, 100, 100}, clicks);
    Input::InjectTouchDown(1, {50, 150});
    // Each finger has its own id and its own press, so the second one going down must not cancel
    // the first.
    Input::InjectTouchDown(2, {250, 150});
    Frames(1);
    Input::InjectTouchUp(2, {250, 150});
    Frames(1);
    // Ten units to the right is still inside the left button, so this press stays valid. The right
    // finger lifts first, which is why "right" leads the list.
    Input::InjectTouchMove(1, {60, 150});
    Frames(1);
    Input::InjectTouchUp(1, {60, 150});
    Frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
}

TEST_F(EventSystemTest, StatesTintTheTargetGraphicWithoutTouchingItsColour) {
    Button* b = MakeButton("button", {100, 100, 100, 100}, clicks);
    Image* image = &Get<Image>(&b->gameObject());
    image->SetColor({0.5f, 0.5f, 1.0f, 1.0f});
    ColorBlock colors;
    colors.highlighted = {0.9f, 0.9f, 0.9f, 1.0f};
    colors.pressed = {0.5f, 0.5f, 0.5f, 1.0f};
    colors.disabled = {1.0f, 1.0f, 1.0f, 0.5f};
    colors.fadeDuration = 0.1f;
    b->SetColors(colors);
    Move({150, 150});
    // Twice the fade time, so the tint has arrived and can be compared exactly.
    RunFor(0.2);
    EXPECT_EQ(image->tintColor(), colors.highlighted);
    Down({150, 150});
    Frames(1);  // mid-fade: between the two
    EXPECT_LT(image->tintColor().r, 0.9f);
    EXPECT_GT(image->tintColor().r, 0.5f);
    RunFor(0.2);
    EXPECT_EQ(image->tintColor(), colors.pressed);
    Up({150, 150});
    b->SetInteractable(false);
    RunFor(0.2);
    EXPECT_EQ(image->tintColor(), colors.disabled);
    // The tint is kept apart from the graphic's own colour and multiplied in for drawing: alpha 1
    // * 0.5 = 0.5, while red, green and blue are multiplied by 1.
    EXPECT_EQ(image->color(), (Color{0.5f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(image->drawColor(), (Color{0.5f, 0.5f, 1.0f, 0.5f}));
}

TEST_F(EventSystemTest, ClickCallbacksMayDestroyTheirButtonOrTheWholeScreen) {
    GameObject* screen = Box("screen", {0, 0, 400, 800});
    GameObject* replacement = nullptr;
    Button* close = MakeButton("close", {100, 100, 100, 100}, clicks, &screen->transform());
    // Runs after the listener that MakeButton added and destroys the screen its own button sits
    // on. The remaining listener must still be called, so the button has to survive until the
    // click is fully delivered.
    close->onClick().AddListener([&] {
        Destroy(screen);
        // A new screen at once, with a button at the same place: it must not get this click.
        replacement = Box("next screen", {0, 0, 400, 800});
        // This button appears under the pointer while the click is still being handled. "next"
        // must be absent from the list until a second click is made.
        MakeButton("next", {100, 100, 100, 100}, clicks, &replacement->transform());
    });
    close->onClick().AddListener([&] { clicks.emplace_back("second listener"); });
    Click({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"close", "second listener"}));
    Frames(2);
    Click({150, 150});
    EXPECT_EQ(clicks.back(), "next");
}

TEST_F(EventSystemTest, AListenerThatThrowsIsLoggedAndTheNextStillRuns) {
    Button* b = MakeButton("button", {100, 100, 100, 100}, clicks);
    int removedCalls = 0;
    // Declared ahead of the listeners because the first one captures it by reference. It gets its
    // real value below, before any click happens.
    UIEvent<>::Id removed = 0;
    b->onClick().AddListener([&] {
        b->onClick().RemoveListener(removed);  // removing a later listener mid-call: it is not called
        throw std::runtime_error("boom");
    });
    // Stands after the listener that removes it, so the removal takes place while the list is
    // being walked and before its turn comes.
    removed = b->onClick().AddListener([&] { ++removedCalls; });
    b->onClick().AddListener([&] { clicks.emplace_back("after"); });
    Click({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"button", "after"}));
    EXPECT_EQ(removedCalls, 0);
    bool logged = false;
    for (const auto& e : log) logged = logged || e.message.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(EventSystemTest, AMaskedOutPartTakesNoClicksAndIsNotOverTheUi) {
    GameObject* view = Box("view", {100, 100, 100, 100});
    // The view would otherwise take hits itself and count as UI under the pointer. Now only the
    // button can answer.
    Get<Image>(view).SetRaycastTarget(false);
    view->AddComponent<RectMask2D>();
    // The button spans x from 100 to 300 and the mask ends at 200, so 150 is a visible part and
    // 250 a cut-off one.
    MakeButton("inside", {100, 100, 200, 100}, clicks, &view->transform());  // half sticks out
    Click({150, 150});
    Click({250, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"inside"}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI({150, 150}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({250, 150}));
    EXPECT_FALSE(Input::IsPointerOverUi({250, 150}));
}

TEST_F(EventSystemTest, APutAwayPartIsNeitherHitNorDrawnAndComesBackWhole) {
    RenderSystem render(engine, CreateRenderBackend({.kind = RenderBackendKind::Offscreen}));
    MakeButton("below", {100, 100, 200, 200}, clicks);
    GameObject* panel = Box("panel", {100, 100, 200, 200});
    MakeButton("inside", {150, 150, 50, 50}, clicks, &panel->transform());
    Frames(1);
    // Taken with everything showing, so the check below depends only on the difference of two.
    const int quads = render.quadsLastFrame();
    Click({160, 160});
    panel->transform().SetUICulled(true);
    Frames(1);
    EXPECT_EQ(render.quadsLastFrame(), quads - 2);  // the panel and its button
    Click({160, 160});                              // falls through to what lies beneath
    panel->transform().SetUICulled(false);
    Click({160, 160});
    EXPECT_EQ(clicks, (std::vector<std::string>{"inside", "below", "inside"}));
}

TEST_F(EventSystemTest, DeactivatingAPressedButtonMidPressClearsItsState) {
    Button* b = MakeButton("button", {100, 100, 100, 100}, clicks);
    Down({150, 150});
    // The button goes inactive between press and release, so it never sees the release that would
    // normally end its pressed state.
    b->gameObject().SetActive(false);
    Up({150, 150});
    b->gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(clicks.empty());
    // Only Pressed is ruled out. The mouse still rests over the button, and the test leaves open
    // which other state that gives.
    EXPECT_NE(b->state(), Selectable::State::Pressed);
}

// --- slider ----------------------------------------------------------------------------------

class SliderTest : public UiTest {
protected:
    // The track runs from x 100 to 300, so a value between 0 and 1 matches the point 100 + 200 *
    // value. The handle sits in an area of the same width and pivots on its centre, so its centre
    // marks the value.
    SliderTest() {
        GameObject* root = Box("slider", {100, 100, 200, 20});
        slider = root->AddComponent<Slider>();
        GameObject* area = Box("handle area", {100, 100, 200, 20}, &root->transform(), false);
        GameObject* handle = Box("handle", {100, 100, 20, 20}, &area->transform());
        RectTransform& h = RectOf(handle);
        h.SetPivot({0.5f, 0.5f});
        h.SetAnchoredPosition({0, 10, 0});
        slider->SetHandleRect(&h);
        GameObject* fill = Box("fill", {100, 100, 200, 20}, &root->transform());
        RectTransform& f = RectOf(fill);
        // The fill has no width of its own, so what the tests measure is the part of the track
        // given by the value: 50 of 200 at a value of 0.25.
        f.SetSizeDelta({0, 20});
        f.SetAnchoredPosition({0, 0, 0});
        slider->SetFillRect(&f);
        slider->onValueChanged().AddListener([this](float v) { values.push_back(v); });
        // Lets the layout settle before a test reads or presses anything.
        Frames(1);
    }
    float HandleCentreX() { return slider->handleRect()->worldRect().center().x; }
    Slider* slider = nullptr;
    // Each value the slider reported, in order.
    std::vector<float> values;
};

TEST_F(SliderTest, APressOnTheTrackJumpsThereAndADragFollows) {
    // (150 - 100) / 200 = 0.25, with the handle's centre moving right under the pointer.
    Click({150, 110});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(HandleCentreX(), 150.0f, 1e-3f);
    EXPECT_NEAR(slider->fillRect()->worldRect().width, 50.0f, 1e-3f);
    // Starts on the handle where the click left it and ends at (250 - 100) / 200 = 0.75.
    DragMouse({150, 110}, {250, 110});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    DragMouse({250, 110}, {390, 300});  // beyond the end, and off the slider: held to the end
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 0.25f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_NE(values[i], values[i - 1]);  // only changes are told
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotMakeItJump) {
    slider->SetValue(0.5f);
    Down({205, 110});  // 5 right of the handle's centre at 200
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The grab offset of 5 is kept: the pointer at 225 puts the centre at 220, and (220 - 100) /
    // 200 = 0.6.
    Move({225, 110});
    Up({225, 110});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

TEST_F(SliderTest, RangeWholeNumbersAndDirection) {
    slider->SetRange(0.0f, 10.0f);
    slider->SetWholeNumbers(true);
    // 0.315 * 10 = 3.15, rounded to 3.
    Click({163, 110});  // 31.5 % of the way
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Measured from the right end: (300 - 150) / 200 = 0.75, times 10 is 7.5, which rounds up to
    // 8.
    Click({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);  // 75 % from the right end, rounded
    // Values set from code are held to the range as well, here to its lower end.
    slider->SetValue(-5.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetInteractable(false);
    // Near the right end, where an enabled slider would leave 0. A disabled one ignores the press.
    Click({290, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

TEST_F(EventSystemTest, AToggleFlipsOnClickAndTellsOnlyRealChanges) {
    GameObject* g = Box("toggle", {100, 100, 50, 50});
    auto* toggle = g->AddComponent<Toggle>();
    GameObject* check = Box("check", {110, 110, 30, 30}, &g->transform());
    toggle->SetGraphic(&Get<Image>(check));
    std::vector<bool> told;
    toggle->onValueChanged().AddListener([&told](bool on) { told.push_back(on); });
    // The toggle starts off, and handing it the graphic hides the check mark at once, with no
    // frame or change needed.
    EXPECT_FALSE(Get<Image>(check).enabled());
    Click({125, 125});  // on the check mark: it belongs to the toggle
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(Get<Image>(check).enabled());
    // Already on, so this is no change and nothing is reported. The next call is a real change,
    // but a silent one that still updates the check mark.
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(Get<Image>(check).enabled());
    Click({105, 105});
    // One entry for each click, both times turning on. The two calls from code in between added
    // none.
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace bs::test
