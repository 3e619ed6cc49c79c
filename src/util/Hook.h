#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace bs {

/// Calls a hook the composition root must hand in. An unset one is a fault of the scene's set-up,
/// so it throws, naming the hook, instead of letting its caller skip the work in silence (the
/// same rule as SingleInstance<T>::Get). Hooks that may be left out are plain std::functions
/// their owner tests itself, each one documented as optional where it is declared.
template <class R, class... Params, class... Args>
R CallHook(const char* name, const std::function<R(Params...)>& hook, Args&&... args) {
    if (!hook) throw std::logic_error(std::string("the hook ") + name + " is not set");
    return hook(std::forward<Args>(args)...);
}

}  // namespace bs
