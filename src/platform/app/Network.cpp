#include "platform/app/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace bs {
namespace {
std::optional<Network::Reachability>& Override() {
    static std::optional<Network::Reachability> answer;
    return answer;
}
}  // namespace

Network::Reachability Network::reachability() {
    if (Override()) return *Override();
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return Reachability::NotReachable;
    bool up = false;
    for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        if (i->ifa_addr == nullptr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return up ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

void Network::SetReachabilityOverride(std::optional<Reachability> answer) { Override() = answer; }

}  // namespace bs
