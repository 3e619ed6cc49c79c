#pragma once

#include "platform/core/GameObject.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace bs {

/// The controllers' single-instance rule as a mix-in: `class GameController : public Component,
/// public SingleInstance<GameController>` gives `GameController::Instance`.
///
/// Call ClaimInstance from OnCreate: the first instance wins (and, by default, its object survives
/// scene loads); a later copy destroys its own scene object and must stop what it was doing.
/// ClaimInstanceIfUnset is for the two controllers that only take the slot when it is free and
/// never destroy copies. The slot empties itself when the instance is destroyed.
///
/// `Instance` may be null: read it only for a controller that may legitimately be absent from a
/// scene (the list is OPTIONAL_CONTROLLERS in cmake/CheckInstanceReads.cmake, which the test
/// instance_reads_check holds). A controller the scene always has is reached with Get.
template <class T>
class SingleInstance {
public:
    static inline T* Instance = nullptr;

    /// The instance of a controller the scene is built with. Its absence is a fault of the
    /// scene's set-up, so it throws (naming the class) instead of letting the caller skip its
    /// work in silence.
    static T& Get() {
        if (Instance == nullptr) {
            // "... [with T = bs::AudioController]": the class's name without a type-name library.
            constexpr std::string_view signature = __PRETTY_FUNCTION__;
            const std::size_t from = signature.rfind("T = ");
            const std::string name(from == std::string_view::npos ? signature : signature.substr(from + 4));
            throw std::logic_error("no " + name.substr(0, name.find_first_of("];")) + " in the scene");
        }
        return *Instance;
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() {
        if (Instance != nullptr && static_cast<SingleInstance*>(Instance) == this) Instance = nullptr;
    }

    enum class Lifetime { SurvivesSceneLoads, SceneOnly };

    /// True when this copy is now the instance; false when it lost and is being destroyed.
    bool ClaimInstance(Lifetime lifetime = Lifetime::SurvivesSceneLoads) {
        T* self = static_cast<T*>(this);
        if (Instance != nullptr && Instance != self) {
            Destroy(&self->gameObject());
            return false;
        }
        Instance = self;
        if (lifetime == Lifetime::SurvivesSceneLoads) self->gameObject().DontDestroyOnLoad();
        return true;
    }

    /// True when this copy took the free slot; a copy that finds it taken is left alone.
    bool ClaimInstanceIfUnset() {
        if (Instance != nullptr) return false;
        Instance = static_cast<T*>(this);
        return true;
    }
};

}  // namespace bs
