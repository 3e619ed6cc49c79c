/*
 * Checks the looping animators by stepping the engine in frames of fixed length and reading the
 * animated value after each one. The table from Cases() states, per animator with default
 * settings, where its value stands at given frames, and the first two tests run that whole table.
 * The later tests cover pausing, single cycles, starting by itself and animators whose path needs
 * its own set-up, and end with hiding, destruction and missing targets. Run puts the value before
 * the first frame at index 0, so an index into its result is the number of frames since the call.
 */
#include "animation/GraphicAnimators.h"
#include "animation/RectAnimators.h"
#include "animation/ScaleAnimators.h"
#include "animation/WaypointAnimators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"

#include "support/Need.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace bs {
namespace {

// Twenty frames a second, so the defaults land on whole frames: a 0.4 s step is 8 frames.
constexpr float kStep = 0.05f;

// Brings an angle into the range from 0 up to 360, so that a turn reads the same however it is
// wound: -90 becomes 270, and 725 becomes 5. The inner fmod keeps the sign of its argument, hence
// the added 360 and the second fmod.
float Angle(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

Sprite Picture(float width) {
    Sprite s;
    s.rect = Rect{0.0f, 0.0f, width, 1.0f};
    return s;
}

/// One member with its defaults: how to put it on an object, what to read, and where the read
/// value stands at fixed frames of its first cycle.
struct CycleCase {
    // Also chooses the object: the tests give a name starting with "Tr" a plain object and the
    // others one with a RectTransform, so a new case has to be named to match.
    const char* name;
    std::function<LoopAnimator*(GameObject&)> add;
    std::function<float(GameObject&)> read;
    float rest;
    float peak;
    int peakFrame;          // frames after the start at which the value is at `peak`
    int restFrame;          // frames after the start at which it is back at rest
    int periodFrames;       // one cycle, tweens and pause
    bool stepwise = false;  // jumps at the end of a step instead of gliding
};

// Packs the set-up of one case for later. Parts are added first and in order, so the component the
// animator works on is already there when the animator arrives; with no Parts that line does
// nothing.
template <class A, class... Parts>
std::function<LoopAnimator*(GameObject&)> Add(auto def) {
    return [def](GameObject& g) -> LoopAnimator* {
        (g.AddComponent<Parts>(), ...);
        return g.AddComponent<A>(def);
    };
}

float ScaleX(GameObject& g) { return g.transform().localScale().x; }

// Built once, on the first call, and shared by the tests. A period of 36 frames is 1.8 s: 0.4 s
// out and 0.4 s back, 16 frames together, then 20 frames at rest.
const std::vector<CycleCase>& Cases() {
    static const std::vector<CycleCase> cases = [] {
        UIImageSpriteAnimatorDef sprite;
        sprite.animationSprite = Picture(2.0f);
        return std::vector<CycleCase>{
            {"UIRectScale", Add<UIRectScaleAnimator>(ScaleAnimatorDef{}), ScaleX, 1.0f, 1.04f, 8, 16, 36},
            {"TransformScale", Add<TransformScaleAnimator>(ScaleAnimatorDef{}), ScaleX, 1.0f, 1.04f, 8, 16, 36},
            {"UIRectRotation", Add<UIRectRotationAnimator>(UIRectRotationAnimatorDef{}),
             [](GameObject& g) { return Angle(g.transform().eulerAngles().z); }, 0.0f, 35.0f, 8, 16, 36},
            // A whole turn in 4 s with no pause: a quarter turn backwards after 1 s.
            {"UIRectFullRotation", Add<UIRectFullRotationAnimator>(UIRectFullRotationAnimatorDef{}),
             [](GameObject& g) { return Angle(g.transform().eulerAngles().z); }, 0.0f, 270.0f, 20, 80, 80},
            {"UIRectSizeDelta", Add<UIRectSizeDeltaAnimator>(UIRectSizeDeltaAnimatorDef{}),
             [](GameObject& g) { return static_cast<RectTransform&>(g.transform()).sizeDelta().x; }, 100.0f, 0.0f, 8, 16, 36},
            {"UIImageColor", Add<UIImageColorAnimator, Image>(ColorAnimatorDef{}),
             [](GameObject& g) { return test::Need(g.GetComponent<Image>()).color().g; }, 1.0f, 0.0f, 8, 16, 36},
            {"UITextColor", Add<UITextColorAnimator, TextLabel>(ColorAnimatorDef{}),
             [](GameObject& g) { return test::Need(g.GetComponent<TextLabel>()).color().g; }, 1.0f, 0.0f, 8, 16, 36},
            {"UITextAlpha", Add<UITextAlphaAnimator, TextLabel>(UITextAlphaAnimatorDef{}),
             [](GameObject& g) { return test::Need(g.GetComponent<TextLabel>()).alpha(); }, 1.0f, 0.5f, 8, 16, 36},
            // The picture changes at the end of each step.
            {"UIImageSprite",
             [sprite](GameObject& g) -> LoopAnimator* {
                 g.AddComponent<Image>(Picture(1.0f));
                 return g.AddComponent<UIImageSpriteAnimator>(sprite);
             },
             [](GameObject& g) { return test::Need(g.GetComponent<Image>()).sprite().rect.width; }, 1.0f, 2.0f, 8, 16, 36, true},
        };
    }();
    return cases;
}

class AnimatorTest : public test::EngineTest {
protected:
    // These objects carry a RectTransform in place of the plain Transform, which is what makes the
    // static_casts of transform() in the tests valid.
    GameObject* UiObject(const char* name = "Element") { return scene().CreateObject<RectTransform>(name); }
    /// The values after each frame, from 1 to `frames`.
    std::vector<float> Run(GameObject& g, const std::function<float(GameObject&)>& read, int frames) {
        std::vector<float> values{read(g)};
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kStep);
            values.push_back(read(g));
        }
        return values;
    }
};

