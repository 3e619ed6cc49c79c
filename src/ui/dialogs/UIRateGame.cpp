/*
 * Decides when to ask the player for a rating, lights stars from a slider and acts on the answer.
 * The layout hands over the parts, then OnCreate wires the slider, whose changes run
 * AndroidSliderValueChangeCheck to set the stars and Submit together. Yes reads the lit stars to
 * choose between store and mail, No pushes the next offer back, and both save before they hide the
 * dialog. Due reads those saved fields at the next offer, on the same local clock that No wrote
 * them with.
 */
#include "ui/dialogs/UIRateGame.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/UIPrivacyController.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "util/ColorExtension.h"

#include <chrono>
#include <ctime>
#include <vector>

namespace bs {
namespace {

const Color& Teal() {
    static const Color c = ColorExtension::HexToColor("#009688FF");
    return c;
}
const Color& Grey() {
    static const Color c = ColorExtension::HexToColor("#DBDBDBFF");
    return c;
}

/// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysFromYearOne(int year, unsigned month, unsigned day) {
    // Years are counted from March, so a leap day falls at the very end: January and February
    // belong to the year before. 2024-03-01 gives era 5, yoe 24, doy 0 and doe 8766, in all day
    // 738945; 0001-01-01 gives 0.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // An era is 400 years, or 146097 days. Division truncates toward zero, so negative years are
    // shifted first to round down and keep yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr std::int64_t kYearOneFromEpoch = -719162;  // 0001-01-01 counted from 1970-01-01
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 - kYearOneFromEpoch;
}

/// Letters, digits and "-._~" stay; everything else (blanks above all) is percent-encoded, so the
/// link passes the URL service's checks and every mail program reads the text back as written.
std::string EscapeForMail(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Unsigned, so that a byte above 127 yields two table indexes from 0 to 15 instead of a
        // negative one. A blank, 0x20, becomes "%20"; a UTF-8 letter is encoded byte by byte.
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                          c == '_' || c == '~';
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

/// A star is its image and the pieces drawn on it: all take the star's colour.
void Tint(Image* star, Color colour) {
    if (star == nullptr) return;
    static std::vector<Image*> pieces;  // kept between calls: showing and hiding the prompt allocates nothing
    // The list is shared by all calls, so the previous star's pieces must go first or they would
    // take this star's colour too.
    pieces.clear();
    star->gameObject().GetComponentsInChildren<Image>(pieces, true);
    for (Image* piece : pieces) piece->SetColor(colour);
}

}  // namespace

std::int64_t UIRateGame::LocalTicksNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C library counts years from 1900 and months from 0, hence the two additions.
    const std::int64_t days = DaysFromYearOne(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                              static_cast<unsigned>(local.tm_mday));
    const std::int64_t secondsOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Whole seconds times ten million give ticks of 100 ns; fractions of a second are dropped.
    return (days * 86400 + secondsOfDay) * 10000000;
}

std::int64_t UIRateGame::Now() const { return now ? now() : LocalTicksNow(); }

// OnCreate reads these parts, so they must be set before it runs.
void UIRateGame::SetParts(const Parts& parts) {
    parts_ = parts;
    slider_ = parts.androidStarSlider;
}

void UIRateGame::OnCreate() {
    UIScreen::OnCreate();
    if (TextLabel* title = parts_.androidTitleText) {
        title->SetText(std::string("Enjoying ") + Application::productName() + "?");
    }
    if (UIAction* label = parts_.androidSubmitButtonTextButton) {
        androidSubmitText_ = label->gameObject().GetComponentInChildren<TextLabel>(true);
    }
    if (TextLabel* text = androidSubmitText_.get()) text->SetColor(Grey());
    if (Slider* slider = slider_.get()) {
        // The listener holds a handle, not a bare pointer, so a slider event that comes after the
        // screen is gone does nothing.
        Handle<UIRateGame> self(this);
        slider->onValueChanged().AddListener([self](float) {
            if (UIRateGame* r = self.get()) r->AndroidSliderValueChangeCheck();
        });
    }
    SetSubmit(false);
    for (Image* star : parts_.stars) Tint(star, Grey());
    if (GameObject* content = parts_.androidObject) {
        content->SetActive(Application::platform() != Application::RuntimePlatform::IPhonePlayer);
    }
}

bool UIRateGame::CanDisplay() const {
    // This setting overrides the platform check as well as Due.
    if (offerWhenNotDue) return true;
    return Application::platform() != Application::RuntimePlatform::IPhonePlayer && Due();
}

