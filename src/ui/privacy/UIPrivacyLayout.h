#pragma once

#include "platform/core/Color.h"
#include "services/UIPrivacyController.h"
#include "ui/kit/UIElements.h"
#include "ui/kit/UIPalette.h"

namespace bs {

class Canvas;
class Scene;
class Transform;

/// One layout of the birth-date form: a framed panel over a dark backdrop with the game's name,
/// a line of help, the month drop-down, the day and year fields, submit and the privacy-policy
/// link. The stone-and-ink look of the screens, with parchment fields so the entries read.
struct UIPrivacyFormDef {
    const char* name = "Portrait";
    UIFrameDef frame{{"Frame", &RectExtension::SetMiddleCenterAnchor, {940.0f, 1280.0f}, {}}};
    UILabelDef productName{{"ProductName", &RectExtension::SetTopCenterAnchor, {860.0f, 150.0f}, {0.0f, -140.0f}}, 96.0f};
    UILabelDef help{{"Help", &RectExtension::SetTopCenterAnchor, {820.0f, 200.0f}, {0.0f, -330.0f}}, 50.0f};
    UIFrameDef month{{"MonthDropdown", &RectExtension::SetMiddleCenterAnchor, {760.0f, 140.0f}, {0.0f, 40.0f}}, 8.0f};
    UIFrameDef day{{"DayInputField", &RectExtension::SetMiddleCenterAnchor, {360.0f, 140.0f}, {-200.0f, -150.0f}}, 8.0f};
    UIFrameDef year{{"YearInputField", &RectExtension::SetMiddleCenterAnchor, {360.0f, 140.0f}, {200.0f, -150.0f}}, 8.0f};
    UIFrameDef submit{{"SubmitButton", &RectExtension::SetBottomCenterAnchor, {480.0f, 160.0f}, {0.0f, 260.0f}},
                      10.0f,
                      UIPalette::kGold,
                      UIPalette::kBrown};
    UILabelDef policy{{"PrivacyPolicy", &RectExtension::SetBottomCenterAnchor, {600.0f, 90.0f}, {0.0f, 90.0f}}, 42.0f};
};

/// Both layouts of the age gate on a canvas of their own above every screen.
struct UIPrivacyDef {
    Vector2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 100;
    Color backdrop{0.07f, 0.06f, 0.09f, 1.0f};
    UIPrivacyFormDef portrait{};
    UIPrivacyFormDef landscape{"Landscape",
                               {{"Frame", &RectExtension::SetMiddleCenterAnchor, {1560.0f, 900.0f}, {}}},
                               {{"ProductName", &RectExtension::SetTopCenterAnchor, {1400.0f, 140.0f}, {0.0f, -110.0f}}, 90.0f},
                               {{"Help", &RectExtension::SetTopCenterAnchor, {1400.0f, 120.0f}, {0.0f, -250.0f}}, 48.0f},
                               {{"MonthDropdown", &RectExtension::SetMiddleCenterAnchor, {560.0f, 140.0f}, {-370.0f, 0.0f}},
                                8.0f},
                               {{"DayInputField", &RectExtension::SetMiddleCenterAnchor, {300.0f, 140.0f}, {100.0f, 0.0f}}, 8.0f},
                               {{"YearInputField", &RectExtension::SetMiddleCenterAnchor, {360.0f, 140.0f}, {470.0f, 0.0f}},
                                8.0f},
                               {{"SubmitButton", &RectExtension::SetBottomCenterAnchor, {480.0f, 150.0f}, {0.0f, 200.0f}},
                                10.0f,
                                UIPalette::kGold,
                                UIPalette::kBrown},
                               {{"PrivacyPolicy", &RectExtension::SetBottomCenterAnchor, {600.0f, 80.0f}, {0.0f, 70.0f}}, 40.0f}};
    Color title = UIPalette::kGold;
    Color text{0.93f, 0.9f, 0.84f, 1.0f};
    Color fieldEdge = UIPalette::kStone;
    Color fieldFill{0.93f, 0.89f, 0.79f, 1.0f};
    /// The month caption before a month is picked, and the fields' empty-field hints.
    Color hint{0.45f, 0.42f, 0.4f, 1.0f};
    float fieldFontSize = 56.0f;
    /// The month list's rows: the chosen one's colour and the rows' text size.
    Color listChosen{0.99f, 0.84f, 0.45f, 1.0f};
    float listFontSize = 50.0f;
    const char* helpText = "Please enter your date of birth";
    const char* submitText = "<b><#FFD54AFF>SUBMIT</color></b>";
    const char* policyText = "<#8FB8FFFF>Privacy Policy</color>";
};

/// What the gate's template built.
struct UIPrivacyBuilt {
    Canvas* canvas = nullptr;
    UIPrivacyController::Form portrait;
    UIPrivacyController::Form landscape;
};

/// Builds both layouts under `parent` (the gate's object, inactive) and hands them to `gate`;
/// the submit buttons and the privacy-policy links get the gate's actions.
UIPrivacyBuilt MakeUIPrivacy(Scene& scene, UIPrivacyController& gate, const UIPrivacyDef& def = {});

}  // namespace bs
