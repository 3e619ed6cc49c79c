#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace bs {

/// Runs a hook of UIController::Hooks if one is set; an unset one answers its type's default
/// (0, false, an empty text), so a test scene without the play layer still routes its screens.
template <class R, class... Params, class... Args>
R RunHook(const std::function<R(Params...)>& hook, Args&&... args) {
    if (!hook) {
        if constexpr (std::is_void_v<R>) {
            return;
        } else {
            return R{};
        }
    }
    return hook(std::forward<Args>(args)...);
}

}  // namespace bs
