#include "services/UIPrivacyController.h"

#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/app/UrlOpener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AttributionController.h"
#include "services/CustomBanner.h"
#include "services/IAPController.h"
#include "services/ObjectDisabledOnUnderAge.h"
#include "services/UIMarketingController.h"
#include "util/ColorExtension.h"
#include "util/Hook.h"

#include <charconv>
#include <optional>
#include <vector>

namespace bs {
namespace {

using Age = UIPrivacyController::AgeRangeType;
using Month = UIPrivacyController::MonthType;

/// A whole number, as the fields hold it; nothing for anything else (an empty field included).
std::optional<int> ParseInt(std::string_view text) {
    // from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12a" stops at the "a" and gives nothing. A
    // number too large for an int comes back as an error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Months count from 1 here; the form passes the drop-down's index plus one.
bool HasThirtyDays(int month) {
    return month == static_cast<int>(Month::April) || month == static_cast<int>(Month::June) ||
           month == static_cast<int>(Month::September) || month == static_cast<int>(Month::November);
}

bool IsFebruary(int month) { return month == static_cast<int>(Month::February); }

/// The form's own rule: 1900 is not a leap year, and no year before it is checked at all.
bool LeapYear(int year) { return year > 1900 && year % 4 == 0; }

// A missing field reads as empty text, which ParseInt refuses, so it can never count as a valid
// entry.
std::string FieldText(const Handle<InputField>& field) { return field ? field->text() : std::string(); }

// Written without notifying, so a correction does not set off the field's own listeners.
void WriteField(const Handle<InputField>& field, const std::string& text) {
    if (field) field->SetTextWithoutNotify(text);
}

// The C calendar counts years from 1900 and months from 0: March 2024 arrives as 124 and 2 and
// leaves as 2024 and 3. The day is that of the device's time zone.
std::chrono::year_month_day LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday;
}

/// What an age range may set up, in the order it is set up. Under 13 nothing that talks to an ad
/// or marketing server: nothing they send may be shown to a child, so not even child-directed
/// ads are asked for; only the check that keeps the own banner off runs. Purchases and
/// attribution wait for 13 too. The ads, purchases and attribution are always built; the own
/// banner or the marketing, which a scene may leave out, is passed over when it is missing.
struct SceneService {
    // Recorded in servicesSetUp_ once the service has run.
    const char* name;
    bool underThirteen;
    // False when the scene lacks the controller, so its name is not recorded.
    bool (*run)();
};
constexpr SceneService kSceneServices[] = {
    {"AdController.SetupAdNetwork", false, [] { return AdController::Get().SetupAdNetwork(), true; }},
    {"CustomBanner.CustomBannerPrivacyCheck", true,
     [] { return CustomBanner::Instance != nullptr && (CustomBanner::Instance->CustomBannerPrivacyCheck(), true); }},
    {"IAPController.Setup", false, [] { return IAPController::Get().Setup(), true; }},
    {"AttributionController.Setup", false, [] { return AttributionController::Get().Setup(), true; }},
    // The own banner's feed (adults only: it refuses anyone younger) and the cross-promotion list
    // are asked for here and not at their controllers' creation, which comes before the answer.
    {"CustomBanner.RequestFeed", false,
     [] { return CustomBanner::Instance != nullptr && (CustomBanner::Instance->RequestFeed(), true); }},
    {"UIMarketingController.SetupCrossPromotionGameData", false,
     [] {
         return UIMarketingController::Instance != nullptr &&
                (UIMarketingController::Instance->SetupCrossPromotionGameData(), true);
     }},
};

}  // namespace

UIPrivacyController::AgeRangeType UIPrivacyController::CurrentAgeRange() {
    if (Instance != nullptr) return Instance->AgeRange();
    return SaveGameController::Get().SaveGameData().AgeRangeType;
    return Age::None;
}

void UIPrivacyController::SetForms(Form portrait, Form landscape) {
    portrait_ = std::move(portrait);
    landscape_ = std::move(landscape);
    // The listeners hold a handle instead of the bare pointer, so an event that arrives after the
    // controller is gone does nothing.
    Handle<UIPrivacyController> self = this;
    ForBoth([self](Form& form) {
        // Wraps a handler without parameters as a listener for any event and drops the value the
        // event carries; the handlers read the fields themselves.
        auto run = [self](void (UIPrivacyController::*handler)()) {
            return [self, handler](auto&&...) {
                if (UIPrivacyController* gate = self.get()) (gate->*handler)();
            };
        };
        if (form.monthDropdown) form.monthDropdown->onValueChanged().AddListener(run(&UIPrivacyController::MonthTextOnValidate));
        // Corrections on end of edit: clamping a day while it is typed would turn the "3" of
        // "30" into a 3 for good.
        if (form.dayInputField) form.dayInputField->onEndEdit().AddListener(run(&UIPrivacyController::DayTextOnValidate));
        if (form.yearInputField) form.yearInputField->onEndEdit().AddListener(run(&UIPrivacyController::YearTextOnValidate));
    });
}

void UIPrivacyController::OnCreate() {
    ClaimInstanceIfUnset();
    ForBoth([](Form& form) {
        if (form.container) form.container->SetActive(false);
        if (form.monthText) form.monthText->SetText(kMonthCaption);
    });
    AudioController::Get().StopAudio();
    ageRangeType = SaveGameController::Get().SaveGameData().AgeRangeType;
    const Application::BuildKind build = Application::buildKind();
    if (build == Application::BuildKind::Debug || build == Application::BuildKind::QA) ageRangeType = debugAgeRangeType;
}

void UIPrivacyController::OnStart() { DisplayPrivacy(); }

void UIPrivacyController::OnUpdate() {
    // Picking the month the drop-down already holds (January, at first) changes its caption but
    // not its value, so the drop-down reports nothing; the caption tells.
    if (monthPicked_ || ageRangeType != Age::None) return;
    const Form& form = Live();
    // Happens once, as the handler sets monthPicked_ and so ends this polling.
    if (form.monthText && form.monthText->text() != kMonthCaption) MonthTextOnValidate();
}

// A known range goes straight to the services and the first screen. Otherwise the work stops at
// the form, and SubmitPrivacy later takes the same two steps.
void UIPrivacyController::DisplayPrivacy() {
    if (ageRangeType == Age::None) {
        if (GameObject* container = Live().container.get()) {
            container->SetActive(true);
            // Keyboard and pad focus stays on the form: nothing behind it may take a Tab.
            EventSystem::Get().SetNavigationRoot(&container->transform());
        }
        SetupPrivacy();
        return;
    }
    SetupScene();
    DisplayFirstUI();
}

void UIPrivacyController::SetupScene() {
    servicesSetUp_.clear();
    if (ageRangeType == Age::YoungerThanThirteen) {
        std::vector<ObjectDisabledOnUnderAge*> marked;
        // The screens live on in the persistent scene, beside the gate's own: both are searched.
        Engine::Current().FindComponents(marked);
        for (ObjectDisabledOnUnderAge* m : marked) m->DisabledOnUnderAge();
    }
    if (ageRangeType != Age::None) {
        for (const SceneService& service : kSceneServices) {
            if (ageRangeType == Age::YoungerThanThirteen && !service.underThirteen) continue;
            if (service.run()) servicesSetUp_.emplace_back(service.name);
        }
    }
    CallHook("UIPrivacyController::Hooks::updateGameUI", hooks_.updateGameUI);
    // The gate silenced everything at its creation; the saved volumes come back with the music.
    AudioController& audio = AudioController::Get();
    audio.SetAudioToNormalValue();
    audio.StopAllBackgroundMusic();
    audio.PlayBackgroundMusic(audio.FirstBackgroundMusicToPlay());
}

void UIPrivacyController::SetupPrivacy() {
    ageRangeType = Age::None;
    // Both layouts, so a turn of the device mid-form still shows the name.
    ForBoth([](Form& form) {
        if (form.productNameText) form.productNameText->SetText(Application::productName());
    });
    // Dead until ApplyFormValidity finds a complete date.
    SetSubmitInteractable(false);
}

void UIPrivacyController::HidePrivacy() {
    EventSystem& events = EventSystem::Get();
    ForBoth([&events](Form& form) {
        if (!form.container) return;
        // The focus root is released when it is this form's and left alone when something else has
        // taken it. Both forms are looked at because the device may have turned since the form was
        // shown.
        if (events.navigationRoot() == form.container.get()) events.SetNavigationRoot(nullptr);
        form.container->SetActive(false);
    });
}

// The day is not corrected here: with 31 typed and April picked, ValidDay fails and the button
// stays off until the day is edited.
void UIPrivacyController::MonthTextOnValidate() {
    monthPicked_ = true;
    const Color picked = ColorExtension::HexToColor(kPickedMonthColor);
    ForBoth([&picked](Form& form) {
        if (form.monthText) form.monthText->SetColor(picked);
    });
    ApplyFormValidity();
}

void UIPrivacyController::DayTextOnValidate() {
    Form& form = Live();
    // Text that is not a number is left as typed, and the validity check below turns the button
    // off.
    if (const std::optional<int> parsed = ParseInt(FieldText(form.dayInputField))) {
        // The drop-down counts from 0. Without one the month is taken as January, which allows 31
        // days.
        const int month = form.monthDropdown ? form.monthDropdown->value() + 1 : 1;
        int day = *parsed;
        if (day <= 0) day = 1;
        // The shorter months are tested before the general limit. 30 February 2024 becomes 29 and
        // in 2023 becomes 28, 45 April becomes 30 and 45 March becomes 31; with no year typed yet,
        // February stops at 28.
        if (day >= 29 && IsFebruary(month)) {
            const std::optional<int> year = ParseInt(FieldText(form.yearInputField));
            day = year && *year != 1900 && *year % 4 == 0 ? 29 : 28;
        } else if (day >= 31 && HasThirtyDays(month)) {
            day = 30;
        } else if (day >= 32) {
            day = 31;
        }
        const std::string corrected = std::to_string(day);
        // Written to both layouts, so a turn of the device shows the same day.
        ForBoth([&corrected](Form& f) { WriteField(f.dayInputField, corrected); });
    }
    ApplyFormValidity();
}

void UIPrivacyController::YearTextOnValidate() {
    if (const std::optional<int> parsed = ParseInt(FieldText(Live().yearInputField))) {
        int year = *parsed;
        // 1850 becomes 1900 and a future year becomes the present one, so AgeRangeFor gets no
        // negative age from a corrected field.
        if (year < 1900) year = 1900;
        if (year > ThisYear()) year = ThisYear();
        const std::string corrected = std::to_string(year);
        ForBoth([&corrected](Form& f) { WriteField(f.yearInputField, corrected); });
    }
    // The day is checked against the new year: 29 February passes for 2024 and turns the button
    // off for 2023.
    ApplyFormValidity();
}

void UIPrivacyController::SubmitPrivacy() {
    // The button is only live for a valid date, but a press that arrives otherwise (a test, a
    // stale event) must not save a range made of nothing.
    if (!SubmitInteractable()) return;
    Form& form = Live();
    const std::optional<int> year = ParseInt(FieldText(form.yearInputField));
    const std::optional<int> day = ParseInt(FieldText(form.dayInputField));
    // Without a drop-down the month is 0, which no calendar date has, so the check below rejects
    // it.
    const int month = form.monthDropdown ? form.monthDropdown->value() + 1 : 0;
    if (!year || !day) return;
    const std::chrono::year_month_day birth{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(month)},
                                            std::chrono::day{static_cast<unsigned>(*day)}};
    // Checked against the real calendar before anything is saved, apart from the form's own rules.
    if (!birth.ok()) {
        Debug::LogWarning("UIPrivacyController - the birth date does not parse; the form stays");
        return;
    }
    ageRangeType = AgeRangeFor(*year, ThisYear());
    SaveGameController& save = SaveGameController::Get();
    // Set and saved before SetupScene, which picks the services by the range. The saved copy is
    // what the next launch reads to pass over the form.
    save.SaveGameData().AgeRangeType = ageRangeType;
    save.SaveGame();
    SetupScene();
    // The form goes after the scene is set up and before the first screen comes, so keyboard focus
    // is free by then.
    HidePrivacy();
    DisplayFirstUI();
}

