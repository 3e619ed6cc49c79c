#include "services/UIPrivacyController.h"

#include "progress/SaveGameController.h"

namespace bs {

void UIPrivacyController::OnCreate() { ClaimInstanceIfUnset(); }

UIPrivacyController::AgeRangeType UIPrivacyController::AgeRange() const {
    return SaveGameController::Get().SaveGameData().AgeRangeType;
}

}  // namespace bs
