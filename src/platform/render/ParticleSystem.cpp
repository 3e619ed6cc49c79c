/*
 * Simulates a fixed pool of particles and turns them into quads, with the live ones packed in the
 * first count_ entries. OnUpdate settles a pending automatic play and then runs Simulate, which
 * ages and moves what is alive before Emit adds newcomers. Play starts no particles itself: it
 * sets flags and timers that the next Simulate acts on. Collect reads the packed range and changes
 * nothing in it.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bs {

ParticleSystem::ParticleSystem(const ParticleSystemDef& def) {
    SetDef(def);
    SetSortingOrder(def.sortingOrder);
}

void ParticleSystem::SetDef(const ParticleSystemDef& def) {
    def_ = def;
    SetSortingOrder(def.sortingOrder);
    // A negative limit becomes 0, since the casts to size_t below would turn it into a huge count.
    def_.maxParticles = std::max(def_.maxParticles, 0);
    // Sized once so that bursts during play never allocate.
    if (pool_.size() < static_cast<std::size_t>(def_.maxParticles)) pool_.resize(static_cast<std::size_t>(def_.maxParticles));
    // A lower limit drops the live particles past it at once; the pool itself never shrinks.
    count_ = std::min(count_, static_cast<std::size_t>(def_.maxParticles));
}

template <class F>
void ParticleSystem::ForEachBelow(F&& f) {
    // The object's own system first, then every system of the descendants, depth first.
    struct Walk {
        // Objects without a particle system are still walked through, so systems deeper down are
        // reached. The callback must not add or remove components or children, as both lists are
        // being iterated.
        static void Run(Transform& t, F& fn) {
            for (const auto& c : t.gameObject().components()) {
                if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(*ps);
            }
            for (Transform* child : t.children()) Run(*child, fn);
        }
    };
    Walk::Run(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    auto start = [](ParticleSystem& ps) {
        // Cleared even when already playing, so an explicit call replaces the automatic start.
        // Particles left from an earlier run stay alive.
        ps.autoPlayPending_ = false;
        if (ps.playing_) return;
        ps.playing_ = true;
        ps.emitting_ = true;
        ps.burstPending_ = true;
        ps.cycleTime_ = 0.0f;
        ps.emitDebt_ = 0.0f;
    };
    if (!withChildren) {
        start(*this);
        return;
    }
    ForEachBelow(start);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    auto stop = [behavior](ParticleSystem& ps) {
        ps.autoPlayPending_ = false;
        // Live particles may remain after this; Simulate goes on ageing them although isPlaying()
        // is already false.
        ps.playing_ = false;
        ps.emitting_ = false;
        ps.burstPending_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps.count_ = 0;
    };
    if (!withChildren) {
        stop(*this);
        return;
    }
    ForEachBelow(stop);
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        count_ = 0;
        return;
    }
    ForEachBelow([](ParticleSystem& ps) { ps.count_ = 0; });
}

void ParticleSystem::OnEnable() {
    // Decided on the next update rather than now, so that whoever activates the object (a pool
    // making its copies) can still switch automatic play off in the same breath.
    autoPlayPending_ = playOnAwake_;
}

void ParticleSystem::OnUpdate() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        // Asked again because the setting may have changed since OnEnable. This system only: the
        // others have their own pending flag.
        if (playOnAwake_) Play(false);
    }
    Simulate(def_.useScaledTime ? Time::deltaTime() : Time::unscaledDeltaTime());
}

float ParticleSystem::Random01() {
    // xorshift32: effects are decoration, so they keep their own stream and leave the game's
    // seeded random source untouched.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1. The
    // state must never be 0, or the shifts would yield 0 forever.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int n) {
    const Vector3 origin = transform().position();
    const float baseAngle = std::atan2(def_.direction.y, def_.direction.x);
    const float spread = def_.spreadAngle * std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < n && count_ < static_cast<std::size_t>(def_.maxParticles); ++i) {
        Particle& p = pool_[count_++];
        // Centred on the direction: a spread of 90 around straight up gives angles from 45 to 135
        // degrees.
        const float angle = baseAngle + (Random01() - 0.5f) * spread;
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        const float speed = def_.minSpeed + (def_.maxSpeed - def_.minSpeed) * Random01();
        // The square root spreads births evenly over the circle's area; without it they would
        // crowd the centre. A draw of 0.25 lands at half the radius, which encloses a quarter of
        // the area.
        const float r = def_.shapeRadius * std::sqrt(Random01());
        const float shapeAngle = Random01() * 2.0f * std::numbers::pi_v<float>;
        p.position = Vector2{origin.x + r * std::cos(shapeAngle), origin.y + r * std::sin(shapeAngle)};
        p.velocity = dir * speed;
        p.size = def_.minSize + (def_.maxSize - def_.minSize) * Random01();
        p.age = 0.0f;
        // Kept above zero because ColorOf and SizeOf divide by it.
        p.lifetime = std::max(1e-3f, def_.minLifetime + (def_.maxLifetime - def_.minLifetime) * Random01());
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move the live ones; the dead are swapped out so the live stay packed.
    for (std::size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle takes this slot and i stays put, so the moved one is aged in
            // this same pass.
            p = pool_[--count_];
            continue;
        }
        p.velocity += def_.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        if (burstPending_) {
            burstPending_ = false;
            Emit(def_.burstCount);
        }
        const float before = cycleTime_;
        cycleTime_ += dt;
        // Counts only the part of the step inside the cycle: with a duration of 1, going from 0.9
        // to 1.2 gives 0.1 seconds of emission.
        const float active = std::min(cycleTime_, def_.duration) - std::min(before, def_.duration);
        emitDebt_ += def_.rateOverTime * std::max(active, 0.0f);
        const int n = static_cast<int>(emitDebt_);
        // The fraction carries over, so low rates still emit: at 10 per second and steps of 0.03,
        // the debt reaches 1.2 on the fourth step, one particle is born and 0.2 remains.
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        if (cycleTime_ >= def_.duration) {
            if (def_.looping) {
                // The overshoot carries into the next cycle, 1.2 becoming 0.2 for a duration of 1.
                // A duration of zero or less resets the time to 0, giving a burst on every update.
                cycleTime_ -= def_.duration > 0.0f ? def_.duration : cycleTime_;
                burstPending_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    // Checked after emission, so a burst born in this step keeps the system playing.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const { return Color::Lerp(def_.startColor, def_.endColor, p.age / p.lifetime); }

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // With an end factor of 0.5, a particle halfway through its life has 0.75 of its birth size.
    return p.size * (1.0f + (def_.endSizeFactor - 1.0f) * t);
}

void ParticleSystem::Collect(WorldDrawList& list) {
    if (count_ == 0) return;
    const Camera& camera = list.camera();
    const Texture* dot = list.system().softDotTexture().get();
    if (dot == nullptr) return;
    const float ppu = camera.pixelsPerUnit();
    // Depth follows the object as it is now, while x and y stay where each particle has flown.
    const float depth = transform().position().z;
    DrawQuad q;
    q.texture = dot;
    q.source = Rect{0.0f, 0.0f, static_cast<float>(dot->width()), static_cast<float>(dot->height())};
    for (std::size_t i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        const float size = SizeOf(p) * ppu;
        const Vector2 at = camera.WorldToOutputPixel(Vector3{p.position.x, p.position.y, depth});
        // The projected point is the square's centre, so half the size is taken off to get its
        // corner.
        q.destination = Rect{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
        q.color = ColorOf(p);
        list.Add(sortingLayer(), sortingOrder(), depth, q);
    }
}

}  // namespace bs
