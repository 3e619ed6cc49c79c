/*
 * Builds tweens as records in the manager's pool and hands back small handles to them. Each
 * factory picks a pair of plain functions that read and write one property, then fills in the end
 * value, length and kind of motion. Nothing on the target changes here: the manager reads the
 * start value at the tween's first update after its delay, and calls the write function from then
 * on. The settings made after the record is created must therefore be in place before that update.
 */
#include "platform/tween/Tween.h"

#include <utility>

namespace bs {
namespace {
using Record = TweenManager::Record;

// Bit i stands for component i of the value. Components whose bit is clear are read from the
// target again at each step and written back as they are.
constexpr std::uint8_t kX = 0x1;
constexpr std::uint8_t kY = 0x2;
constexpr std::uint8_t kZ = 0x4;

// Valid only for records made by ForTransform, which stores a Transform in the untyped target.
Transform& TransformOf(const Record& r) { return *static_cast<Transform*>(r.target); }

void ToFloats(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 FromFloats(const float* in) { return {in[0], in[1], in[2]}; }

void ReadPosition(const Record& r, float* out) { ToFloats(TransformOf(r).position(), out); }
void WritePosition(Record& r, const float* in) { TransformOf(r).SetPosition(FromFloats(in)); }
void ReadLocalPosition(const Record& r, float* out) { ToFloats(TransformOf(r).localPosition(), out); }
void WriteLocalPosition(Record& r, const float* in) { TransformOf(r).SetLocalPosition(FromFloats(in)); }
void ReadRotation(const Record& r, float* out) { ToFloats(TransformOf(r).eulerAngles(), out); }
void WriteRotation(Record& r, const float* in) { TransformOf(r).SetEulerAngles(FromFloats(in)); }
void ReadLocalRotation(const Record& r, float* out) { ToFloats(TransformOf(r).localEulerAngles(), out); }
void WriteLocalRotation(Record& r, const float* in) { TransformOf(r).SetLocalEulerAngles(FromFloats(in)); }
void ReadScale(const Record& r, float* out) { ToFloats(TransformOf(r).localScale(), out); }
void WriteScale(Record& r, const float* in) { TransformOf(r).SetLocalScale(FromFloats(in)); }

// Float tweens know their start from the caller; "reading" hands it back unchanged.
void ReadFloatStart(const Record& r, float* out) { out[0] = r.start[0]; }
// With an empty setter the tween still runs its time and completes.
void WriteFloat(Record& r, const float* in) {
    if (r.setter) r.setter(in[0]);
}
}  // namespace

// The end values are copied, so the caller's array may be a local. `dims` can be at most 4, the
// size of the buffer the manager computes values in.
Tween Tween::Make(void* target, const void* key, Handle<Object> life, Record::ReadFn read, Record::WriteFn write, int dims,
                  const float* end, float duration) {
    TweenManager& manager = TweenManager::Get();
    const std::uint32_t index = manager.Create(Record::Kind::Tweener);
    Record& r = manager.At(index);
    r.target = target;
    r.key = key;
    // Asked before the next line moves the handle away.
    r.hasLife = life.wasSet();
    r.life = std::move(life);
    r.read = read;
    r.write = write;
    r.dims = static_cast<std::uint8_t>(dims);
    for (int i = 0; i < dims; ++i) r.end[i] = end[i];
    // Negative lengths become 0, which the manager treats as already at the end on the first
    // update.
    r.duration = duration > 0.0f ? duration : 0.0f;
    return Tween(index);
}

Tween Tween::ForTransform(Transform& target, Record::ReadFn read, Record::WriteFn write, Vector3 to, float duration,
                          std::uint8_t mask) {
    const float end[3] = {to.x, to.y, to.z};
    Tween tween = Make(&target, tween::TargetKey(target), tween::TargetLife(target), read, write, 3, end, duration);
    TweenManager::Get().At(tween.index_).mask = mask;
    return tween;
}

Tween Tween::Move(Transform& target, Vector3 to, float duration) {
    return ForTransform(target, ReadPosition, WritePosition, to, duration);
}
// The zeros are placeholders that the mask keeps from the transform. From (1, 2, 3), MoveX to 5
// ends at x = 5 with whatever y and z are then, so a MoveY can run alongside.
Tween Tween::MoveX(Transform& target, float to, float duration) {
    return ForTransform(target, ReadPosition, WritePosition, {to, 0.0f, 0.0f}, duration, kX);
}
Tween Tween::MoveY(Transform& target, float to, float duration) {
    return ForTransform(target, ReadPosition, WritePosition, {0.0f, to, 0.0f}, duration, kY);
}
Tween Tween::MoveZ(Transform& target, float to, float duration) {
    return ForTransform(target, ReadPosition, WritePosition, {0.0f, 0.0f, to}, duration, kZ);
}
Tween Tween::LocalMove(Transform& target, Vector3 to, float duration) {
    return ForTransform(target, ReadLocalPosition, WriteLocalPosition, to, duration);
}
Tween Tween::LocalMoveX(Transform& target, float to, float duration) {
    return ForTransform(target, ReadLocalPosition, WriteLocalPosition, {to, 0.0f, 0.0f}, duration, kX);
}
Tween Tween::LocalMoveY(Transform& target, float to, float duration) {
    return ForTransform(target, ReadLocalPosition, WriteLocalPosition, {0.0f, to, 0.0f}, duration, kY);
}

// The wrapping waits until the start angle is read: from 350 to 10 the difference of -340 becomes
// +20, so the tween runs to 370. SetRelative takes precedence over it.
Tween Tween::Rotate(Transform& target, Vector3 toEuler, float duration, RotateMode mode) {
    Tween tween = ForTransform(target, ReadRotation, WriteRotation, toEuler, duration);
    TweenManager::Get().At(tween.index_).wrapAngles = mode == RotateMode::Shortest;
    return tween;
}
Tween Tween::LocalRotate(Transform& target, Vector3 toEuler, float duration, RotateMode mode) {
    Tween tween = ForTransform(target, ReadLocalRotation, WriteLocalRotation, toEuler, duration);
    TweenManager::Get().At(tween.index_).wrapAngles = mode == RotateMode::Shortest;
    return tween;
}

Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
    return ForTransform(target, ReadScale, WriteScale, to, duration);
}
Tween Tween::Scale(Transform& target, float uniform, float duration) {
    return Scale(target, Vector3{uniform, uniform, uniform}, duration);
}

// The end value is unused; the manager adds a fading sine to the start scale. With linear ease,
// start 1, punch 0.2, vibrato 1 and elasticity 0.5, the scale is 1.15 at a quarter of the time and
// 0.975 at three quarters.
Tween Tween::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    Tween tween = ForTransform(target, ReadScale, WriteScale, Vector3{}, duration);
    Record& r = TweenManager::Get().At(tween.index_);
    r.motion = Record::Motion::Punch;
    r.amount[0] = punch.x;
    r.amount[1] = punch.y;
    r.amount[2] = punch.z;
    r.vibrato = vibrato;
    r.elasticity = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    return tween;
}

