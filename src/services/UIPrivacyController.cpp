#include "services/UIPrivacyController.h"

#include "progress/SaveGameController.h"

namespace bs {

void UIPrivacyController::OnCreate() { ClaimInstanceIfUnset(); }

UIPrivacyController::AgeRangeType UIPrivacyController::AgeRange() const {
    if (SaveGameController::Instance == nullptr) return AgeRangeType::None;
    return SaveGameController::Instance->SaveGameData().AgeRangeType;
}

}  // namespace bs
