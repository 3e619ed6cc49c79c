#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bs {

class TextLabel;


/// The room and coin numbers at the top of the play screen (see MakeHud), until the in-game
/// screen proper exists. Re-labels only when a number changes, so a steady frame costs nothing.
class HudCounters : public Component {
public:
    HudCounters(TextLabel* score, TextLabel* coins) : score_(score), coins_(coins) {}
    void OnLateUpdate() override;

private:
    Handle<TextLabel> score_;
    Handle<TextLabel> coins_;
    int shownScore_ = -1;
    int shownCoins_ = -1;
};

}  // namespace bs
