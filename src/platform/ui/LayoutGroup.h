#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace bs {

/// Overrides what a layout group reads from a child (unset values are below 0), or takes the
/// child out of the layout.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

/// Where a group's children sit in the space it has to spare.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Lines its active children up in a row (HorizontalLayoutGroup) or a column
/// (VerticalLayoutGroup), first child at the left or top, inside the padding, `spacing` apart.
///
/// Along the line each child gets its preferred size (shrunk towards its minimum when space is
/// short); space left over goes to the flexible children (with force-expand every child counts
/// as flexible 1) or, when none is, moves the whole line by the alignment. Across the line each
/// child takes the inner size when flexible, else its preferred size, placed by the alignment.
/// With childControl off for an axis, children keep their own size on it and are only moved.
///
/// Groups are laid out at the start of each frame and before the UI is drawn (see
/// Canvas::UpdateLayouts); the group's own minimum, preferred and flexible sizes (what an
/// enclosing group or a ContentSizeFitter reads) are its children's sums plus padding.
class HorizontalOrVerticalLayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    bool vertical() const { return vertical_; }
    /// As of the last layout pass, axis 0 width, 1 height.
    float minSize(int axis) const { return min_[axis]; }
    float preferredSize(int axis) const { return preferred_[axis]; }
    float flexibleSize(int axis) const { return flexible_[axis]; }

    /// Sizes from the children (they must have been measured already).
    void CalculateLayout();
    /// Places and sizes the children inside the rectangle.
    void SetLayout();

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float Alignment(int axis) const;
    float PaddingOf(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }

    bool vertical_;
    float min_[2] = {0.0f, 0.0f};
    float preferred_[2] = {0.0f, 0.0f};
    float flexible_[2] = {0.0f, 0.0f};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Sizes its own rectangle to what its content asks for (a group's sums, a label's text, an
/// image's sprite), per axis.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();

    void OnEnable() override;
    void OnDisable() override;
};

/// What layout reads from a UI object, axis 0 width, 1 height: a LayoutElement's value where set,
/// else the largest of its layout group's and its graphics' (graphics have no minimum and no
/// flexibility).
struct LayoutUtility {
    static float MinSize(const RectTransform& rt, int axis);
    static float PreferredSize(const RectTransform& rt, int axis);
    static float FlexibleSize(const RectTransform& rt, int axis);
    /// Sets the size along an axis whatever the anchors (the size delta minus the anchors' span).
    static void SetSizeWithCurrentAnchors(RectTransform& rt, int axis, float size);
    /// Runs every group and fitter under `root`: sizes bottom-up, then placement top-down.
    static void LayoutTree(Transform& root);
    /// Groups and fitters switched on in the process: with none (the play screen's HUD) the
    /// layout pass skips its walk.
    static int activeControllers();
    /// Whether a switched-on group or fitter lies at or under `root`: a canvas without one (the
    /// screens beside the debug panels) is not walked.
    static bool HasActiveControllerUnder(const Transform& root);
};

}  // namespace bs