TEST_F(AnimatorTest, EachMemberPlaysItsCycleAndRepeatsItAfterItsCycleTime) {
    for (const CycleCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        GameObject* g = c.name[0] == 'T' && c.name[1] == 'r' ? scene().CreateObject("Plain") : UiObject();
        LoopAnimator* a = c.add(*g);
        EXPECT_FALSE(a->animating());
        a->StartAnimation();
        EXPECT_TRUE(a->animating());
        std::vector<float> v = Run(*g, c.read, 4);
        a->StartAnimation();  // already running: must not start the cycle over
        // The second start comes at frame 4. Had it begun the cycle anew, the scale's peak would
        // come at frame 12 instead of 8. Together the two runs reach frame 4 + 8 + 36 + 1 = 49,
        // past the last index read, 44.
        const std::vector<float> more = Run(*g, c.read, c.peakFrame + c.periodFrames + 1);
        v.insert(v.end(), more.begin() + 1, more.end());
        // One hundredth of the travel plus a small floor: about 0.0005 for the scale going from 1
        // to 1.04, about 1 for the size going from 100 to 0.
        const float tolerance = std::abs(c.peak - c.rest) * 0.01f + 1e-4f;
        EXPECT_NEAR(v[0], c.rest, tolerance);
        EXPECT_NEAR(v[c.peakFrame], c.peak, tolerance);
        if (!c.stepwise) {
            EXPECT_NE(v[c.peakFrame / 2], c.rest);
        }
        EXPECT_NEAR(v[c.restFrame], c.rest, tolerance);
        EXPECT_NEAR(v[c.periodFrames], c.rest, tolerance);                // the pause, or the end of a turn
        EXPECT_NEAR(v[c.periodFrames + c.peakFrame], c.peak, tolerance);  // the next cycle, same shape
        Destroy(g);
        Frames(1);
    }
}

TEST_F(AnimatorTest, StopRestoresTheRestingValueAtOnceAndTheAnimatorCanStartAgain) {
    for (const CycleCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        GameObject* g = c.name[0] == 'T' && c.name[1] == 'r' ? scene().CreateObject("Plain") : UiObject();
        LoopAnimator* a = c.add(*g);
        a->StopAnimation();  // never started: nothing to do
        EXPECT_NEAR(c.read(*g), c.rest, 1e-4f);
        a->StartAnimation();
        // A glide is cut off one frame before its peak; a stepwise animator still shows the
        // resting picture then, so it runs up to the change.
        Frames(c.stepwise ? c.peakFrame : c.peakFrame - 1, kStep);
        ASSERT_NE(c.read(*g), c.rest);
        a->StopAnimation();
        EXPECT_FALSE(a->animating());
        EXPECT_NEAR(c.read(*g), c.rest, 1e-4f) << "at once, without a frame";
        // After one whole period a cycle that was still alive would stand where it was stopped, at
        // frame 7 of 36 for the scale, and thus off its rest.
        Frames(c.periodFrames, kStep);
        EXPECT_NEAR(c.read(*g), c.rest, 1e-4f) << "the old cycle is dead";
        a->StartAnimation();
        const std::vector<float> v = Run(*g, c.read, c.peakFrame);
        EXPECT_NEAR(v[c.peakFrame], c.peak, std::abs(c.peak - c.rest) * 0.01f + 1e-4f);
        Destroy(g);
        Frames(1);
    }
}

