#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InplaceFunction.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace bs {

/// Completion callbacks and sequence steps. Up to 48 bytes of capture live inside the tween
/// record (`this` plus a handle or two); a bigger capture does not compile.
using TweenCallback = InplaceFunction<void(), 48>;
/// The setter of a float tween; the same in-place storage.
using TweenFloatSetter = InplaceFunction<void(float), 48>;

/// Owns every tween and sequence and advances them once per frame, after OnUpdate and the
/// routines (the AfterUpdate hook). Records are pooled: once the pool has grown to the game's
/// peak, creating, finishing and killing tweens allocates nothing.
///
/// One manager serves the process. On first use under a new engine (tests make one per case)
/// it drops every tween of the old one and registers itself with the new one.
///
/// Game code uses the Tween and Sequence handles; this class is their back end.
class TweenManager final : public EngineSystem {
public:
    /// Where the manager sits among the engine's systems.
    static constexpr int kSystemOrder = 100;

    /// A pooled tween, sequence or sequence callback. Public so that the typed front ends
    /// (Tween's templates over UI targets) can describe their target; not for game code.
    struct Record {
        enum class Kind : std::uint8_t { Free, Tweener, Sequence, Callback };
        enum class Motion : std::uint8_t { Lerp, Punch, Shake };
        using ReadFn = void (*)(const Record&, float* out);
        using WriteFn = void (*)(Record&, const float* in);

        std::uint32_t generation = 0;
        Kind kind = Kind::Free;
        Motion motion = Motion::Lerp;
        Ease ease = Ease::Linear;
        std::uint8_t dims = 0;    // how many of start/end are used
        std::uint8_t mask = 0xF;  // components written; the others keep their live value
        bool realtime = false;
        bool relative = false;
        bool wrapAngles = false;  // shortest-way rotation: end moved within 180 degrees of start
        bool started = false;
        bool completed = false;
        bool killed = false;
        bool locked = false;  // a sequence that has started or was nested takes no more steps
        bool hasLife = false;

        float delay = 0.0f;
        float duration = 0.0f;      // of a sequence: its timeline's length
        float elapsed = 0.0f;       // root records: time since creation, delay included
        std::uint64_t id = 0;       // 0: none
        const void* key = nullptr;  // what KillTarget matches
        Handle<Object> life;        // the record stops quietly once this is gone

        void* target = nullptr;
        ReadFn read = nullptr;
        WriteFn write = nullptr;
        float start[4] = {};
        float end[4] = {};

        // Punch and shake.
        float amount[3] = {};   // punch vector
        float strength = 0.0f;  // shake: largest offset
        float elasticity = 0.0f;
        float randomness = 0.0f;  // shake: degrees of direction change
        int vibrato = 0;
        bool fadeOut = false;
        std::uint32_t seed = 0;  // shake: drawn from the game's random source at the start

        TweenCallback onComplete;
        TweenFloatSetter setter;

        // Sequence tree (indices into the pool, -1 for none).
        std::int32_t parent = -1;
        std::int32_t firstChild = -1;
        std::int32_t lastChild = -1;
        std::int32_t next = -1;
        float startInParent = 0.0f;  // the child's start on its sequence's timeline
        float lastInsert = 0.0f;     // a sequence's join point: where its last step started
    };

    /// The manager, registered with the running engine. Throws when no engine runs.
    static TweenManager& Get();

    // --- used by Tween and Sequence ----------------------------------------------------------
    std::uint32_t Create(Record::Kind kind);
    /// The record behind a handle, or null once it finished, was killed or was recycled.
    Record* Find(std::uint32_t index, std::uint32_t generation);
    Record& At(std::uint32_t index) { return chunks_[index >> kChunkShift][index & kChunkMask]; }
    void Kill(std::uint32_t index, bool complete);
    /// Puts a fresh root record on a sequence's timeline at `time` seconds. False (logged) when
    /// either is gone, the sequence has started, or the step already runs or belongs elsewhere.
    bool AddToSequence(std::uint32_t sequence, std::uint32_t child, float time);
    int KillById(std::uint64_t id, bool complete);
    int KillByKey(const void* key, bool complete);
    void KillAll(bool complete);
    /// Root tweens and sequences still running (nested steps are counted with their sequence).
    int activeCount() const;
    /// Records the pool holds, in use or free.
    std::size_t capacity() const { return chunks_.size() * kChunkSize; }

    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

    static std::uint64_t HashId(std::string_view id);

    void AfterUpdate() override;

private:
    static constexpr std::uint32_t kChunkShift = 8;
    static constexpr std::uint32_t kChunkSize = 1U << kChunkShift;
    static constexpr std::uint32_t kChunkMask = kChunkSize - 1;
    static constexpr std::uint32_t kTombstone = 0xFFFFFFFFU;

    TweenManager();
    void Reset();
    void Grow();
    void Release(std::uint32_t index);
    void Advance(std::uint32_t index, float localTime);
    void AdvanceTweener(Record& r, float localTime);
    /// Starts the tweener if need be, applies `progress` (0 to 1) and finishes it at 1.
    void MoveTo(Record& r, float progress);
    void AdvanceSequence(Record& s, float localTime);
    void Capture(Record& r);
    void Apply(Record& r, float progress);
    void Finish(Record& r);
    void CompleteNow(std::uint32_t index);
    bool LifeGone(const Record& r) const { return r.hasLife && !r.life; }

    // Stable addresses: records are never moved, so a callback that starts tweens while the
    // manager walks the list cannot pull a record out from under it.
    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::uint32_t used_ = 0;  // records handed out at least once (high-water mark)
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> roots_;
    std::uint64_t engineSerial_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace bs
