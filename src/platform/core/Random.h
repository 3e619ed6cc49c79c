#pragma once

#include <cstdint>

namespace bs {

/// Where the game's chance comes from. The seeded generator below is the only one in play;
/// tests put a scripted source in its place to hit exact draws (see Random::ScopedSource).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A float uniformly distributed over the closed interval [0, 1]: both ends can occur.
    virtual float Value() = 0;
    /// An integer uniformly distributed over [0, count - 1]; 0 for a count of 1 or less.
    virtual int Index(int count) = 0;
};

/// The game's one seeded random source. `--seed` sets it at start-up, so every run with the same
/// seed and frame step draws the same numbers. Main thread only; never seeded by game code.
class Random {
public:
    /// Restarts the sequence of draws. The same seed gives the same sequence on every platform
    /// (the generator is our own, not the standard library's).
    static void SetSeed(std::uint64_t seed);
    static std::uint64_t seed();

    /// The unit draw: uniform over the closed interval [0, 1].
    static float Value();
    /// The index draw: uniform over [0, count - 1]; 0 for a count of 1 or less.
    static int Index(int count);
    /// Uniform over [minInclusive, maxExclusive - 1]; minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform over the closed interval [min, max].
    static float Range(float min, float max);

    /// Replaces the source for its lifetime (tests); the seeded generator keeps its state.
    class ScopedSource {
    public:
        explicit ScopedSource(RandomSource& source);
        ~ScopedSource();
        ScopedSource(const ScopedSource&) = delete;
        ScopedSource& operator=(const ScopedSource&) = delete;

    private:
        RandomSource* previous_;
    };
};

}  // namespace bs
