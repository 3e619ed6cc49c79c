// What starting a sound effect costs, and whether it allocates, once its player exists: the
// game asks for one on every hit, coin and click, so it must be cheap and heap-free.
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "progress/AudioAsset.h"
#include "progress/AudioController.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using Effect = bs::AudioController::SoundEffectType;

enum class Mix {
    Rotating,  // the twelve effects in turn: players keep switching clips
    Repeated,  // one effect over and over (a run of coins): each player replays its clip
    AllBusy,   // ten long effects playing: every request walks all ten and is dropped
};

/// Plays batches of ten effects (every player starts one), stopping them untimed between
/// batches, except in AllBusy.
void RunPlaySoundEffect(benchmark::State& state, bs::AudioDevice::Kind kind, Mix mix) {
    const bool busy = mix == Mix::AllBusy;
    bs::PlatformLog::SetEcho(false);
    if (kind == bs::AudioDevice::Kind::SoundDevice) ::setenv("ALSOFT_DRIVERS", "null", 1);
    bs::AudioDevice::Select(kind);
    {
        const bs::AudioAsset asset = bs::AudioAsset::LoadFrom(bs::Application::assetsPath() + "/data/audio.json");
        bs::Engine engine;
        auto* controller = engine.activeScene().CreateObject("AudioController")->AddComponent<bs::AudioController>(asset);
        engine.Frame(1.0f / 60.0f);
        controller->StopAllBackgroundMusic();
        if (kind == bs::AudioDevice::Kind::SoundDevice && !bs::AudioDevice::Backend().audible()) {
            state.SkipWithError("OpenAL Soft's null output is not available");
        }
        // Warm up: every clip's buffer uploaded, then all ten players made.
        for (int i = 0; i < bs::AudioController::kSoundEffectCount; ++i) {
            controller->PlaySoundEffect(static_cast<Effect>(i));
            controller->SoundEffectsAudioSourceList()[0]->Stop();
        }
        for (int i = 0; i < bs::AudioController::kMaxSoundEffectPlayers; ++i) controller->PlaySoundEffect(Effect::PlayerDeath);
        if (!busy) {
            for (bs::AudioSource* p : controller->SoundEffectsAudioSourceList()) p->Stop();
        }

        constexpr int kBatches = 20'000;
        constexpr int kPerBatch = bs::AudioController::kMaxSoundEffectPlayers;
        bs::bench::AllocCounts allocs{};
        double seconds = 0.0;
        int effect = mix == Mix::Repeated ? static_cast<int>(Effect::CoinCollect) : 0;
        for (auto _ : state) {
            for (int b = 0; b < kBatches; ++b) {
                bs::bench::AllocWindow window;
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < kPerBatch; ++i) {
                    controller->PlaySoundEffect(static_cast<Effect>(effect));
                    if (mix == Mix::Rotating) effect = (effect + 1) % bs::AudioController::kSoundEffectCount;
                }
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const auto e = window.elapsed();
                allocs.news += e.news;
                allocs.mallocs += e.mallocs;
                if (!busy) {
                    for (bs::AudioSource* p : controller->SoundEffectsAudioSourceList()) p->Stop();
                }
            }
        }
        const double calls = static_cast<double>(state.iterations()) * kBatches * kPerBatch;
        state.counters["ns_per_call"] = seconds * 1e9 / calls;
        state.counters["allocs_per_call"] = static_cast<double>(allocs.total()) / calls;
        state.counters["players"] = static_cast<double>(controller->SoundEffectsAudioSourceList().size());
    }
    bs::AudioDevice::Close();
}

void BM_PlaySoundEffectDeviceFree(benchmark::State& state) {
    RunPlaySoundEffect(state, bs::AudioDevice::Kind::DeviceFree, Mix::Rotating);
}
void BM_PlaySoundEffectDeviceFreeAllBusy(benchmark::State& state) {
    RunPlaySoundEffect(state, bs::AudioDevice::Kind::DeviceFree, Mix::AllBusy);
}
// OpenAL Soft's "null" output runs the library's real code paths and mixer thread without a card.
void BM_PlaySoundEffectOpenALRotating(benchmark::State& state) {
    RunPlaySoundEffect(state, bs::AudioDevice::Kind::SoundDevice, Mix::Rotating);
}
void BM_PlaySoundEffectOpenALRepeated(benchmark::State& state) {
    RunPlaySoundEffect(state, bs::AudioDevice::Kind::SoundDevice, Mix::Repeated);
}

#define AUDIO_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
AUDIO_BENCHMARK(BM_PlaySoundEffectDeviceFree);
AUDIO_BENCHMARK(BM_PlaySoundEffectDeviceFreeAllBusy);
AUDIO_BENCHMARK(BM_PlaySoundEffectOpenALRotating);
AUDIO_BENCHMARK(BM_PlaySoundEffectOpenALRepeated);

}  // namespace

BENCHMARK_MAIN();
