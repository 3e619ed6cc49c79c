/*
 * Sets the object's active state both ways from the current age range; an unanswered age counts as
 * showable.
 */
#include "services/ObjectDisabledOnUnderAge.h"

#include "platform/core/GameObject.h"
#include "services/UIPrivacyController.h"

namespace bs {

void ObjectDisabledOnUnderAge::DisabledOnUnderAge() {
    gameObject().SetActive(UIPrivacyController::CurrentAgeRange() != AgeRangeType::YoungerThanThirteen);
}

}  // namespace bs
