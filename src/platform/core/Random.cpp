#include "platform/core/Random.h"

namespace bs {
namespace {

// PCG32 (XSH RR): small, fast, and the same sequence everywhere, which std::mt19937 with the
// standard distributions does not promise across library versions.
class SeededGenerator final : public RandomSource {
public:
    void Seed(std::uint64_t seed) {
        seed_ = seed;
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }
    std::uint64_t seed() const { return seed_; }

    std::uint32_t Next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        const auto rot = static_cast<std::uint32_t>(old >> 59U);
        return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
    }

    float Value() override {
        // 24 bits over 2^24 - 1 steps: every value is exact in a float, and 0 and 1 both occur.
        constexpr float kScale = 1.0f / 16777215.0f;
        return static_cast<float>(Next() >> 8U) * kScale;
    }

    int Index(int count) override {
        if (count <= 1) return 0;
        // Rejection keeps the draw unbiased for counts that do not divide 2^32.
        const auto n = static_cast<std::uint32_t>(count);
        const std::uint32_t limit = static_cast<std::uint32_t>(-n) % n;
        for (;;) {
            const std::uint32_t r = Next();
            if (r >= limit) return static_cast<int>(r % n);
        }
    }

private:
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    std::uint64_t state_ = 0;
    std::uint64_t seed_ = 0;
};

SeededGenerator& Generator() {
    static SeededGenerator generator = [] {
        SeededGenerator g;
        g.Seed(1);
        return g;
    }();
    return generator;
}

RandomSource*& CurrentSource() {
    static RandomSource* source = &Generator();
    return source;
}

}  // namespace

void Random::SetSeed(std::uint64_t seed) { Generator().Seed(seed); }
std::uint64_t Random::seed() { return Generator().seed(); }
float Random::Value() { return CurrentSource()->Value(); }
int Random::Index(int count) { return CurrentSource()->Index(count); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return minInclusive + Index(maxExclusive - minInclusive);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Random::ScopedSource::ScopedSource(RandomSource& source) : previous_(CurrentSource()) { CurrentSource() = &source; }
Random::ScopedSource::~ScopedSource() { CurrentSource() = previous_; }

}  // namespace bs
