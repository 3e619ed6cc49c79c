#pragma once

#include "platform/core/GameObject.h"

namespace bs {

/// The controllers' single-instance rule as a mix-in: `class GameController : public Component,
/// public SingleInstance<GameController>` gives `GameController::Instance`.
///
/// Call ClaimInstance from OnCreate: the first instance wins (and, by default, its object survives
/// scene loads); a later copy destroys its own scene object and must stop what it was doing.
/// ClaimInstanceIfUnset is for the two controllers that only take the slot when it is free and
/// never destroy copies. The slot empties itself when the instance is destroyed.
template <class T>
class SingleInstance {
public:
    static inline T* Instance = nullptr;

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
