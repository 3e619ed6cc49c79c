/*
 * Switches a component on or off and passes its routine requests to the engine that owns its
 * object, so gameObject_ must be set before either is used.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace bs {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && !destroyed_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; no callback runs here.
    if (!gameObject_->activeInHierarchy()) return;
    if (enabled) {
        gameObject_->Activate(*this);
    } else if (live_) {
        // Cleared before the callback, so code run from OnDisable already finds the component not
        // live.
        live_ = false;
        gameObject_->engine().Guard(this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return gameObject_->engine().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { gameObject_->engine().StopRoutine(handle); }

void Component::StopAllRoutines() {
    if (routineCount_ > 0) gameObject_->engine().StopRoutinesOf(*this);
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // For bs::Door the last separator is at 2, so the result starts at 4: Door.
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace bs
