#pragma once

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include "support/EngineFixture.h"

#include <stdexcept>

namespace bs::test {

/// A 400 x 800 screen with one canvas at one pixel per unit, boxes placed by their screen
/// rectangle (x, y from the bottom-left), and a pointer driven through the real input queue.
class UiTest : public EngineTest {
protected:
    UiTest() {
        Screen::SetFallback(400, 800);
        canvasObject = scene().CreateObject<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        EventSystem::Get().SetDragThreshold(10.0f);
        Frames(1);
    }
    ~UiTest() override { Screen::SetFallback(540, 960); }

    static RectTransform& RectOf(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }
    template <class T>
    static T& Get(GameObject* g) {
        T* t = g->GetComponent<T>();
        if (t == nullptr) throw std::logic_error("the object lacks the component");
        return *t;
    }

    /// An object under `parent` (the canvas by default) covering a screen rectangle, with an image
    /// unless told otherwise. Placed from the canvas's bottom-left corner.
    GameObject* Box(const char* name, Rect r, Transform* parent = nullptr, bool image = true) {
        GameObject* g = scene().CreateObject<RectTransform>(name, parent != nullptr ? parent : &canvasObject->transform());
        RectTransform& rt = RectOf(g);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        const Rect pr = rt.parentRect()->worldRect();
        rt.SetAnchoredPosition({r.x - pr.x, r.y - pr.y, 0});
        if (image) g->AddComponent<Image>();
        return g;
    }

    void Move(Vector2 at) {
        Input::InjectMouseMove(at);
        Frames(1);
    }
    void Down(Vector2 at) {
        Input::InjectMouseButton(0, true, at);
        Frames(1);
    }
    void Up(Vector2 at) {
        Input::InjectMouseButton(0, false, at);
        Frames(1);
    }
    void Click(Vector2 at) {
        Down(at);
        Up(at);
    }
    /// Press at `from`, move in `steps` frames to `to`, release there.
    void DragMouse(Vector2 from, Vector2 to, int steps = 5) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Up(to);
    }
    void Key(KeyCode key) {
        Input::InjectKeyPress(key);
        Frames(2);
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace bs::test
