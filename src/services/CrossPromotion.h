#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace bs {

/// Sits on the cross-promotion panel and knows the image that shows the promoted game's icon.
class CrossPromotion : public Component {
public:
    explicit CrossPromotion(Image* iconImage = nullptr) : iconImage_(iconImage) {}

    Image* IconImage() const { return iconImage_.get(); }
    void SetIconImage(Image* image) { iconImage_ = Handle<Image>(image); }

private:
    Handle<Image> iconImage_;
};

}  // namespace bs
