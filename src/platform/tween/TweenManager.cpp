#include "platform/tween/TweenManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bs {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float WrapTo180(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r <= -180.0f) r += 360.0f;
    return r;
}

// Oscillates about 0 and dies away to exactly 0 at the end; swings against the punch are
// scaled by the elasticity (0: the value only ever goes the punch's way).
float PunchCurve(float e, int vibrato, float elasticity) {
    const float waves = static_cast<float>(std::max(vibrato, 1));
    float s = std::sin(kTwoPi * waves * e);
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - e);
}

// A repeatable value in [-1, 1] for shake point `j` of the shake seeded with `seed`.
float Jitter(std::uint32_t seed, std::uint32_t j) {
    std::uint32_t x = seed ^ (j * 0x9E3779B9U);
    x ^= x >> 16U;
    x *= 0x7FEB352DU;
    x ^= x >> 15U;
    x *= 0x846CA68BU;
    x ^= x >> 16U;
    return static_cast<float>(x >> 8U) / 8388607.5f - 1.0f;
}

void ReportCallbackFailure() {
    if (Engine* engine = Engine::TryCurrent()) engine->ReportException(nullptr, "TweenCallback");
}

// A target read or write (a float tween's setter among them) is game code and may throw. The
// tween is reported once, naming its component where it has one, and stopped where it stands,
// without its OnComplete, as if its target had gone.
void Break(TweenManager::Record& r) {
    if (Engine* engine = Engine::TryCurrent()) {
        const auto* owner = dynamic_cast<const Component*>(r.life.get());
        engine->ReportException(owner, r.setter ? "TweenSetter" : "TweenTarget");
    }
    r.killed = true;
}

void Fire(const TweenCallback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        ReportCallbackFailure();
    }
}
}  // namespace

TweenManager::TweenManager() {
    // Room for a busy screen before the pool has to grow.
    Grow();
    Grow();
    free_.reserve(1024);
    roots_.reserve(1024);
}

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    Engine& engine = Engine::Current();
    if (manager.engineSerial_ != engine.serial()) {
        manager.Reset();
        manager.engineSerial_ = engine.serial();
        engine.AddSystem(&manager, kSystemOrder);
    }
    return manager;
}

std::uint64_t TweenManager::HashId(std::string_view id) {
    // FNV-1a; 0 is kept for "no id".
    std::uint64_t h = 14695981039346656037ULL;
    for (char c : id) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h == 0 ? 1 : h;
}

void TweenManager::Grow() { chunks_.push_back(std::make_unique<Record[]>(kChunkSize)); }

void TweenManager::Reset() {
    for (std::uint32_t i = 0; i < used_; ++i) {
        Record& r = At(i);
        if (r.kind != Record::Kind::Free) {
            const std::uint32_t generation = r.generation + 1;
            r = Record{};
            r.generation = generation;
        }
    }
    free_.clear();
    for (std::uint32_t i = used_; i-- > 0;) free_.push_back(i);
    roots_.clear();
}

std::uint32_t TweenManager::Create(Record::Kind kind) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (used_ == capacity()) Grow();
        index = used_++;
    }
    Record& r = At(index);
    r.kind = kind;
    r.ease = kind == Record::Kind::Sequence ? Ease::Linear : defaultEase_;
    roots_.push_back(index);
    return index;
}

TweenManager::Record* TweenManager::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= used_) return nullptr;
    Record& r = At(index);
    if (r.generation != generation || r.kind == Record::Kind::Free || r.killed || r.completed) return nullptr;
    return &r;
}

void TweenManager::Release(std::uint32_t index) {
    Record& r = At(index);
    if (r.kind == Record::Kind::Free) return;
    for (std::int32_t c = r.firstChild; c >= 0;) {
        const std::int32_t next = At(static_cast<std::uint32_t>(c)).next;
        Release(static_cast<std::uint32_t>(c));
        c = next;
    }
    const std::uint32_t generation = r.generation + 1;
    // Field by field rather than `r = Record{}`: a fresh Record would be built on the stack and
    // copied, and the callbacks are reset in place anyway.
    r.onComplete.reset();
    r.setter.reset();
    r.life.reset();
    r.kind = Record::Kind::Free;
    r.motion = Record::Motion::Lerp;
    r.dims = 0;
    r.mask = 0xF;
    r.realtime = r.relative = r.wrapAngles = r.started = r.completed = r.killed = r.locked = r.hasLife = false;
    r.fadeOut = false;
    r.delay = r.duration = r.elapsed = 0.0f;
    r.id = 0;
    r.key = nullptr;
    r.target = nullptr;
    r.read = nullptr;
    r.write = nullptr;
    r.parent = r.firstChild = r.lastChild = r.next = -1;
    r.startInParent = r.lastInsert = 0.0f;
    r.generation = generation;
    free_.push_back(index);
}

// --- the frame ---------------------------------------------------------------------------------

