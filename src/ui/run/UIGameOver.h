#pragma once

#include "platform/core/Object.h"
#include "ui/kit/UIScreen.h"

namespace bs {

class Scene;
struct ScreenDef;
struct UIDef;

/// The end of a run: the score and the best score, the run written into the score list, the
/// fairness value adjusted, and then the rate prompt or an interstitial. Play stays frozen until
/// the player plays again or goes to the menu.
class UIGameOver final : public UIScreen {
public:
    static constexpr UIType kType = UIType::GameOver;
    /// The score list keeps this many runs, newest first.
    static constexpr std::size_t kScoreListLength = 10;
    UIGameOver() : UIScreen(kType) {}

    void SetScoreParts(TextLabel* scoreText, TextLabel* highScoreText);
    void SetScoreText();
    void SetHighScoreText();

protected:
    void OnDisplayed() override;
    void OnHidden() override;

private:
    Handle<TextLabel> scoreText_;
    Handle<TextLabel> highScoreText_;
};

/// The score, the best score, Play Again and Menu.
void MakeScreenPanel(Scene& scene, UIGameOver& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
