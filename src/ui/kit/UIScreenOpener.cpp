#include "ui/kit/UIScreenOpener.h"

#include "debug/Debug.h"
#include "platform/core/Clock.h"
#include "ui/dialogs/UIRateGame.h"
#include "ui/kit/UIController.h"
#include "ui/run/UIGameContinue.h"

#include <algorithm>
#include <string>

namespace bs {

std::vector<UIType> RouteToScreen(UIType target) {
    std::vector<UIType> route;
    for (UIType t = target; t != UIType::Display; t = RulesOf(t).opensOver) route.push_back(t);
    std::reverse(route.begin(), route.end());
    return route;
}

void UIScreenOpener::OnUpdate() {
    if (done_) return;
    const double now = Time::unscaledTime();
    if (startedAt_ < 0.0) startedAt_ = now;
    UIController& ui = UIController::Get();
    // Looked at on purpose: the rate prompt opens although this launch has not earned it.
    if (target_ == UIType::RateGame) {
        if (bs::UIRateGame* rate = ui.UIRateGame()) rate->offerWhenNotDue = true;
    }
    // The first run of a launch brings the tutorial over the HUD; a look at another screen of the
    // run closes it, as its PLAY button does, and goes on from the HUD.
    if (ui.ActiveUI() == UIType::Tutorial && target_ != UIType::Tutorial) {
        ui.UIHide();
        return;
    }
    const std::vector<UIType> route = RouteToScreen(target_);
    // The next step is the one after the deepest step already showing.
    const auto showing = std::find(route.rbegin(), route.rend(), ui.ActiveUI());
    const std::size_t next = showing == route.rend() ? 0 : static_cast<std::size_t>(route.rend() - showing);
    if (next >= route.size()) {
        done_ = true;
        return;
    }
    if (now - startedAt_ > giveUpAfter) {
        Debug::LogWarning("--screen: " + std::string(UITypeName(target_)) + " did not open");
        done_ = true;
        return;
    }
    if (lastTry_ >= 0.0 && now - lastTry_ < retryInterval) return;
    // Refused, the offer would be spent and the run sent to the game-over screen (and the walk
    // round again into a new run): it is asked for once it can show, on a phone once the video
    // has loaded.
    if (route[next] == UIType::GameContinue) {
        if (const bs::UIGameContinue* offer = ui.UIGameContinue(); offer != nullptr && !offer->CanDisplay()) return;
    }
    lastTry_ = now;
    ui.DisplayUI(route[next]);
}

}  // namespace bs
