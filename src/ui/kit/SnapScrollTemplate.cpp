#include "ui/kit/SnapScrollTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIScrollRectSnapScroll.h"
#include "util/RectExtension.h"

#include <string>

namespace bs {
namespace {

RectTransform& RectOfObject(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

/// A page button: a raycast block of the button colour with its picture on it, whose click runs
/// `turn` on the pager.
Button* MakePageButton(Scene& scene, GameObject* root, const SnapScrollDef& def, const UIRectDef& rect,
                       UIScrollRectSnapScroll* snap, void (UIScrollRectSnapScroll::*turn)(), Image*& picture) {
    GameObject* g = MakeUIRect(scene, &root->transform(), rect);
    g->AddComponent<Image>()->SetColor(def.buttonColor);
    picture = MakeUIImage(scene, &g->transform(), def.buttonPicture);
    if (def.buttonPicture.sprite == nullptr || *def.buttonPicture.sprite == '\0') {
        picture->SetColor({def.buttonColor.r * 0.4f, def.buttonColor.g * 0.4f, def.buttonColor.b * 0.4f, 1.0f});
    }
    Handle<UIScrollRectSnapScroll> pager(snap);
    AttachUIAction(*g, [pager, turn] {
        if (UIScrollRectSnapScroll* p = pager.get()) (p->*turn)();
    });
    return g->GetComponent<Button>();
}

}  // namespace

SnapScroll MakeSnapScroll(Scene& scene, Transform* parent, const SnapScrollDef& def) {
    SnapScroll built;
    // The buttons sit beside the masked view, not in it, so the mask does not cut them off.
    GameObject* root = MakeUIRect(scene, parent, def.view);
    // Every part exists before the pager counts the pages at its creation.
    root->SetActive(false);
    built.root = root;
    GameObject* view = scene.CreateObject<RectTransform>("Viewport", &root->transform());
    RectExtension::SetStretchStretchAnchor(RectOfObject(view));
    RectOfObject(view).SetSizeDelta({});
    built.view = view;
    view->AddComponent<Image>()->SetColor(def.background);
    view->AddComponent<RectMask2D>();
    built.scrollRect = view->AddComponent<ScrollRect>();
    built.scrollRect->horizontal = def.horizontal;
    built.scrollRect->vertical = !def.horizontal;

    GameObject* content = scene.CreateObject<RectTransform>("Content", &view->transform());
    built.content = &RectOfObject(content);
    // Centred on the view along the pages, filling it across them: the pager's positions are
    // offsets from the view's centre.
    if (def.horizontal) {
        RectExtension::SetStretchCenterAnchor(*built.content);
    } else {
        RectExtension::SetMiddleStretchAnchor(*built.content);
    }
    built.content->SetPivot({0.5f, 0.5f});
    built.content->SetSizeDelta({});
    built.scrollRect->SetContent(built.content);

    const Vector2 viewSize = def.view.size;
    for (std::size_t i = 0; i < def.pages.size(); ++i) {
        const std::string name = "Page" + std::to_string(i + 1);
        GameObject* page = scene.CreateObject<RectTransform>(name.c_str(), &content->transform());
        RectTransform& rect = RectOfObject(page);
        if (def.horizontal) {
            RectExtension::SetStretchCenterAnchor(rect);
            rect.SetSizeDelta({viewSize.x, 0.0f});
        } else {
            RectExtension::SetMiddleStretchAnchor(rect);
            rect.SetSizeDelta({0.0f, viewSize.y});
        }
        if (def.pages[i].a > 0.0f) {
            auto* image = page->AddComponent<Image>();
            image->SetColor(def.pages[i]);
            // A page's picture does not stop the drag: the view under it takes it.
            image->SetRaycastTarget(false);
        }
        built.pages.push_back(page);
    }

    built.snap = view->AddComponent<UIScrollRectSnapScroll>();
    static_cast<SnapScrollSettings&>(*built.snap) = def.settings;
    if (def.pageButtons) {
        built.previousButton = MakePageButton(scene, root, def, def.previousButton, built.snap,
                                              &UIScrollRectSnapScroll::PreviousPage, built.previousPicture);
        built.nextButton = MakePageButton(scene, root, def, def.nextButton, built.snap, &UIScrollRectSnapScroll::NextPage,
                                          built.nextPicture);
        built.snap->SetPreviousPageButton(built.previousButton, built.previousPicture);
        built.snap->SetNextPageButton(built.nextButton, built.nextPicture);
    }
    root->SetActive(true);
    return built;
}

}  // namespace bs
