#pragma once

#include <optional>

namespace bs {

/// Whether the device can reach a network at all (not whether a given server answers).
class Network {
public:
    enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

    /// On the desktop: reachable via the local network when any interface other than loopback is
    /// up and has an address. The system is asked at the first call and then every two seconds
    /// from a thread of its own, so a call costs the frame nothing and may lag a change by that.
    static Reachability reachability();
    /// Any network at all, by carrier data or a local network.
    static bool IsReachable() { return reachability() != Reachability::NotReachable; }
    /// Tests pin the answer; nothing goes back to asking the system.
    static void SetReachabilityOverride(std::optional<Reachability> answer);
};

}  // namespace bs
