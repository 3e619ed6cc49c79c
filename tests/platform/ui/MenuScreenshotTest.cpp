/*
 * Builds a whole options menu, renders it offscreen and tests single pixels to show that widget
 * states reach the picture. Small helpers create rectangles, labels and rows, and a vertical group
 * stacks the rows in a panel. Frames are run between the steps because scrolling, editing and
 * hovering depend on layout and input from earlier frames. Red values are then compared at points
 * computed from the widgets' rectangles, and the picture is saved.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include "support/EngineFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bs::test {
namespace {

// A small options menu drawn by the software renderer: the widgets' looks on real pixels, and a
// picture (build/ui_menu.png) to look at.
class MenuScreenshotTest : public EngineTest {
protected:
    MenuScreenshotTest() {
        RenderBackendDef def;
        def.kind = RenderBackendKind::Offscreen;
        def.width = 360;
        def.height = 480;
        render = std::make_unique<RenderSystem>(engine, CreateRenderBackend(def));
    }
    GameObject* Ui(const char* name, Transform& parent) { return scene().CreateObject<RectTransform>(name, &parent); }
    // The cast holds only for objects created with a RectTransform, as Ui and the canvas are.
    static RectTransform& R(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }
    // Stretches the text over its parent, 16 units narrower. It ignores the pointer so that the
    // button or field beneath still gets it.
    TextLabel* Label(Transform& parent, const char* text, float size) {
        GameObject* g = Ui("Label", parent);
        R(g).SetAnchorMin({0, 0});
        R(g).SetAnchorMax({1, 1});
        R(g).SetSizeDelta({-16, 0});
        auto* l = g->AddComponent<TextLabel>(text, size);
        l->SetAlignment(TextLabel::Alignment::Left);
        l->SetRaycastTarget(false);
        return l;
    }
    // Pixels are stored row by row from the top, four bytes each with red first: at width 360, x
    // 10 and y 2 give byte (720 + 10) * 4 = 2920. A failed read, or a point past the right or
    // bottom edge, gives 0. Coordinates must not be negative.
    std::uint8_t RedAt(int x, int yFromTop) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!render->backend().ReadPixels(rgba, w, h) || x >= w || yFromTop >= h) return 0;
        return rgba[static_cast<std::size_t>((yFromTop * w + x) * 4)];
    }
    // As a member of the derived class it is destroyed before anything the base fixture holds.
    std::unique_ptr<RenderSystem> render;
};

TEST_F(MenuScreenshotTest, AnOptionsMenuDrawsItsWidgetsAndTheirStates) {
    GameObject* canvas = scene().CreateObject<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = Ui("Panel", canvas->transform());
    R(panel).SetSizeDelta({320, 440});
    panel->AddComponent<Image>()->SetColor({0.12f, 0.12f, 0.18f, 1});
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->padding = {12, 12, 12, 12};
    column->spacing = 10;
    // Rows keep their own heights: 342 in all, plus five gaps of 10 and 24 of padding, makes 416
    // of the panel's 440.
    column->childForceExpandHeight = false;
    auto row = [&](const char* name, float height) {
        GameObject* g = Ui(name, panel->transform());
        g->AddComponent<LayoutElement>()->preferredHeight = height;
        return g;
    };
    Label(row("Title", 40)->transform(), "<b>Options</b>", 30);
    std::vector<Button*> buttons;
    for (const char* text : {"Resume", "Restart"}) {
        GameObject* b = row(text, 44);
        b->AddComponent<Image>()->SetColor({0.3f, 0.45f, 0.9f, 1});
        buttons.push_back(b->AddComponent<Button>());
        Label(b->transform(), text, 22);
    }
    ColorBlock colors;
    colors.highlighted = {0.7f, 0.7f, 0.7f, 1};
    // No fade, so a state's colour appears at once and the pixel checks need not wait for it.
    colors.fadeDuration = 0;
    buttons[0]->SetColors(colors);
    buttons[1]->SetColors(colors);
    GameObject* s = row("Music", 24);
    s->AddComponent<Image>()->SetColor({0.35f, 0.35f, 0.35f, 1});
    auto* slider = s->AddComponent<Slider>();
    GameObject* fill = Ui("Fill", s->transform());
    fill->AddComponent<Image>()->SetColor({0.95f, 0.75f, 0.25f, 1});
    // Anchored to the left edge at full height with no width of its own; the slider widens it to
    // match the value.
    R(fill).SetAnchorMin({0, 0});
    R(fill).SetAnchorMax({0, 1});
    R(fill).SetSizeDelta({0, 0});
    slider->SetFillRect(&R(fill));
    slider->SetValue(0.6f);
    GameObject* field = row("Age", 40);
    field->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    auto* input = field->AddComponent<InputField>();
    // Set before any text goes in, so the "a" in "19a84" is dropped and 1984 remains.
    input->SetContentType(InputField::ContentType::Digits);
    auto marker = [&](const char* name, Color c, Vector2 size) {
        GameObject* g = Ui(name, field->transform());
        R(g).SetSizeDelta(size);
        auto* image = g->AddComponent<Image>();
        image->SetColor(c);
        image->SetRaycastTarget(false);
        return image;
    };
    // Highlight, text and caret are created in that order, so the highlight can lie behind the
    // characters and the caret in front.
    input->SetSelectionHighlight(marker("Selection", {0.55f, 0.7f, 1.0f, 1}, {0, 0}));
    TextLabel* typed = Label(field->transform(), "", 22);
    typed->SetColor({0.1f, 0.1f, 0.1f, 1});
    input->SetTextComponent(typed);
    input->SetText("19a84");
    input->SetCaret(marker("Caret", {0.1f, 0.1f, 0.1f, 1}, {2, 26}));
    // A masked list of ten rows, scrolled part way.
    GameObject* view = row("List", 150);
    view->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.25f, 1});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Ui("Content", view->transform());
    // Pinned to the top edge of the view with its pivot there, so the content grows downwards when
    // the fitter sets its height.
    R(content).SetAnchorMin({0, 1});
    R(content).SetAnchorMax({1, 1});
    R(content).SetPivot({0.5f, 1});
    R(content).SetSizeDelta({0, 0});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 4;
    list->childForceExpandHeight = false;
    auto* fit = content->AddComponent<ContentSizeFitter>();
    // Ten rows of 30 and nine gaps of 4 give 336, against a view of 150.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
        GameObject* item = Ui("Item", content->transform());
        item->AddComponent<LayoutElement>()->preferredHeight = 30;
        item->AddComponent<Image>()->SetColor(i % 2 == 0 ? Color{0.3f, 0.3f, 0.4f, 1} : Color{0.25f, 0.25f, 0.33f, 1});
        Label(item->transform(), ("Level " + std::to_string(i + 1)).c_str(), 18);
    }
    scroll->SetContent(&R(content));
    // The content has no height until layout has run, so scrolling has to wait for this frame.
    // Halfway then means 93 of the 186 units that overflow.
    engine.Frame(1.0f / 60.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);

    // The age box being edited, its last two digits selected.
    input->ActivateInputField();
    engine.Frame(1.0f / 60.0f);
    // Puts the caret after "19" with nothing selected; Shift and End then stretch the selection to
    // the end, over "84".
    input->SetCaretPosition(2);
    Input::InjectKey(KeyCode::LeftShift, true);
    Input::InjectKey(KeyCode::End, true);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(input->selectionAnchor(), 2);
    EXPECT_EQ(input->caretPosition(), 4);

    // The mouse over the second button: it shows its highlight.
    const Rect second = R(&buttons[1]->gameObject()).worldRect();
    Input::InjectMouseMove(second.center());
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    const Rect first = R(&buttons[0]->gameObject()).worldRect();
    // Four units in from the left edge is button background, clear of the inset label, so no
    // letter affects the reading.
    const int x = static_cast<int>(first.x) + 4;
    // Rectangles measure y from the bottom and pixels from the top, hence the subtraction from the
    // picture's height.
    const int y0 = 480 - static_cast<int>(first.center().y);
    const int y1 = 480 - static_cast<int>(second.center().y);
    // Out of 255 that is about 77 against 54, so a margin of 10 leaves room for rounding.
    EXPECT_GT(RedAt(x, y0), RedAt(x, y1) + 10);  // 0.3 red against 0.3 × 0.7
    EXPECT_EQ(input->text(), "1984");
    const Rect track = R(s).worldRect();
    const int ty = 480 - static_cast<int>(track.center().y);
    // The fill's red is about 242 and the bare track's about 89. Samples at 0.5 and 0.7 fall on
    // either side of the fill's end, and the limits 200 and 120 lie well between the two colours.
    EXPECT_GT(RedAt(static_cast<int>(track.x + track.width * 0.5f), ty), 200);  // filled to 0.6
    EXPECT_LT(RedAt(static_cast<int>(track.x + track.width * 0.7f), ty), 120);
    std::string error;
    EXPECT_TRUE(render->backend().SaveScreenshot(std::string(BLADESPIRE_BINARY_DIR) + "/ui_menu.png", &error)) << error;
}

}  // namespace
}  // namespace bs::test