void UIPrivacyController::PrivacyPolicyURL() {
    const std::string url = Settings::Get<std::string>(kPrivacyPolicyUrlSetting, "");
    if (url.empty()) {
        Debug::LogWarning("UIPrivacyController - no privacy-policy page is set");
        return;
    }
    UrlOpener::Open(url);
}

bool UIPrivacyController::ValidDay(int month, std::string_view tempDay, std::string_view tempYear) {
    const std::optional<int> day = ParseInt(tempDay);
    if (!day || *day < 1 || *day > 31) return false;
    if (HasThirtyDays(month) && *day > 30) return false;
    if (!ValidYear(tempYear)) return true;  // no year yet to hold February's length against
    if (IsFebruary(month)) return *day <= (LeapYear(*ParseInt(tempYear)) ? 29 : 28);
    return true;
}

// Checks the lower end alone; the upper limit is applied by YearTextOnValidate.
bool UIPrivacyController::ValidYear(std::string_view tempYear) {
    const std::optional<int> year = ParseInt(tempYear);
    return year && *year >= 1900;
}

// The difference of the calendar years decides. In 2025 a birth year of 2013 gives 12 and the
// youngest range, 2012 gives 13, 2008 gives 17 and still the middle range, and 2007 gives 18.
UIPrivacyController::AgeRangeType UIPrivacyController::AgeRangeFor(int birthYear, int thisYear) {
    const int age = thisYear - birthYear;
    if (age < 13) return Age::YoungerThanThirteen;
    if (age <= 17) return Age::ThirteenToSeventeen;
    return Age::EighteenAndOlder;
}

