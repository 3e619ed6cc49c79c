#pragma once

#include "platform/core/Random.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace bs::test {

/// Hands out exactly the draws a test lists and counts them; running out is a test failure
/// (it throws), so "consumes no draw" can be checked too. Installed for its own lifetime.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values, std::vector<int> indices = {})
        : values_(std::move(values)), indices_(std::move(indices)), scope_(*this) {}

    float Value() override {
        if (valuesTaken_ >= values_.size()) throw std::out_of_range("unit draw not scripted");
        return values_[valuesTaken_++];
    }
    int Index(int count) override {
        if (indicesTaken_ >= indices_.size()) throw std::out_of_range("index draw not scripted");
        lastCount_ = count;
        return indices_[indicesTaken_++];
    }

    std::size_t valuesTaken() const { return valuesTaken_; }
    std::size_t indicesTaken() const { return indicesTaken_; }
    int lastCount() const { return lastCount_; }

private:
    std::vector<float> values_;
    std::vector<int> indices_;
    std::size_t valuesTaken_ = 0;
    std::size_t indicesTaken_ = 0;
    int lastCount_ = -1;
    Random::ScopedSource scope_;
};

}  // namespace bs::test
