#pragma once

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenControls.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTargets.h"

#include <string_view>
#include <type_traits>

namespace bs {

class Sequence;

/// A running tween: a handle to a pooled record that moves one property of one target from its
/// value at the start (read after the delay) to an end value over `duration` seconds.
///
///     Tween::MoveY(transform(), transform().position().y + 3.0f, 1.5f)
///         .SetEase(Ease::OutBack)
///         .OnComplete([this] { WalkAgain(); });
///
/// Tweens advance once per frame after OnUpdate and the routines, on scaled time unless
/// SetRealtime. A tween of length 0 applies its end value at its first update (this frame's,
/// when made before it), so a delay or a sequence set up right after still holds. A tween whose
/// target object is destroyed stops quietly, without its OnComplete. Main thread only.
class Tween : public TweenControls<Tween> {
public:
    /// How rotation tweens treat their end angles (Euler, degrees).
    enum class RotateMode {
        Shortest,     ///< each angle goes the short way round (at most 180 degrees)
        NonWrapping,  ///< the angles are taken as written: 0 to -360 is one whole turn
    };

    Tween() = default;

    // --- transforms (world units, degrees) -------------------------------------------------
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween MoveX(Transform& target, float to, float duration);
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween MoveZ(Transform& target, float to, float duration);
    static Tween LocalMove(Transform& target, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& target, float to, float duration);
    static Tween LocalMoveY(Transform& target, float to, float duration);
    /// World rotation to Euler angles.
    static Tween Rotate(Transform& target, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& target, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Shortest);
    /// Local scale.
    static Tween Scale(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, float uniform, float duration);
    /// Swings the local scale by `punch` (added to the scale it has at the start) `vibrato`
    /// times, dying away, and ends on the start scale exactly. Swings against the punch are
    /// `elasticity` (0 to 1) as wide as those with it.
    static Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    /// Shakes the world position in the x-y plane: `vibrato` jolts of up to `strength` world
    /// units, each turning about 180 degrees from the last, give or take `randomness` degrees;
    /// with `fadeOut` the jolts shrink towards the end. Ends on the start position exactly.
    /// Directions come from the game's seeded random source.
    static Tween ShakePosition(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                               bool fadeOut = true);

    // --- a float through a setter ----------------------------------------------------------
    /// Calls `setter` every frame with a value from `from` to `to`. Not tied to any object:
    /// prefer the form with an owner when the setter reaches into one.
    static Tween To(float from, float to, float duration, TweenFloatSetter setter);
    /// The same, stopping quietly once `owner` is destroyed; KillTarget(owner) finds it.
    static Tween To(const Object& owner, float from, float to, float duration, TweenFloatSetter setter);

    // --- UI rectangles, images, sprites, labels (see TweenTargets.h) -----------------------
    /// Anchored position (canvas units); depth is left alone.
    template <tween::AnchoredPositionTarget T>
    static Tween AnchorPos(T& target, Vector2 to, float duration);
    /// Anchored position with depth.
    template <tween::AnchoredPosition3DTarget T>
    static Tween AnchorPos3D(T& target, Vector3 to, float duration);
    template <tween::SizeDeltaTarget T>
    static Tween SizeDelta(T& target, Vector2 to, float duration);
    template <tween::ColorTarget T>
    static Tween ToColor(T& target, Color to, float duration);
    /// Only the alpha of the colour.
    template <tween::ColorTarget T>
    static Tween Fade(T& target, float toAlpha, float duration);

    // --- settings of this tween ------------------------------------------------------------
    /// The end value is an offset from the start value (for rotations: turn by, without wrapping).
    Tween SetRelative(bool relative = true) const;

    // --- all tweens ------------------------------------------------------------------------
    /// Kills every tween and sequence (nested steps too) with this identifier; returns how many.
    static int KillById(std::string_view id, bool complete = false);
    /// Kills every tween (nested steps too) whose target is `target`: a Transform, a component,
    /// a float tween's owner, or a GameObject (its transform's tweens and those it owns).
    template <class T>
    static int KillTarget(const T& target, bool complete = false);
    static void KillAll(bool complete = false);
    /// Root tweens and sequences running.
    static int ActiveCount();

    /// The ease new tweens start with (a game setting; OutQuad until set).
    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);

private:
    friend class Sequence;
    template <class>
    friend class TweenControls;
    using Record = TweenManager::Record;