// Offsets are added to the captured start position, so other movement of the target is overwritten
// meanwhile. With strength 0.4, vibrato 4 and fadeOut the jolts reach 0.4, 0.3, 0.2 and 0.1.
Tween Tween::ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    Tween tween = ForTransform(target, ReadPosition, WritePosition, Vector3{}, duration);
    Record& r = TweenManager::Get().At(tween.index_);
    r.motion = Record::Motion::Shake;
    r.strength = strength;
    r.vibrato = vibrato;
    r.randomness = randomness < 0.0f ? 0.0f : (randomness > 180.0f ? 180.0f : randomness);
    r.fadeOut = fadeOut;
    return tween;
}

Tween Tween::To(float from, float to, float duration, TweenFloatSetter setter) {
    const float end[1] = {to};
    Tween tween = Make(nullptr, nullptr, Handle<Object>(), ReadFloatStart, WriteFloat, 1, end, duration);
    Record& r = TweenManager::Get().At(tween.index_);
    // Stored now because there is no target to read it from later.
    r.start[0] = from;
    r.setter = std::move(setter);
    return tween;
}

// The target stays null, since the setter does the writing; the owner only supplies the key and
// the lifetime.
Tween Tween::To(const Object& owner, float from, float to, float duration, TweenFloatSetter setter) {
    Tween tween = To(from, to, duration, std::move(setter));
    Record& r = TweenManager::Get().At(tween.index_);
    r.key = &owner;
    r.life = Handle<Object>(const_cast<Object*>(&owner));
    r.hasLife = true;
    return tween;
}

// Refused after the start, when the end value has already been worked out. A float tween from 2 to
// 3 made relative ends at 5.
Tween Tween::SetRelative(bool relative) const {
    if (Record* r = record(); r && !r->started) r->relative = relative;
    return *this;
}

int Tween::KillById(std::string_view id, bool complete) {
    return TweenManager::Get().KillById(TweenManager::HashId(id), complete);
}
// A null key matches nothing, so float tweens without an owner are out of its reach.
int Tween::KillByKey(const void* key, bool complete) { return TweenManager::Get().KillByKey(key, complete); }
void Tween::KillAll(bool complete) { TweenManager::Get().KillAll(complete); }
// Tweens waiting for their delay count; killed ones do not, even before their records are
// released.
int Tween::ActiveCount() { return TweenManager::Get().activeCount(); }
Ease Tween::defaultEase() { return TweenManager::Get().defaultEase(); }
// Affects only tweens made afterwards, as each record copies the ease when it is created.
void Tween::SetDefaultEase(Ease ease) { TweenManager::Get().SetDefaultEase(ease); }

}  // namespace bs
