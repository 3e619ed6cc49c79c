#pragma once

#include "platform/core/Component.h"
#include "ui/UIType.h"

namespace bs {

/// Makes the main menu's and the in-game screen's marketing calls by watching the screen stack:
/// when the main menu comes up it waits (looking every 0.1 s) for the first icon, then shows both
/// elements, and shows them at once on later visits. It waits kMaxIconWait at most: an icon that
/// never comes (a broken server, nothing left to promote) must not keep the remove-ads button
/// away, so after that the button shows alone; when the menu goes the panel hides; when a
/// run starts both hide and the next visit promotes another game. Meant to go once the screens
/// call UIMarketingController themselves.
class UIMarketingScreenWatch : public Component {
public:
    /// Seconds of game time.
    static constexpr float kMaxIconWait = 1.5f;

    void OnUpdate() override;

private:
    Routine WaitForFirstIcon();
    UIType last_ = UIType::Display;
    bool firstDisplay_ = true;
    RoutineHandle waiting_;
};

}  // namespace bs
