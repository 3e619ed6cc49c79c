#pragma once

#include "ui/kit/SnapScrollTemplate.h"
#include "ui/kit/UIElements.h"
#include "ui/menus/UIProgressLayout.h"
#include "ui/run/UITutorial.h"

namespace bs {

/// The tutorial as a dialog over play on the 1080 x 1920 canvas: a picture and a line of text a
/// page, the page buttons beside the pages, the markers under them and the close button.
struct TutorialScreenDef {
    Vector2 frameSize{940.0f, 1380.0f};
    SnapScrollDef pager = [] {
        SnapScrollDef d;
        d.view = {"Pages", &RectExtension::SetMiddleCenterAnchor, {640.0f, 820.0f}, {0.0f, 40.0f}};
        d.background = {0.07f, 0.06f, 0.09f, 1.0f};
        return d;
    }();
    /// The page buttons beside the pages (the tutorial turns its pages itself).
    UIRectDef previousButton{"PreviousPage", &RectExtension::SetMiddleLeftAnchor, {100.0f, 140.0f}, {80.0f, 40.0f}};
    UIRectDef nextButton{"NextPage", &RectExtension::SetMiddleRightAnchor, {100.0f, 140.0f}, {-80.0f, 40.0f}};
    UIRectDef buttonPicture{"Picture", &RectExtension::SetMiddleCenterAnchor, {44.0f, 44.0f}, {}};
    UIRectDef picture{"Picture", &RectExtension::SetTopCenterAnchor, {560.0f, 520.0f}, {0.0f, -300.0f}};
    UILabelDef text{{"Text", &RectExtension::SetBottomCenterAnchor, {600.0f, 230.0f}, {0.0f, 140.0f}}, 46.0f};
    UIRectDef markers{"PageMarkers", &RectExtension::SetBottomCenterAnchor, {400.0f, 40.0f}, {0.0f, 290.0f}};
    Vector2 markerSize{28.0f, 28.0f};
    float markerStep = 56.0f;
    TutorialPageIndexData marker{{}, {0.42f, 0.4f, 0.42f, 1.0f}, {1.0f, 1.0f}};
    TutorialPageIndexData selectedMarker{{}, UIProgressLayout::kGold, {1.4f, 1.4f}};
    const char* closeText = "<b><#FFD54AFF>PLAY</color></b>";
};

}  // namespace bs
