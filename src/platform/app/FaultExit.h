#pragma once

#include <string_view>

namespace bs {

/// Ends the program at a named step, as a crash or a kill would, so that tests can prove what
/// survives one. Debug and QA builds only: `BLADESPIRE_EXIT_AT=step` ends the program the first
/// time `step` is reached, `step:n` the n-th time. The exit skips every destructor and flush
/// (`_exit`), so a file write still under way is left as a kill leaves it. A publish build never
/// reads the variable.
class FaultExit {
public:
    /// The exit status of such an end, so a test can tell it from any other.
    static constexpr int kStatus = 86;

    /// Ends the program here if this is the step asked for.
    static void At(std::string_view step);
};

}  // namespace bs