bool UIPrivacyController::SubmitInteractable() const {
    // Either button can speak for both, because SetSubmitInteractable sets them together. With
    // neither present the answer is false and SubmitPrivacy does nothing.
    const Handle<Button>& submit = portrait_.submitButton ? portrait_.submitButton : landscape_.submitButton;
    return submit && submit->interactable();
}

UIPrivacyController::Form& UIPrivacyController::Live() {
    return CallHook("UIPrivacyController::Hooks::landscape", hooks_.landscape) ? landscape_ : portrait_;
}

// Both forms are passed even if the scene filled in just one, so the callers check each part for
// null.
void UIPrivacyController::ForBoth(const std::function<void(Form&)>& apply) {
    apply(portrait_);
    apply(landscape_);
}

void UIPrivacyController::ApplyFormValidity() {
    Form& form = Live();
    const std::string day = FieldText(form.dayInputField);
    const std::string year = FieldText(form.yearInputField);
    // The caption is asked because the drop-down's value cannot tell: 0 means January as well as
    // nothing picked.
    const bool monthPicked = form.monthText && form.monthText->text() != kMonthCaption;
    const int month = form.monthDropdown ? form.monthDropdown->value() + 1 : 0;
    SetSubmitInteractable(monthPicked && !day.empty() && !year.empty() && ValidDay(month, day, year));
}

void UIPrivacyController::SetSubmitInteractable(bool interactable) {
    ForBoth([interactable](Form& form) {
        if (form.submitButton) form.submitButton->SetInteractable(interactable);
    });
}

void UIPrivacyController::DisplayFirstUI() { CallHook("UIPrivacyController::Hooks::displayFirstUI", hooks_.displayFirstUI); }

// A clock handed in through today_ takes the place of the device's, which fixes both the limit on
// the year field and the computed age.
int UIPrivacyController::ThisYear() const {
    const std::chrono::year_month_day today = today_ ? today_() : LocalToday();
    return static_cast<int>(today.year());
}

}  // namespace bs
