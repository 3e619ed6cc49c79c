/*
 * Builds the date-of-birth form twice, upright and sideways, on one canvas under the gate's own
 * object. MakeUIPrivacy makes the canvas, runs MakeForm once for each layout and then gives both
 * results to the gate through SetForms. MakeForm works from the backdrop inwards, with the small
 * helpers supplying framed controls, field labels and digit fields. Presses come back to the gate
 * through a handle that is checked at the time of the press.
 */
#include "ui/privacy/UIPrivacyLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UIAction.h"
#include "ui/run/HudTemplates.h"
#include "util/ColorExtension.h"

namespace bs {
namespace {

// The name is left empty here; Named fills it in on a copy, so this shared constant can serve the
// backdrops and the submit label alike.
const UIRectDef kFullScreen{"", &RectExtension::SetStretchStretchAnchor, {}, {}};
const UILabelDef kFieldText{{"Text", &RectExtension::SetStretchStretchAnchor, {-40.0f, 0.0f}, {}}, 56.0f};

UIRectDef Named(UIRectDef rect, const char* name) {
    rect.name = name;
    return rect;
}

/// A framed control: the frame's outer block takes the touch, the inner block is its face.
GameObject& MakeControlFrame(Scene& scene, Transform* parent, const UIFrameDef& frame, const UIPrivacyDef& def, bool field,
                             Image** face) {
    // A copy, because the definition is shared and const. Only fields have their colours replaced;
    // the submit button passes false and keeps the gold and brown of its own definition.
    UIFrameDef look = frame;
    if (field) {
        look.edge = def.fieldEdge;
        look.fill = def.fieldFill;
    }
    *face = MakeFrame(scene, parent, look);
    // MakeFrame returns the inner block, so one step up is the outer block. Input components go
    // there, which makes a touch on the border count as a touch on the control. This depends on
    // the inner block being a direct child of the outer one.
    GameObject& control = (*face)->transform().parent()->gameObject();
    if (auto* edge = control.GetComponent<Image>()) edge->SetRaycastTarget(true);
    return control;
}

TextLabel* MakeFieldLabel(Scene& scene, Image* face, const UIPrivacyDef& def, const char* name) {
    // Hint, typed text and month caption start from the same rectangle, so the typed text lands
    // exactly where the hint stood.
    UILabelDef label = kFieldText;
    label.rect.name = name;
    label.fontSize = def.fieldFontSize;
    return MakeUILabel(scene, &face->transform(), label);
}

// The order of creation is the drawing order: selection block, hint, typed text, then the caret on
// top. Moving the selection block further down would put it over the text.
Handle<InputField> MakeDigitsField(Scene& scene, Transform* parent, const UIFrameDef& frame, const UIPrivacyDef& def,
                                   const char* hint, int limit) {
    Image* face = nullptr;
    GameObject& control = MakeControlFrame(scene, parent, frame, def, true, &face);
    auto* input = control.AddComponent<InputField>();
    // Digits only: a year that is not a whole number would pass the day check and then fail to
    // parse on submit.
    input->SetContentType(InputField::ContentType::Digits);
    // This bounds the length, not the value: with a limit of 2 the day field still accepts 99, so
    // the range has to be checked when the form is submitted.
    input->SetCharacterLimit(limit);
    // Behind the text: a tap on a filled field selects it whole, and this shows what typing replaces.
    input->SetSelectionHighlight(MakeColourBlock(scene, &face->transform(),
                                                 {"Selection", &RectExtension::SetMiddleCenterAnchor, {0.0f, 70.0f}, {}},
                                                 def.listChosen));
    TextLabel* placeholder = MakeFieldLabel(scene, face, def, "Placeholder");
    placeholder->SetText(hint);
    placeholder->SetColor(def.hint);
    input->SetPlaceholder(placeholder);
    TextLabel* typed = MakeFieldLabel(scene, face, def, "Text");
    typed->SetColor(ColorExtension::HexToColor(UIPrivacyController::kPickedMonthColor));
    input->SetTextComponent(typed);
    Image* caret = MakeColourBlock(scene, &face->transform(), {"Caret", &RectExtension::SetMiddleCenterAnchor, {6.0f, 70.0f}, {}},
                                   ColorExtension::HexToColor(UIPrivacyController::kPickedMonthColor));
    input->SetCaret(caret);
    return input;
}

UIPrivacyController::Form MakeForm(Scene& scene, Transform* canvas, UIPrivacyController& gate, const UIPrivacyFormDef& form,
                                   const UIPrivacyDef& def) {
    UIPrivacyController::Form built;
    // The backdrop is the form's container, with the frame and its controls below it, so switching
    // that one object off removes the form and its touch block together.
    Image* backdrop = MakeColourBlock(scene, canvas, Named(kFullScreen, form.name), def.backdrop);
    backdrop->SetRaycastTarget(true);  // nothing of the game below takes a touch meanwhile
    built.container = &backdrop->gameObject();
    Image* frame = MakeFrame(scene, &backdrop->transform(), form.frame);
    Transform* inside = &frame->transform();

    TextLabel* product = MakeUILabel(scene, inside, form.productName);
    product->SetColor(def.title);
    built.productNameText = product;
    TextLabel* help = MakeUILabel(scene, inside, form.help);
    help->SetColor(def.text);
    help->SetText(def.helpText);

    Image* monthFace = nullptr;
    GameObject& month = MakeControlFrame(scene, inside, form.month, def, true, &monthFace);
    auto* dropdown = month.AddComponent<Dropdown>();
    // Calendar order matters: option 0 is January and option 11 is December, so moving an entry
    // changes the month its index stands for.
    dropdown->SetOptions({"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                          "November", "December"});
    // The open list in the form's own look: parchment rows, ink text, the field's size.
    dropdown->itemColor = def.fieldFill;
    dropdown->chosenItemColor = def.listChosen;
    dropdown->itemTextColor = ColorExtension::HexToColor(UIPrivacyController::kPickedMonthColor);
    dropdown->itemFontSize = def.listFontSize;
    TextLabel* caption = MakeFieldLabel(scene, monthFace, def, "Caption");
    dropdown->SetCaptionText(caption);
    // Prompt and hint colour are set after the dropdown has been given the label, so they stand
    // whatever SetCaptionText wrote to it.
    caption->SetText(UIPrivacyController::kMonthCaption);
    caption->SetColor(def.hint);
    built.monthDropdown = dropdown;
    built.monthText = caption;

    built.dayInputField = MakeDigitsField(scene, inside, form.day, def, "Day", 2);
    built.yearInputField = MakeDigitsField(scene, inside, form.year, def, "Year", 4);

    Image* submitFace = nullptr;
    GameObject& submit = MakeControlFrame(scene, inside, form.submit, def, false, &submitFace);
    MakeUILabel(scene, &submitFace->transform(), {Named(kFullScreen, "Label"), 64.0f})->SetText(def.submitText);
    // The actions keep a handle instead of the reference, so a press after the gate is gone does
    // nothing.
    Handle<UIPrivacyController> self = &gate;
    AttachUIAction(submit, [self] {
        if (UIPrivacyController* g = self.get()) g->SubmitPrivacy();
    });
    // Looked up after AttachUIAction, so that a Button added by that call is found; keep this
    // order.
    built.submitButton = submit.GetComponent<Button>();

    TextLabel* policy = MakeUILabel(scene, inside, form.policy);
    policy->SetText(def.policyText);
    // The link is bare text with no frame behind it, so the label itself has to take the touch.
    policy->SetRaycastTarget(true);
    AttachUIAction(policy->gameObject(), [self] {
        if (UIPrivacyController* g = self.get()) g->PrivacyPolicyURL();
    });
    return built;
}

}  // namespace

UIPrivacyBuilt MakeUIPrivacy(Scene& scene, UIPrivacyController& gate, const UIPrivacyDef& def) {
    UIPrivacyBuilt built;
    built.canvas = MakeUICanvas(scene, &gate.gameObject().transform(), def.referenceResolution, 0.5f);
    built.canvas->SetSortingOrder(def.sortingOrder);
    Transform* canvas = &built.canvas->transform();
    built.portrait = MakeForm(scene, canvas, gate, def.portrait, def);
    built.landscape = MakeForm(scene, canvas, gate, def.landscape, def);
    // Handed over only once both forms are complete, since the gate needs the pair; the caller
    // gets the same two in the result.
    gate.SetForms(built.portrait, built.landscape);
    return built;
}

}  // namespace bs