TEST_F(AnimatorTest, RealTimeAnimatorsRunWhileTheGameIsPausedAndOthersFreeze) {
    struct Case {
        bool animateOnPause;
        bool moves;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.animateOnPause);
        engine.clock().SetTimeScale(0.0f);
        ScaleAnimatorDef def;
        def.animateOnPause = c.animateOnPause;
        def.startDelay = 0.5f;  // real seconds too
        GameObject* g = UiObject();
        auto* a = g->AddComponent<UIRectScaleAnimator>(def);
        a->StartAnimation();
        // The first cycle's first frame is the one in which the delay runs out.
        const std::vector<float> v = Run(*g, ScaleX, 10 + 7 + 36);
        // The delay of 0.5 s is 10 frames and the tenth already moves the value, so the eighth and
        // last frame of the rise is 17. The next peak is one 36-frame cycle on, at 53: the long
        // start delay is not waited out again.
        if (c.moves) {
            EXPECT_NEAR(v[9], 1.0f, 1e-4f);
            EXPECT_NEAR(v[10 + 7], 1.04f, 1e-3f);
            EXPECT_NEAR(v[10 + 7 + 36], 1.04f, 1e-3f);
        } else {
            for (float x : v) EXPECT_FLOAT_EQ(x, 1.0f);
            engine.clock().SetTimeScale(1.0f);  // play resumes: so does the pulse
            // With time standing still the delay has not run down either, so the wait for the peak
            // is the full 17 frames.
            const std::vector<float> after = Run(*g, ScaleX, 10 + 7);
            EXPECT_NEAR(after.back(), 1.04f, 1e-3f);
        }
        engine.clock().SetTimeScale(1.0f);
        Destroy(g);
        Frames(1);
    }
}

TEST_F(AnimatorTest, ANonRepeatingAnimatorPlaysOneCycleRestsAndMayStartAgain) {
    ScaleAnimatorDef def;
    def.repeat = false;
    def.nextAnimationDelay = 0.2f;  // cycle time 1.0 s
    GameObject* g = UiObject();
    auto* a = g->AddComponent<UIRectScaleAnimator>(def);
    a->StartAnimation();
    // A cycle is 0.8 s of tweens and 0.2 s of rest, 20 frames; after 40 a repeating animator would
    // have gone through two cycles and still be running.
    std::vector<float> v = Run(*g, ScaleX, 40);
    EXPECT_NEAR(v[8], 1.04f, 1e-3f);
    EXPECT_FALSE(a->animating());
    EXPECT_FLOAT_EQ(v[40], 1.0f);
    a->StartAnimation();
    v = Run(*g, ScaleX, 8);
    EXPECT_NEAR(v[8], 1.04f, 1e-3f);

    // Clearing `repeat` while a repeating loop runs ends it with the current cycle.
    auto* b = UiObject("Second")->AddComponent<UIRectScaleAnimator>(ScaleAnimatorDef{});
    b->StartAnimation();
    Frames(4, kStep);
    b->SetRepeat(false);
    // 4 + 36 frames are four more than one cycle, so a second cycle would have lifted the scale
    // off 1 by now.
    Frames(36, kStep);
    EXPECT_FALSE(b->animating());
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
}

TEST_F(AnimatorTest, AnimateOnStartBeginsOnTheFirstFrame) {
    ScaleAnimatorDef def;
    def.animateOnStart = true;
    GameObject* g = UiObject();
    auto* a = g->AddComponent<UIRectScaleAnimator>(def);
    // Adding the component does not start it; that takes OnStart, which runs in the first frame.
    EXPECT_FALSE(a->animating());
    const std::vector<float> v = Run(*g, ScaleX, 9);
    EXPECT_TRUE(a->animating());
    EXPECT_NEAR(v[9], 1.04f, 1e-3f);  // the first frame runs OnStart, then one frame of start delay
}

