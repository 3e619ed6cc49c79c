#include "services/AnalyticsController.h"

#include "platform/services/AnalyticsService.h"
#include "progress/SaveGameController.h"
#include "services/UIPrivacyController.h"

namespace bs {
namespace {
UIPrivacyController::AgeRangeType AgeRange() {
    if (UIPrivacyController::Instance != nullptr) return UIPrivacyController::Instance->AgeRange();
    // Before the age gate exists the saved answer still holds: a young player's events must not
    // slip out during start-up.
    return SaveGameController::Get().SaveGameData().AgeRangeType;
}
}  // namespace

void AnalyticsController::OnCreate() { ClaimInstance(); }

void AnalyticsController::CustomEvent(std::string_view eventName) {
    if (AgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen) return;
    AnalyticsService::Current().CustomEvent(eventName);
}

}  // namespace bs