bool UIRateGame::Due() const {
    const SaveGameData& record = SaveGameController::Get().SaveGameData();
    if (!record.UIRateGameEnabled) return false;
    // Without the age gate in the scene the saved answer still holds: a young player never sees it.
    const AgeRangeType age = UIPrivacyController::Instance != nullptr ? UIPrivacyController::Instance->AgeRange()
                                                                      : record.AgeRangeType;
    if (age == AgeRangeType::YoungerThanThirteen) return false;
    // Any time still to wait, to the tick; a clock set back keeps the prompt away until it gets there.
    if (record.UIRateGameNextShowTime > Now()) return false;
    // Four plays are still too few; the fifth is the first that passes.
    return GameController::Get().GamePlayCounter() > 4;
}

// Each bound belongs to the lower rating: 0.4 gives two stars, 0.5 gives three. The small margin
// above zero keeps a slider at rest from counting as a star.
int UIRateGame::StarsFor(float v) {
    if (v <= 0.001f) return 0;
    if (v <= 0.16f) return 1;
    if (v <= 0.4f) return 2;
    if (v <= 0.63f) return 3;
    if (v <= 0.85f) return 4;
    return 5;
}

int UIRateGame::StarsLit() const {
    int lit = 0;
    for (bool on : starEnabled_) lit += on ? 1 : 0;
    return lit;
}

// The frame and the label are separate buttons, so both must change together, along with the text
// colour that shows the state.
void UIRateGame::SetSubmit(bool interactable) {
    if (UIAction* b = parts_.androidSubmitButton) b->SetInteractable(interactable);
    if (UIAction* b = parts_.androidSubmitButtonTextButton) b->SetInteractable(interactable);
    if (TextLabel* text = androidSubmitText_.get()) text->SetColor(interactable ? Teal() : Grey());
}

void UIRateGame::AndroidSliderValueChangeCheck() {
    // A slider at 0.5 lights the first three stars and enables Submit; at zero, or with no slider,
    // all go grey and Submit is off.
    const int lit = slider_ ? StarsFor(slider_->value()) : 0;
    for (int i = 0; i < kStarCount; ++i) {
        starEnabled_[static_cast<std::size_t>(i)] = i < lit;
        Tint(parts_.stars[static_cast<std::size_t>(i)], i < lit ? Teal() : Grey());
    }
    SetSubmit(lit > 0);
}

void UIRateGame::Yes() {
    // The stars must be read before the dialog is hidden, because OnHidden clears them.
    if (StarsLit() >= 3) {
        GameController::Get().RateGame();  // clicks, and opens the store page of the platform
    } else {
        AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
        const SaveGameData& record = SaveGameController::Get().SaveGameData();
        // The version in the save record goes first; the application's own stands in when the
        // record has none.
        const std::string version = record.Version ? *record.Version : std::string(Application::version());
        std::string subject;
        switch (Application::platform()) {
            case Application::RuntimePlatform::Android:
            case Application::RuntimePlatform::Editor:
                subject = std::string(Application::productName()) + " Issue - Android V" + version;
                break;
            case Application::RuntimePlatform::IPhonePlayer:
                subject = std::string(Application::productName()) + " Issue - iOS V" + version;
                break;
        }
        // Only the subject and body are encoded, so the separators of the link itself stay intact.
        Application::OpenURL("mailto:" + feedbackAddress + "?subject=" + EscapeForMail(subject) +
                             "&body=" + EscapeForMail("Please tell us your issue: "));
    }
    // Either answer ends the offers: Due refuses while this flag is off. It is changed before the
    // save so that it reaches the record.
    SaveGameController::Get().SaveGameData().UIRateGameEnabled = false;
    SaveGameController::Get().SaveGame();
    UIController::Get().UIHide();
}

void UIRateGame::No() {
    // 1440 minutes of 600000000 ticks make 864000000000, one day. Due lets the prompt through
    // again once the clock reaches this value.
    SaveGameController::Get().SaveGameData().UIRateGameNextShowTime = Now() + 1440 * kTicksPerMinute;
    SaveGameController::Get().SaveGame();
    UIController::Get().UIHide();
}

void UIRateGame::OnHidden() {
    starEnabled_.fill(false);
    for (Image* star : parts_.stars) Tint(star, Grey());
    // Set without notifying, so the slider's listener does not run; the stars and Submit are
    // therefore reset here by hand.
    if (Slider* slider = slider_.get()) slider->SetValueWithoutNotify(0.0f);
    SetSubmit(false);
}

}  // namespace bs