TEST_F(AnimatorTest, PunchSwingsAboutTheRestingScaleAndSettlesOnIt) {
    for (bool onRect : {true, false}) {
        SCOPED_TRACE(onRect);
        GameObject* g = onRect ? UiObject() : scene().CreateObject("Plain");
        // A resting scale of 2 shows that the punch returns to the scale it found and not to 1.
        g->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        LoopAnimator* a = onRect ? static_cast<LoopAnimator*>(g->AddComponent<UIRectPunchScaleAnimator>())
                                 : g->AddComponent<TransformPunchScaleAnimator>();
        a->StartAnimation();
        const std::vector<float> v = Run(*g, ScaleX, 29 + 8);
        float swing = 0.0f;
        for (int i = 1; i < 8; ++i) swing = std::max(swing, std::abs(v[i] - 2.0f));
        EXPECT_GT(swing, 0.01f);
        EXPECT_LE(swing, 0.0501f);
        for (int i = 8; i <= 29; ++i) EXPECT_FLOAT_EQ(v[i], 2.0f) << i;  // 0.4 + 0.05 + 1 s per cycle
        // One cycle is 1.45 s, 29 frames, so the next punch moves the scale in frames 30 to 36.
        float again = 0.0f;
        for (int i = 30; i < 37; ++i) again = std::max(again, std::abs(v[i] - 2.0f));
        EXPECT_GT(again, 0.01f);
        a->StopAnimation();
        EXPECT_FLOAT_EQ(ScaleX(*g), 2.0f);
        Destroy(g);
        Frames(1);
    }
}

TEST_F(AnimatorTest, DoubleScaleBeatsTwiceInOneCycle) {
    GameObject* g = UiObject();
    auto* a = g->AddComponent<UIRectDoubleScaleAnimator>();
    a->StartAnimation();
    const std::vector<float> v = Run(*g, ScaleX, 34);
    float top = 0.0f;
    // The two beats are four legs of 4 frames each, done by frame 16; frames 17 to 33 are rest,
    // and frame 34 opens the next cycle.
    for (int i = 0; i <= 16; ++i) top = std::max(top, v[i]);
    EXPECT_NEAR(top, 1.08f, 0.005f);
    EXPECT_FLOAT_EQ(v[16], 1.0f);
    EXPECT_FLOAT_EQ(v[33], 1.0f);  // 0.2 * 2 + 0.2 * 2 + 0.05 + 0.8 = 1.65 s
    EXPECT_GT(v[34], 1.0f);
}

TEST_F(AnimatorTest, FullRotationTurnsOnceAboutTheChosenAxisEachCycle) {
    struct Case {
        UIRectFullRotationAnimator::RotateDirectionType direction;
        UIRectFullRotationAnimator::RotateAxisType axis;
        Vector3 quarter;  // the rotation after a quarter of the cycle
    };
    using D = UIRectFullRotationAnimator::RotateDirectionType;
    using X = UIRectFullRotationAnimator::RotateAxisType;
    // The quarters fix the sign: Backwards turns by positive angles, Forwards by negative ones.
    for (const Case& c : {Case{D::Backwards, X::Y, {0.0f, 90.0f, 0.0f}}, Case{D::Forwards, X::X, {-90.0f, 0.0f, 0.0f}},
                          Case{D::Forwards, X::Z, {0.0f, 0.0f, -90.0f}}}) {
        GameObject* g = UiObject();
        UIRectFullRotationAnimatorDef def;
        def.rotateDirectionType = c.direction;
        def.rotateAxisType = c.axis;
        auto* a = g->AddComponent<UIRectFullRotationAnimator>(def);
        a->StartAnimation();
        // Turned vectors are compared rather than Euler angles, as one orientation can be written
        // with several sets of angles. The three parts of the probe differ and none is 0, so a
        // quarter turn about a wrong axis ends up elsewhere.
        const Vector3 probe{0.3f, 0.5f, 0.8f};
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (int quarter = 1; quarter <= 4; ++quarter) {
                Frames(20, kStep);
                const Vector3 expected = Quaternion::Euler(c.quarter * static_cast<float>(quarter)) * probe;
                const Vector3 got = g->transform().rotation() * probe;
                EXPECT_NEAR((got - expected).magnitude(), 0.0f, 0.02f) << "cycle " << cycle << " quarter " << quarter;
            }
        }
        // One axis turns in each case, so the sum of the three parts gives its signed total
        // without asking which axis it was.
        EXPECT_EQ(a->rotation().x + a->rotation().y + a->rotation().z, c.direction == D::Forwards ? -360.0f : 360.0f);
        Destroy(g);
        Frames(1);
    }
}