void TweenManager::AfterUpdate() {
    const float dt = Time::deltaTime();
    const float unscaledDt = Time::unscaledDeltaTime();
    // Tweens that callbacks start join the end of the list and wait for the next frame, as if
    // started right after this update: a walk in two legs then takes exactly its two durations.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = roots_[i];
        if (index == kTombstone) continue;
        Record& r = At(index);
        if (r.killed || r.completed) continue;
        r.elapsed += r.realtime ? unscaledDt : dt;
        const float local = r.elapsed - r.delay;
        if (local < 0.0f) continue;
        Advance(index, local);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        const std::uint32_t index = roots_[i];
        if (index == kTombstone) continue;
        const Record& r = At(index);
        if (r.killed || r.completed) {
            Release(index);
        } else {
            roots_[kept++] = index;
        }
    }
    roots_.resize(kept);
}

void TweenManager::Advance(std::uint32_t index, float localTime) {
    Record& r = At(index);
    if (LifeGone(r)) {
        r.killed = true;  // the target is gone: stop quietly, no callback
        return;
    }
    switch (r.kind) {
        case Record::Kind::Tweener: AdvanceTweener(r, localTime); break;
        case Record::Kind::Sequence: AdvanceSequence(r, localTime); break;
        case Record::Kind::Callback:
            if (!r.completed) Finish(r);
            break;
        case Record::Kind::Free: break;
    }
}

void TweenManager::AdvanceTweener(Record& r, float localTime) {
    const float progress = r.duration > 0.0f ? std::min(localTime / r.duration, 1.0f) : 1.0f;
    MoveTo(r, progress);
}

void TweenManager::MoveTo(Record& r, float progress) {
    // Records never move, so `r` holds whatever the target's code does to the pool meanwhile.
    try {
        if (!r.started) {
            Capture(r);
            r.started = true;
        }
        Apply(r, progress);
    } catch (...) {
        Break(r);
        return;
    }
    // A setter may have killed its own tween: then it is over without its callback.
    if (progress >= 1.0f && !r.completed && !r.killed) Finish(r);
}

void TweenManager::AdvanceSequence(Record& s, float localTime) {
    s.started = true;
    s.locked = true;
    const float length = s.duration;
    const float progress = length > 0.0f ? std::min(localTime / length, 1.0f) : 1.0f;
    const float t = progress >= 1.0f ? length : EaseValue(s.ease, progress) * length;
    for (std::int32_t c = s.firstChild; c >= 0; c = At(static_cast<std::uint32_t>(c)).next) {
        const auto childIndex = static_cast<std::uint32_t>(c);
        Record& child = At(childIndex);
        if (child.killed) continue;
        const float local = t - child.startInParent;
        if (local < 0.0f) continue;
        // A finished step is left alone, so that a later step on the same property owns it.
        if (child.completed && local >= child.duration) continue;
        Advance(childIndex, local);
        if (s.killed) return;  // a step's callback killed its own sequence
    }
    if (progress >= 1.0f && !s.completed) Finish(s);
}

void TweenManager::Finish(Record& r) {
    r.completed = true;
    Fire(r.onComplete);
}

void TweenManager::Capture(Record& r) {
    if (r.read != nullptr) r.read(r, r.start);
    switch (r.motion) {
        case Record::Motion::Lerp:
            for (int i = 0; i < r.dims; ++i) {
                if (r.relative) {
                    r.end[i] += r.start[i];
                } else if (r.wrapAngles) {
                    r.end[i] = r.start[i] + WrapTo180(r.end[i] - r.start[i]);
                }
            }
            break;
        case Record::Motion::Punch: break;
        case Record::Motion::Shake: {
            // Drawn once at the start, so the whole shake follows the game's seed.
            r.seed = static_cast<std::uint32_t>(Random::Index(0x7FFFFFFF));
            r.amount[0] = Random::Range(0.0f, 360.0f);  // first direction
            break;
        }
    }
}

