#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace bs {

/// How a particle effect looks and moves. Every default is set here, so an effect states only
/// what differs from a plain white burst.
struct ParticleSystemDef {
    /// Seconds one cycle of emission lasts.
    float duration = 1.0f;
    /// Starts a new cycle when one ends (the death effects do not loop).
    bool looping = false;
    /// Particles emitted at once when a cycle starts.
    int burstCount = 20;
    /// Particles per second over the cycle, beside the burst.
    float rateOverTime = 0.0f;
    /// Seconds a particle lives, picked between the two at birth.
    float minLifetime = 0.5f;
    float maxLifetime = 1.0f;
    /// World units per second at birth.
    float minSpeed = 1.0f;
    float maxSpeed = 3.0f;
    /// Side of the particle's square, world units.
    float minSize = 0.1f;
    float maxSize = 0.25f;
    /// Particles start in a circle of this radius around the system, world units.
    float shapeRadius = 0.0f;
    /// Direction spread around `direction`, degrees; 360 sends them every way.
    float spreadAngle = 360.0f;
    Vector2 direction = Vector2::up();
    /// World units per second squared, added to each particle's velocity.
    Vector2 gravity = Vector2::zero();
    /// Colour at birth and at death; a particle fades from one to the other over its life.
    Color startColor = Color::white();
    Color endColor = Color::clear();
    /// Size at death relative to size at birth.
    float endSizeFactor = 1.0f;
    /// Upper bound of live particles; emission beyond it is dropped. Storage is made once.
    int maxParticles = 64;
    /// Draw order among renderers of the same layer (higher is drawn later, on top).
    int sortingOrder = 0;
    /// Runs on scaled time by default; effects shown while the game is paused set false.
    bool useScaledTime = true;
};

/// A particle effect attached to a scene object. Particles live in world space: moving the
/// system after a burst leaves the burst where it was.
///
/// Plays on its own when its object becomes active unless `SetPlayOnAwake(false)`; pools switch
/// that off and play each effect where it is needed.
class ParticleSystem : public Renderer {
public:
    /// What Stop does with the particles already out.
    enum class StopBehavior {
        StopEmitting,          // no new particles; the live ones finish their lives
        StopEmittingAndClear,  // no new particles, and the live ones vanish now
    };

    ParticleSystem() : ParticleSystem(ParticleSystemDef{}) {}
    explicit ParticleSystem(const ParticleSystemDef& def);
    ~ParticleSystem() override = default;

    const ParticleSystemDef& def() const { return def_; }
    /// Takes effect for particles born from now on; storage grows only if maxParticles grew.
    void SetDef(const ParticleSystemDef& def);

    /// Automatic play when the object becomes active (true by default).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Starts a cycle from the beginning (the burst fires on the next update). With
    /// `withChildren`, every particle system below this object plays too.
    void Play(bool withChildren = true);
    /// Ends emission; see StopBehavior. With `withChildren`, for the systems below too.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes every live particle; emission goes on if playing.
    void Clear(bool withChildren = true);
    /// From Play until Stop, or until a cycle that does not loop has ended and its last particle
    /// has died. This system only; a pool takes a system that is not playing as free.
    bool isPlaying() const { return playing_; }
    /// Emitting now (this system only).
    bool isEmitting() const { return emitting_; }
    /// Live particles of this system.
    int particleCount() const { return static_cast<int>(count_); }

    /// Advances the simulation by `dt` seconds; the engine calls it each frame through OnUpdate.
    void Simulate(float dt);

    /// One live particle, world units and seconds.
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float size = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    /// Live particles, [0, particleCount()).
    const Particle* particles() const { return pool_.data(); }
    /// Colour and size factor of a particle at its current age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnEnable() override;
    void OnUpdate() override;
    void Collect(WorldDrawList& list) override;

private:
    void Emit(int n);
    float Random01();
    template <class F>
    void ForEachBelow(F&& f);

    ParticleSystemDef def_;
    std::vector<Particle> pool_;
    std::size_t count_ = 0;
    bool playOnAwake_ = true;
    bool autoPlayPending_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstPending_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace bs
