#pragma once

#include <optional>

namespace bs {

/// Whether the device can reach a network at all (not whether a given server answers).
class Network {
public:
    enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

    /// On the desktop: reachable via the local network when any interface other than loopback is
    /// up and has an address. Asks the system on every call (cheap: one interface listing).
    static Reachability reachability();
    /// Tests pin the answer; nothing goes back to asking the system.
    static void SetReachabilityOverride(std::optional<Reachability> answer);
};

}  // namespace bs