void TweenManager::Apply(Record& r, float progress) {
    float v[4] = {};
    const bool done = progress >= 1.0f;
    const float e = done ? 1.0f : EaseValue(r.ease, progress);
    switch (r.motion) {
        case Record::Motion::Lerp:
            for (int i = 0; i < r.dims; ++i) v[i] = done ? r.end[i] : r.start[i] + (r.end[i] - r.start[i]) * e;
            break;
        case Record::Motion::Punch: {
            const float f = done ? 0.0f : PunchCurve(e, r.vibrato, r.elasticity);
            for (int i = 0; i < r.dims; ++i) v[i] = done ? r.start[i] : r.start[i] + r.amount[i] * f;
            break;
        }
        case Record::Motion::Shake: {
            for (int i = 0; i < r.dims; ++i) v[i] = r.start[i];
            if (done) break;
            // `vibrato` shake points with straight moves between them, from the start and back
            // to it; each point turns about 180 degrees from the last, give or take `randomness`.
            const int points = std::max(r.vibrato, 1);
            const float position = e * static_cast<float>(points + 1);
            const int segment = std::min(static_cast<int>(position), points);
            const float within = position - static_cast<float>(segment);
            float angle = r.amount[0];
            float from[2] = {0.0f, 0.0f};
            float to[2] = {0.0f, 0.0f};
            for (int j = 1; j <= segment + 1 && j <= points; ++j) {
                if (j > 1) angle += 180.0f + r.randomness * Jitter(r.seed, static_cast<std::uint32_t>(j));
                const float fade = r.fadeOut ? 1.0f - static_cast<float>(j - 1) / static_cast<float>(points) : 1.0f;
                const float reach = r.strength * fade;
                from[0] = to[0];
                from[1] = to[1];
                to[0] = std::cos(angle * kDegToRad) * reach;
                to[1] = std::sin(angle * kDegToRad) * reach;
            }
            if (segment >= points) {  // the last leg runs home
                from[0] = to[0];
                from[1] = to[1];
                to[0] = to[1] = 0.0f;
            }
            v[0] += from[0] + (to[0] - from[0]) * within;
            v[1] += from[1] + (to[1] - from[1]) * within;
            break;
        }
    }
    if (r.mask != 0xF && r.read != nullptr) {
        float live[4] = {};
        r.read(r, live);
        for (int i = 0; i < r.dims; ++i) {
            if ((r.mask & (1U << static_cast<unsigned>(i))) == 0) v[i] = live[i];
        }
    }
    if (r.write != nullptr) r.write(r, v);
}

// --- kill --------------------------------------------------------------------------------------

void TweenManager::CompleteNow(std::uint32_t index) {
    Record& r = At(index);
    if (LifeGone(r)) return;
    switch (r.kind) {
        case Record::Kind::Tweener: MoveTo(r, 1.0f); break;
        case Record::Kind::Sequence: AdvanceSequence(r, r.duration); break;
        case Record::Kind::Callback:
            if (!r.completed) Finish(r);
            break;
        case Record::Kind::Free: break;
    }
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    Record& r = At(index);
    if (r.kind == Record::Kind::Free || r.killed || r.completed) return;
    if (complete) CompleteNow(index);
    r.killed = true;
}

int TweenManager::KillById(std::uint64_t id, bool complete) {
    if (id == 0) return 0;
    int killed = 0;
    for (std::uint32_t i = 0; i < used_; ++i) {
        const Record& r = At(i);
        if (r.kind != Record::Kind::Free && !r.killed && !r.completed && r.id == id) {
            Kill(i, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillByKey(const void* key, bool complete) {
    if (key == nullptr) return 0;
    int killed = 0;
    for (std::uint32_t i = 0; i < used_; ++i) {
        const Record& r = At(i);
        if (r.kind != Record::Kind::Free && !r.killed && !r.completed && r.key == key) {
            Kill(i, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i] != kTombstone) Kill(roots_[i], complete);
    }
}

int TweenManager::activeCount() const {
    int n = 0;
    for (const std::uint32_t index : roots_) {
        if (index == kTombstone) continue;
        const Record& r = chunks_[index >> kChunkShift][index & kChunkMask];
        if (!r.killed && !r.completed) ++n;
    }
    return n;
}

// --- sequences ---------------------------------------------------------------------------------

bool TweenManager::AddToSequence(std::uint32_t sequence, std::uint32_t child, float time) {
    auto refuse = [](const char* why) {
        PlatformLog::Write(PlatformLog::Type::Warning, std::string("Sequence step refused: ") + why);
        return false;
    };
    if (sequence == child) return refuse("a sequence cannot hold itself");
    Record& s = At(sequence);
    Record& c = At(child);
    if (s.locked) return refuse("the sequence has started or is nested; build it before it runs");
    if (c.parent >= 0) return refuse("the step already belongs to a sequence");
    if (c.started || c.elapsed > 0.0f) return refuse("the step is already running on its own");

    // Off the root list: from now on its sequence drives it. Fresh records sit at the end.
    for (std::size_t i = roots_.size(); i-- > 0;) {
        if (roots_[i] == child) {
            roots_[i] = kTombstone;
            break;
        }
    }
    c.parent = static_cast<std::int32_t>(sequence);
    c.startInParent = std::max(time, 0.0f) + std::max(c.delay, 0.0f);
    c.delay = 0.0f;
    c.realtime = false;
    if (c.kind == Record::Kind::Sequence) c.locked = true;  // its length is now part of ours
    if (s.lastChild >= 0) {
        At(static_cast<std::uint32_t>(s.lastChild)).next = static_cast<std::int32_t>(child);
    } else {
        s.firstChild = static_cast<std::int32_t>(child);
    }
    s.lastChild = static_cast<std::int32_t>(child);
    s.lastInsert = std::max(time, 0.0f);
    s.duration = std::max(s.duration, c.startInParent + std::max(c.duration, 0.0f));
    return true;
}

}  // namespace bs
