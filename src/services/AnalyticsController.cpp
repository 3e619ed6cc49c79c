#include "services/AnalyticsController.h"

#include "platform/services/AnalyticsService.h"
#include "services/UIPrivacyController.h"

namespace bs {

void AnalyticsController::OnCreate() { ClaimInstance(); }

void AnalyticsController::CustomEvent(std::string_view eventName) {
    // Before the age gate exists the saved answer holds (CurrentAgeRange): a young player's
    // events must not slip out during start-up.
    if (UIPrivacyController::CurrentAgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen) return;
    AnalyticsService::Current().CustomEvent(eventName);
}

}  // namespace bs
