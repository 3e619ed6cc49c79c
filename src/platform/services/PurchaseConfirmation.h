#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>

namespace bs {

class Button;
class GameObject;
class Scene;
class TextLabel;
class Transform;

/// The desktop store's "buy this?" overlay: a dimmed screen that swallows every touch, and a
/// panel with the product, its price and Buy and Cancel. It lies above every canvas of the game,
/// so nothing of the game can be pressed while a purchase waits for its answer.
class PurchaseConfirmation : public Component {
public:
    /// Builds the overlay (hidden) under `parent` in `scene`.
    static PurchaseConfirmation* Make(Scene& scene, Transform* parent);

    /// Shows the question; exactly one of the two answers runs, once, on the button's click.
    void Show(const std::string& title, const std::string& price, std::function<void()> buy, std::function<void()> cancel);
    void Hide();
    bool Showing() const;
    /// What the buttons do (tests and the keyboard press them through the buttons too).
    void Buy();
    void Cancel();

    /// Above the screens, the dialogs, the debug overlays and the desktop ads' overlays: a question
    /// about money is never hidden under an advertisement.
    static constexpr int kSortingOrder = 31000;

private:
    void Answer(bool buy);

    Handle<GameObject> root_;
    Handle<TextLabel> product_;
    Handle<Button> buyButton_;
    Handle<Button> cancelButton_;
    /// Where keyboard focus moved before the question took it.
    Handle<GameObject> previousNavigationRoot_;
    std::function<void()> buy_;
    std::function<void()> cancel_;
};

}  // namespace bs
