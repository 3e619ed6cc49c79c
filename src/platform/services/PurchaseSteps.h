#pragma once

#include <array>
#include <string_view>

namespace bs {

/// The steps of a purchase, in order, by the names a debug build can be told to end at
/// (FaultExit, `BLADESPIRE_EXIT_AT`), so that tests can kill a purchase at each of them.
struct PurchaseSteps {
    /// The player said yes; nothing is charged yet.
    static constexpr std::string_view kAsked = "purchase-asked";
    /// The store has charged (its record is on disk); the game has not heard.
    static constexpr std::string_view kCharged = "purchase-charged";
    /// The game has granted it in the record and handed the save to the writer.
    static constexpr std::string_view kCredited = "purchase-credited";
    /// The save that holds it is on disk; the store has not been told.
    static constexpr std::string_view kSaved = "purchase-saved";
    /// The store has been told it is complete.
    static constexpr std::string_view kCompleted = "purchase-completed";
    static constexpr std::array<std::string_view, 5> kAll = {kAsked, kCharged, kCredited, kSaved, kCompleted};
};

}  // namespace bs
