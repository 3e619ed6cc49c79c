#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bs::test {

/// Stands in for a sprite, image or label: the colour members the tween engine asks for.
class FakeSprite : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

private:
    Color color_ = Color::white();
};

/// Stands in for a UI rectangle: 2D and 3D anchored position and size delta.
class FakeRect : public Component {
public:
    Vector2 anchoredPosition() const { return position_.xy(); }
    void SetAnchoredPosition(Vector2 p) { position_ = {p.x, p.y, position_.z}; }
    Vector3 anchoredPosition3D() const { return position_; }
    void SetAnchoredPosition3D(Vector3 p) { position_ = p; }
    Vector2 sizeDelta() const { return size_; }
    void SetSizeDelta(Vector2 s) { size_ = s; }

private:
    Vector3 position_{};
    Vector2 size_{100.0f, 50.0f};
};

}  // namespace bs::test
