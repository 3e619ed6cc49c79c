#pragma once

#include "platform/core/Component.h"

namespace bs {

/// Clips the UI drawn below its object (children and deeper) to its rectangle's screen bounds,
/// and stops pointer hits outside it. Nested masks intersect.
class RectMask2D : public Component {};

}  // namespace bs
