/*
 * Builds the shared widgets from nested rects, images and labels, and runs two timed jobs for the
 * screens that use them. In a button or slider the outer object is made the touch target, and the
 * parts inside it draw the control. ContentWhileShown and CountCoinLabel both kill their earlier
 * timer before anything else, so a quick show, hide or balance change is not overridden by a stale
 * one. Both timers run in real time, so a time scale of 0 does not hold them up.
 */
#include "ui/menus/UIProgressLayout.h"

#include "platform/app/Culture.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "progress/SaveGameController.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIButtonRipple.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScreen.h"

#include <cmath>

namespace bs::UIProgressLayout {

Transform* MakePanel(Scene& scene, UIScreen& screen, const ScreenDef& screenDef, const UIDef& def, Vector2 frameSize) {
    MakeScreenPanel(scene, screen, screenDef, def, frameSize);
    // The inside of the frame is found through the title, as its parent; a panel without a title
    // gives the screen's own transform instead.
    return screen.Title() != nullptr ? screen.Title()->transform().parent() : &screen.transform();
}

UIAction* MakeTextButton(Scene& scene, Transform* parent, const TextButtonDef& def, const std::string& text,
                         std::function<void()> action) {
    Image* inner = MakeFrame(scene, parent, def.frame);
    // MakeFrame hands back the inner image. Its parent is the outer edge, and that carries the
    // click, so the border reacts as well as the middle.
    GameObject& control = inner->transform().parent()->gameObject();
    if (auto* edge = control.GetComponent<Image>()) edge->SetRaycastTarget(true);
    TextLabel* label = MakeUILabel(scene, &inner->transform(),
                                   {{"Label", &RectExtension::SetStretchStretchAnchor, {}, {}}, def.fontSize});
    label->SetText(text);
    label->SetColor(kGold);
    UIAction* pressed = AttachUIAction(control, std::move(action));
    AddTouchRipple(scene, control, inner->transform());
    return pressed;
}

Slider* MakeSlider(Scene& scene, Transform* parent, const SliderDef& def) {
    GameObject* g = MakeUIRect(scene, parent, def.rect);
    Image* hit = g->AddComponent<Image>();
    // Alpha 0 keeps the block invisible while it still takes touches over the whole rect, 80 high
    // by default against a track of 28.
    hit->SetColor({0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    auto* slider = g->AddComponent<Slider>();
    Image* track = MakeColourBlock(scene, &g->transform(),
                                   {"Track", &RectExtension::SetMiddleStretchAnchor, {0.0f, def.trackHeight}, {}}, kTrack);
    Image* fill = MakeColourBlock(scene, &track->transform(), {"Fill", &RectExtension::SetStretchStretchAnchor, {}, {}}, kGold);
    // The area is narrower than the slider by one handle width, so the handle stays within the
    // ends: 400 wide with a 56 handle leaves 344 for its centre to travel.
    GameObject* area = MakeUIRect(scene, &g->transform(),
                                  {"HandleArea", &RectExtension::SetStretchStretchAnchor, {-def.handleSize.x, 0.0f}, {}});
    Image* handle = MakeColourBlock(scene, &area->transform(),
                                    {"Handle", &RectExtension::SetMiddleLeftAnchor, def.handleSize, {}}, kStone);
    slider->SetFillRect(&static_cast<RectTransform&>(fill->transform()));
    slider->SetHandleRect(&static_cast<RectTransform&>(handle->transform()));
    return slider;
}

void MakeArrow(Scene& scene, Image& picture, bool back, Color behind) {
    // Read before SetColor below replaces it, or the arrow would be drawn in the background
    // colour.
    const Color colour = picture.color();
    auto& rect = static_cast<RectTransform&>(picture.transform());
    const Vector2 size = rect.sizeDelta();
    picture.SetColor(behind);
    constexpr int kColumns = 5;
    const float w = size.x / kColumns;
    for (int i = 0; i < kColumns; ++i) {
        // Columns shrink from full height to a fifth. For a 50 x 50 picture they are 10 wide and
        // 50, 40, 30, 20 and 10 high, at x -20 to 20; `back` flips the sign of x, so the tip lands
        // on the left.
        const float h = size.y * static_cast<float>(kColumns - i) / kColumns;
        const float x = (back ? -1.0f : 1.0f) * (static_cast<float>(i) - (kColumns - 1) / 2.0f) * w;
        MakeColourBlock(scene, &picture.transform(), {"Arrow", &RectExtension::SetMiddleCenterAnchor, {w, h}, {x, 0.0f}}, colour);
    }
}

void ContentWhileShown::Set(GameObject* content) {
    content_ = content;
    off_.Kill();
    if (content != nullptr) content->SetActive(false);
}

void ContentWhileShown::Show() {
    off_.Kill();
    if (GameObject* content = content_.get()) content->SetActive(true);
}

void ContentWhileShown::HideAfterTransition(const Component& owner, UIType type) {
    off_.Kill();
    // The callback captures this copy and not `this`, and the handle lets it skip content
    // destroyed during the wait.
    Handle<GameObject> content = content_;
    off_ = Sequence::Create()
               .AppendInterval(kOffAfterHide)
               .AppendCallback([content, type] {
                   if (UIController::Get().ActiveUI() == type) return;
                   if (GameObject* c = content.get()) c->SetActive(false);
               })
               .SetRealtime()
               .SetLink(owner);
}

void CountCoinLabel(TextLabel& label, int& shown, float duration) {
    const int target = SaveGameController::Get().SaveGameData().Coin;
    // Stops a count still running on this label, so two never write to it in turn. `shown` keeps
    // the last number drawn: a count from 100 to 250 cut off at 180 goes on from 180 to the new
    // balance.
    Tween::KillTarget(label);
    Handle<TextLabel> text(&label);
    int* number = &shown;  // a member of the label's own screen, which outlives the tween
    auto show = [text, number](float value) {
        *number = static_cast<int>(std::lround(value));
        if (TextLabel* t = text.get()) t->SetText(Culture::FormatGroupedInteger(*number));
    };
    if (duration <= 0.0f) {
        show(static_cast<float>(target));
        return;
    }
    Tween::To(label, static_cast<float>(shown), static_cast<float>(target), duration, show).SetRealtime();
}

}  // namespace bs::UIProgressLayout
