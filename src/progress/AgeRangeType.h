#pragma once

#include <cstdint>

namespace bs {

/// The player's answer at the age gate, as the save record keeps it. UIPrivacyController::
/// AgeRangeType names it too; it lives beside the record so the record need not see the services.
enum class AgeRangeType : std::int32_t { None, YoungerThanThirteen, ThirteenToSeventeen, EighteenAndOlder };

}  // namespace bs
