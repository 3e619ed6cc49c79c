#pragma once

namespace bs {

/// A subsystem of the engine layer (physics, tweens, input, rendering) that hooks into the frame.
/// Systems are called in the order of their `order` value, then registration.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Before anything else of the frame (input is gathered here).
    virtual void BeginFrame() {}
    /// After each round of OnPhysicsTick callbacks, once per fixed step of `fixedDt` seconds.
    virtual void PhysicsStep(float /*fixedDt*/) {}
    /// After OnUpdate and the routines, before OnLateUpdate (tweens advance here).
    virtual void AfterUpdate() {}
    /// After OnLateUpdate.
    virtual void Render() {}
    /// After the end-of-frame destruction and any scene switch.
    virtual void EndFrame() {}
    /// Before the objects of an unloading scene are destroyed.
    virtual void SceneUnloading() {}
};

}  // namespace bs
