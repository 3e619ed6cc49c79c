#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "progress/AgeRangeType.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class Button;
class Dropdown;
class GameObject;
class InputField;
class TextLabel;

/// The age gate: asks a new player's birth date once, keeps the age range it gives, and at every
/// start sets up only the services that range allows. Players under 13 get child-directed ads
/// and nothing else: no purchases, no attribution, no analytics, and no objects marked
/// ObjectDisabledOnUnderAge.
class UIPrivacyController : public Component, public SingleInstance<UIPrivacyController> {
public:
    using AgeRangeType = bs::AgeRangeType;
    enum class MonthType { January = 1, February, March, April, May, June, July, August, September, October, November, December };

    /// The caption the month drop-down shows until a month is picked.
    static constexpr const char* kMonthCaption = "Month";
    /// The caption's colour once a month is picked.
    static constexpr const char* kPickedMonthColor = "1F2428";
    /// Deployment setting (assets/settings.json): the privacy-policy page.
    static constexpr const char* kPrivacyPolicyUrlSetting = "privacy/policy_url";

    /// The screens sit in the layer above; the composition root hands them in. Every one is
    /// required: an unset one throws when it is called.
    struct Hooks {
        std::function<void()> displayFirstUI;  // the main menu or the in-game screen, as set up
        std::function<void()> updateGameUI;    // the options screen's refresh
        std::function<bool()> landscape;       // the device's orientation: landscape, or portrait
    };
    /// One layout of the form. Both layouts are kept in step; the live one follows the
    /// orientation.
    struct Form {
        Handle<GameObject> container;
        Handle<TextLabel> productNameText;
        Handle<TextLabel> monthText;
        Handle<Dropdown> monthDropdown;
        Handle<InputField> dayInputField;
        Handle<InputField> yearInputField;
        Handle<Button> submitButton;
    };

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    /// Today's local date; a test pins it.
    void SetToday(std::function<std::chrono::year_month_day()> today) { today_ = std::move(today); }
    /// Connects the form's drop-downs and fields to the handlers below (the buttons get their
    /// actions where they are made: SubmitPrivacy and PrivacyPolicyURL).
    void SetForms(Form portrait, Form landscape);

    /// Takes the slot only when free and never destroys copies; hides the form, silences the
    /// game until the scene is set up, and reads the saved age range (the debug one in debug and
    /// QA builds).
    void OnCreate() override;
    /// DisplayPrivacy.
    void OnStart() override;
    void OnUpdate() override;

    AgeRangeType AgeRange() const { return ageRangeType; }
    /// The age gate's answer, or the saved one before the gate exists (start-up order, fixtures
    /// without a gate): a young player's data must not slip out in between.
    static AgeRangeType CurrentAgeRange();

    void DisplayPrivacy();
    void SetupScene();
    void SetupPrivacy();
    void HidePrivacy();
    void MonthTextOnValidate();
    void DayTextOnValidate();
    void YearTextOnValidate();
    void SubmitPrivacy();
    void PrivacyPolicyURL();
    void SetDebugAgeRangeType(AgeRangeType type) { debugAgeRangeType = type; }

    /// Whether `tempDay` is a day of `month` (1 to 12); a year below 1900 or not a number is not
    /// checked against.
    static bool ValidDay(int month, std::string_view tempDay, std::string_view tempYear);
    static bool ValidYear(std::string_view tempYear);
    /// Only the years count: a player born in the year 13 years ago is 13 all that year.
    static AgeRangeType AgeRangeFor(int birthYear, int thisYear);

    bool SubmitInteractable() const;
    /// The services the last SetupScene set up, in order (the debug panel and tests read it).
    const std::vector<std::string>& ServicesSetUp() const { return servicesSetUp_; }
    const Form& PortraitForm() const { return portrait_; }
    const Form& LandscapeForm() const { return landscape_; }

    /// Used instead of the saved range in debug and QA builds.
    AgeRangeType debugAgeRangeType = AgeRangeType::EighteenAndOlder;

private:
    Form& Live();
    void ForBoth(const std::function<void(Form&)>& apply);
    void ApplyFormValidity();
    void SetSubmitInteractable(bool interactable);
    void DisplayFirstUI();
    int ThisYear() const;

    AgeRangeType ageRangeType = AgeRangeType::None;
    Form portrait_;
    Form landscape_;
    Hooks hooks_;
    std::function<std::chrono::year_month_day()> today_;
    std::vector<std::string> servicesSetUp_;
    bool monthPicked_ = false;
};

}  // namespace bs