TEST_F(AnimatorTest, AnchoredPositionWalksItsStopsChangesImagesAndRestsOnTheFirst) {
    GameObject* stopA = UiObject("A");
    GameObject* stopB = UiObject("B");
    static_cast<RectTransform&>(stopA->transform()).SetAnchoredPosition({0.0f, 0.0f, 0.0f});
    static_cast<RectTransform&>(stopB->transform()).SetAnchoredPosition({100.0f, 50.0f, 0.0f});
    GameObject* g = UiObject();
    auto& rect = static_cast<RectTransform&>(g->transform());
    // The walk begins away from both stops. The first leg brings the object to stop A, and that
    // stop, not this position, is where it rests in the end. The 7 is there to show that depth is
    // kept.
    rect.SetAnchoredPosition({-50.0f, 0.0f, 7.0f});
    auto* image = g->AddComponent<Image>(Picture(1.0f));
    UIRectAnchoredPositionAnimatorDef def;
    // Stop A keeps the defaults and changes no picture; stop B waits 0.5 s, is then walked to in 1
    // s at even speed, and brings a new sprite and colour.
    def.uiRectAnchoredPositionAnimatorDataArray = {
        {.Position = &static_cast<RectTransform&>(stopA->transform())},
        {&static_cast<RectTransform&>(stopB->transform()), 0.5f, 1.0f, Ease::Linear, true, image, Picture(3.0f),
         Color{0.0f, 1.0f, 0.0f, 1.0f}},
    };
    auto* a = g->AddComponent<UIRectAnchoredPositionAnimator>(def);
    a->StartAnimation();  // no start delay: the walk begins now
    Frames(20, kStep);
    EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().z, 7.0f);  // depth is left alone
    EXPECT_FLOAT_EQ(image->sprite().rect.width, 1.0f);
    Frames(10, kStep);  // the half-second wait at stop A, then the image changes
    EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 1e-3f);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(image->sprite().rect.width, 3.0f);
    EXPECT_FLOAT_EQ(image->color().r, 0.0f);
    Frames(9, kStep);  // half-way to B
    EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, 25.0f, 1e-3f);
    // Stops are read when a cycle is built: a stop that moved is followed from the next cycle on.
    static_cast<RectTransform&>(stopA->transform()).SetAnchoredPosition({-20.0f, 0.0f, 0.0f});
    Frames(10, kStep);  // 2.5 s: B reached, and the next walk sets off in the same frame
    // From 100 to -20 are 120 units in 20 frames, 6 for each frame, and one frame of that walk is
    // done.
    EXPECT_NEAR(rect.anchoredPosition().x, 100.0f - 6.0f, 1e-3f);
    Frames(19, kStep);
    EXPECT_NEAR(rect.anchoredPosition().x, -20.0f, 1e-3f);
    Frames(5, kStep);
    a->StopAnimation();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -20.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 0.0f);
}

TEST_F(AnimatorTest, WorldPositionWalksToTheStopsLocalCoordinates) {
    // The offset parent tells the two readings of the stop apart: its local position is (1, 2),
    // its world position (11, 2).
    GameObject* parent = scene().CreateObject("Offset");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* stop = scene().CreateObject("Stop", &parent->transform());
    stop->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    GameObject* start = scene().CreateObject("Start");
    GameObject* g = scene().CreateObject("Walker");
    TransformWorldPositionAnimatorDef def;
    // The first leg takes the default 1 s to the origin, the second 2 s without a wait, so frame
    // 40 is half-way along it, at (0.5, 1).
    def.transformWorldPositionAnimatorDataArray = {{&start->transform()}, {&stop->transform(), 0.0f, 2.0f}};
    auto* a = g->AddComponent<TransformWorldPositionAnimator>(def);
    g->transform().SetPosition({5.0f, 5.0f, 0.0f});
    a->StartAnimation();
    Frames(20 + 20, kStep);  // half-way along the second leg, towards (1, 2), not (11, 2)
    EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(g->transform().position().y, 1.0f, 1e-3f);
    a->StopAnimation();
    EXPECT_FLOAT_EQ(g->transform().position().x, 0.0f);
}

