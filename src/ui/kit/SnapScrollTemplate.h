#pragma once

#include "platform/core/Color.h"
#include "ui/kit/UIElements.h"
#include "ui/kit/UIPalette.h"
#include "ui/kit/UIScrollRectSnapScroll.h"

#include <vector>

namespace bs {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class ScrollRect;
class Transform;

/// A paging scroll view as a table: the view's rectangle, the direction, the pages (one block of
/// colour each, which the screen fills), the pager's settings and the optional page buttons.
struct SnapScrollDef {
    UIRectDef view{"SnapScroll", &RectExtension::SetMiddleCenterAnchor, {900.0f, 1200.0f}, {}};
    bool horizontal = true;
    /// One page per colour; a clear colour makes a page that shows only what the screen puts on it.
    std::vector<Color> pages{Color{0, 0, 0, 0}};
    /// The view's own colour, behind the pages; also what catches a drag between them.
    Color background{0, 0, 0, 0};

    SnapScrollSettings settings;

    /// Previous and next buttons beside the view, each with a picture the pager greys at its end.
    bool pageButtons = false;
    UIRectDef previousButton{"PreviousPage", &RectExtension::SetMiddleLeftAnchor, {120.0f, 120.0f}, {-70.0f, 0.0f}};
    UIRectDef nextButton{"NextPage", &RectExtension::SetMiddleRightAnchor, {120.0f, 120.0f}, {70.0f, 0.0f}};
    /// The picture on each button; no sprite draws a block of the button colour.
    UIImageDef buttonPicture{{"Picture", &RectExtension::SetMiddleCenterAnchor, {72.0f, 72.0f}, {}}, ""};
    Color buttonColor = UIPalette::kGold;
};

/// The parts of a built pager the screen talks to.
struct SnapScroll {
    /// The view's rectangle as the definition places it, holding the viewport and the buttons.
    GameObject* root = nullptr;
    /// The masked scroll view with the pager, filling the root.
    GameObject* view = nullptr;
    ScrollRect* scrollRect = nullptr;
    UIScrollRectSnapScroll* snap = nullptr;
    RectTransform* content = nullptr;
    std::vector<GameObject*> pages;
    Button* previousButton = nullptr;
    Image* previousPicture = nullptr;
    Button* nextButton = nullptr;
    Image* nextPicture = nullptr;
};

/// Builds the pager under `parent`: a masked scroll view in one direction whose content holds
/// the pages, the pager beside it, and the page buttons if asked for (they hang beside the view,
/// outside its mask). The pages are laid out when the view first comes up.
SnapScroll MakeSnapScroll(Scene& scene, Transform* parent, const SnapScrollDef& def = {});

}  // namespace bs
