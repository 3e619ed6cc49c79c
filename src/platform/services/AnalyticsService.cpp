/*
 * Hands out the installed analytics service, or a desktop one that is built on the first call to
 * Current even when another is installed.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/services/DesktopAnalyticsService.h"

namespace bs {
namespace {
AnalyticsService*& Installed() {
    static AnalyticsService* service = nullptr;
    return service;
}
}  // namespace

AnalyticsService& AnalyticsService::Current() {
    static DesktopAnalyticsService fallback;
    return Installed() != nullptr ? *Installed() : fallback;
}

void AnalyticsService::SetCurrent(AnalyticsService* service) { Installed() = service; }

}  // namespace bs