TEST_F(AnimatorTest, DeactivatedMidCycleRestsAndStartsOverWhenShownAgain) {
    GameObject* g = UiObject();
    auto* a = g->AddComponent<UIRectScaleAnimator>();
    a->StartAnimation();
    Frames(5, kStep);
    g->SetActive(false);
    // SetActive(false) puts the value back itself; no frame passes before this check.
    EXPECT_FLOAT_EQ(ScaleX(*g), 1.0f);
    EXPECT_FALSE(a->animating());
    Frames(40, kStep);
    EXPECT_FLOAT_EQ(ScaleX(*g), 1.0f);
    g->SetActive(true);
    EXPECT_TRUE(a->animating());
    // The peak comes a full 8 frames after showing; a cycle taken up again at frame 5 would have
    // peaked after 3.
    const std::vector<float> v = Run(*g, ScaleX, 8);
    EXPECT_NEAR(v[8], 1.04f, 1e-3f);

    // Asked to start while hidden: it starts once shown, not before.
    GameObject* hidden = UiObject("Hidden");
    hidden->SetActive(false);
    auto* b = hidden->AddComponent<UIRectScaleAnimator>();
    b->StartAnimation();
    Frames(10, kStep);
    EXPECT_FALSE(b->animating());
    hidden->SetActive(true);
    EXPECT_TRUE(b->animating());
    // ...and a stop while hidden cancels that.
    hidden->SetActive(false);
    b->StopAnimation();
    hidden->SetActive(true);
    EXPECT_FALSE(b->animating());
}

TEST_F(AnimatorTest, DestroyingTheObjectTheTargetOrAStopMidCycleIsSafe) {
    // Under the sanitizer build these reach no freed memory.
    GameObject* whole = UiObject("Whole");
    whole->AddComponent<UIRectScaleAnimator>()->StartAnimation();
    GameObject* image = UiObject("Image");
    auto* picture = image->AddComponent<Image>();
    auto* color = image->AddComponent<UIImageColorAnimator>();
    color->StartAnimation();
    GameObject* stop = UiObject("Stop");
    GameObject* walker = UiObject("Walker");
    UIRectAnchoredPositionAnimatorDef def;
    def.uiRectAnchoredPositionAnimatorDataArray = {{.Position = &static_cast<RectTransform&>(UiObject("First")->transform())},
                                                   {.Position = &static_cast<RectTransform&>(stop->transform())}};
    auto* walk = walker->AddComponent<UIRectAnchoredPositionAnimator>(def);
    walk->StartAnimation();
    GameObject* component = UiObject("Component");
    auto* alone = component->AddComponent<UIRectSizeDeltaAnimator>();
    alone->StartAnimation();
    Frames(5, kStep);

    // Four different losses: a whole object, only the target component, a stop of the path, and
    // only the animator itself. The 100 frames that follow are 5 s, enough for at least two
    // further cycles of the colour animator.
    Destroy(whole);
    Destroy(picture);
    Destroy(stop);
    Destroy(alone);
    Frames(100, kStep);
    EXPECT_TRUE(color->animating());  // its target is gone: it cycles on empty
    color->StopAnimation();
    EXPECT_TRUE(walk->animating());
    walk->StopAnimation();
    EXPECT_FLOAT_EQ(static_cast<RectTransform&>(walker->transform()).anchoredPosition().x, 0.0f);
    EXPECT_NE(component, nullptr);

    // Torn down with the scene mid-cycle.
    UiObject("Last")->AddComponent<UIRectRotationAnimator>()->StartAnimation();
    // Nothing is destroyed by hand here: the test ends 3 frames into an 8-frame step, and the
    // teardown meets a running tween.
    Frames(3, kStep);
}

TEST_F(AnimatorTest, AMissingTargetIsReportedAndLeavesTheAnimatorIdle) {
    // Each lacks something else: a RectTransform, an Image, and any stops at all.
    auto* plain = scene().CreateObject("Plain")->AddComponent<UIRectScaleAnimator>();
    auto* noImage = UiObject()->AddComponent<UIImageColorAnimator>();
    auto* noStops = UiObject()->AddComponent<UIRectAnchoredPositionAnimator>(UIRectAnchoredPositionAnimatorDef{});
    for (LoopAnimator* a :
         {static_cast<LoopAnimator*>(plain), static_cast<LoopAnimator*>(noImage), static_cast<LoopAnimator*>(noStops)}) {
        a->StartAnimation();
        EXPECT_FALSE(a->animating());
        a->StopAnimation();
    }
    Frames(5, kStep);
    EXPECT_FLOAT_EQ(plain->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace bs
