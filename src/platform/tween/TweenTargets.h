#pragma once

// What the tween engine asks of a target it does not know by name (UI rectangles, images,
// sprites, labels). Any type with these members can be tweened; see docs/tween.md.

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <concepts>
#include <type_traits>

namespace bs::tween {

/// The target can tell when it is gone: it is an engine object (a component), or it belongs to
/// one (a Transform or RectTransform, through gameObject()).
template <class T>
concept Trackable = std::is_base_of_v<Object, T> || requires(T& t) {
    { t.gameObject() } -> std::convertible_to<GameObject&>;
};

/// anchoredPosition() (Vector2 or Vector3) and SetAnchoredPosition(...) of the same type.
template <class T>
concept AnchoredPositionTarget = Trackable<T> && requires(T& t) {
    { t.anchoredPosition() } -> std::convertible_to<Vector3>;
    t.SetAnchoredPosition(t.anchoredPosition());
};

/// Depth too: anchoredPosition3D()/SetAnchoredPosition3D(Vector3), or an anchoredPosition()
/// that is itself a Vector3.
template <class T>
concept AnchoredPosition3DTarget = Trackable<T> &&(requires(T& t, Vector3 v) {
    { t.anchoredPosition3D() } -> std::convertible_to<Vector3>;
    t.SetAnchoredPosition3D(v);
} || (AnchoredPositionTarget<T> &&
      std::is_same_v<std::remove_cvref_t<decltype(std::declval<T&>().anchoredPosition())>, Vector3>));

/// sizeDelta()/SetSizeDelta(Vector2).
template <class T>
concept SizeDeltaTarget = Trackable<T> && requires(T& t, Vector2 v) {
    { t.sizeDelta() } -> std::convertible_to<Vector2>;
    t.SetSizeDelta(v);
};

/// color()/SetColor(Color): images, sprite renderers, labels.
template <class T>
concept ColorTarget = Trackable<T> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

/// What KillTarget matches: the same address for a target whichever base it is named by.
template <class T>
const void* TargetKey(const T& target) {
    if constexpr (std::is_base_of_v<Transform, T>) {
        return static_cast<const Transform*>(&target);
    } else if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(&target);
    } else {
        return &target;
    }
}

/// The engine object whose end stops the tween.
template <Trackable T>
Handle<Object> TargetLife(T& target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return Handle<Object>(static_cast<Object*>(&target));
    } else {
        GameObject& owner = target.gameObject();
        return Handle<Object>(static_cast<Object*>(&owner));
    }
}

}  // namespace bs::tween