    explicit Tween(std::uint32_t index) : TweenControls<Tween>(index) {}

    /// A fresh tweener of `dims` values on `target`, tied to `life`, matched by `key`.
    static Tween Make(void* target, const void* key, Handle<Object> life, Record::ReadFn read, Record::WriteFn write, int dims,
                      const float* end, float duration);
    static Tween ForTransform(Transform& target, Record::ReadFn read, Record::WriteFn write, Vector3 to, float duration,
                              std::uint8_t mask = 0xF);
    static int KillByKey(const void* key, bool complete);
};

// --- templates ---------------------------------------------------------------------------------

template <tween::AnchoredPositionTarget T>
Tween Tween::AnchorPos(T& target, Vector2 to, float duration) {
    const float end[2] = {to.x, to.y};
    return Make(
        &target, tween::TargetKey(target), tween::TargetLife(target),
        [](const Record& r, float* out) {
            const Vector3 a = static_cast<const T*>(r.target)->anchoredPosition();
            out[0] = a.x;
            out[1] = a.y;
        },
        [](Record& r, const float* in) {
            T& t = *static_cast<T*>(r.target);
            auto a = t.anchoredPosition();  // keeps the depth of a 3D position
            a.x = in[0];
            a.y = in[1];
            t.SetAnchoredPosition(a);
        },
        2, end, duration);
}

template <tween::AnchoredPosition3DTarget T>
Tween Tween::AnchorPos3D(T& target, Vector3 to, float duration) {
    const float end[3] = {to.x, to.y, to.z};
    return Make(
        &target, tween::TargetKey(target), tween::TargetLife(target),
        [](const Record& r, float* out) {
            const T& t = *static_cast<const T*>(r.target);
            Vector3 a;
            if constexpr (requires { t.anchoredPosition3D(); }) {
                a = t.anchoredPosition3D();
            } else {
                a = t.anchoredPosition();
            }
            out[0] = a.x;
            out[1] = a.y;
            out[2] = a.z;
        },
        [](Record& r, const float* in) {
            T& t = *static_cast<T*>(r.target);
            const Vector3 a{in[0], in[1], in[2]};
            if constexpr (requires { t.SetAnchoredPosition3D(a); }) {
                t.SetAnchoredPosition3D(a);
            } else {
                t.SetAnchoredPosition(a);
            }
        },
        3, end, duration);
}

template <tween::SizeDeltaTarget T>
Tween Tween::SizeDelta(T& target, Vector2 to, float duration) {
    const float end[2] = {to.x, to.y};
    return Make(
        &target, tween::TargetKey(target), tween::TargetLife(target),
        [](const Record& r, float* out) {
            const Vector2 s = static_cast<const T*>(r.target)->sizeDelta();
            out[0] = s.x;
            out[1] = s.y;
        },
        [](Record& r, const float* in) {
            static_cast<T*>(r.target)->SetSizeDelta(Vector2{in[0], in[1]});
        },
        2, end, duration);
}

template <tween::ColorTarget T>
Tween Tween::ToColor(T& target, Color to, float duration) {
    const float end[4] = {to.r, to.g, to.b, to.a};
    return Make(
        &target, tween::TargetKey(target), tween::TargetLife(target),
        [](const Record& r, float* out) {
            const Color c = static_cast<const T*>(r.target)->color();
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        },
        [](Record& r, const float* in) {
            static_cast<T*>(r.target)->SetColor(Color{in[0], in[1], in[2], in[3]});
        },
        4, end, duration);
}

template <tween::ColorTarget T>
Tween Tween::Fade(T& target, float toAlpha, float duration) {
    const float end[1] = {toAlpha};
    return Make(
        &target, tween::TargetKey(target), tween::TargetLife(target),
        [](const Record& r, float* out) { out[0] = Color(static_cast<const T*>(r.target)->color()).a; },
        [](Record& r, const float* in) {
            T& t = *static_cast<T*>(r.target);
            Color c = t.color();
            c.a = in[0];
            t.SetColor(c);
        },
        1, end, duration);
}

template <class T>
int Tween::KillTarget(const T& target, bool complete) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return KillByKey(tween::TargetKey(target), complete) + KillByKey(tween::TargetKey(target.transform()), complete);
    } else {
        return KillByKey(tween::TargetKey(target), complete);
    }
}

}  // namespace bs
