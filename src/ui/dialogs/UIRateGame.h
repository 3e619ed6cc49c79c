#pragma once

#include "platform/core/Object.h"
#include "ui/kit/UIScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace bs {

class GameObject;
class Image;
class Scene;
class Slider;
class TextLabel;
class UIAction;
struct ScreenDef;
struct UIDef;

/// The rate prompt: one to five stars on a slider. Three or more open the store page, fewer a
/// feedback e-mail. Offered after a game over from the fifth run of a launch on, never to
/// players under 13, not for a day after a "not now", and not again once answered (until an
/// update of the game).
class UIRateGame final : public UIScreen {
public:
    static constexpr UIType kType = UIType::RateGame;
    static constexpr int kStarCount = 5;
    /// Ticks of 100 ns in a minute (the save record's time unit).
    static constexpr std::int64_t kTicksPerMinute = 600000000;
    UIRateGame() : UIScreen(kType) {}

    // Settings.
    /// Opens whenever asked, due or not: for looking at it (--screen RateGame).
    bool offerWhenNotDue = false;
    /// Where the feedback e-mail goes.
    std::string feedbackAddress = "feedback@bladespire.example";
    /// The local date and time in ticks of 100 ns since the first day of year 1; the system
    /// clock unless a test sets another.
    std::function<std::int64_t()> now;

    struct Parts {
        GameObject* androidObject = nullptr;
        Image* androidIconImage = nullptr;
        TextLabel* androidTitleText = nullptr;
        std::array<Image*, kStarCount> stars{};
        Slider* androidStarSlider = nullptr;
        UIAction* androidSubmitButton = nullptr;
        UIAction* androidSubmitButtonTextButton = nullptr;
    };
    void SetParts(const Parts& parts);

    void OnCreate() override;

    /// The offer rule; the game-over screen asks it. It holds on iPhone too, where the game over
    /// then shows neither the prompt nor an interstitial.
    bool Due() const;
    /// Opens only when due (or for a designer's look), and never on iPhone, where its stars are
    /// hidden and it would be an empty dialog.
    bool CanDisplay() const override;
    /// The Submit buttons.
    void Yes();
    /// "Not now".
    void No();
    void AndroidSliderValueChangeCheck();

    /// Stars lit, 0 to 5, for a slider value.
    static int StarsFor(float value);
    int StarsLit() const;
    std::int64_t Now() const;
    /// The local time of the system clock, in the record's ticks.
    static std::int64_t LocalTicksNow();
    const Parts& RateParts() const { return parts_; }
    TextLabel* SubmitText() const { return androidSubmitText_.get(); }

protected:
    void OnHidden() override;

private:
    void SetSubmit(bool interactable);

    Parts parts_;
    Handle<Slider> slider_;
    Handle<TextLabel> androidSubmitText_;
    std::array<bool, kStarCount> starEnabled_{};
};

/// The rate prompt's layout (UIRateGameLayout.cpp).
void MakeScreenPanel(Scene& scene, UIRateGame& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
