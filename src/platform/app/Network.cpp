#include "platform/app/Network.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace bs {
namespace {
std::optional<Network::Reachability>& Override() {
    static std::optional<Network::Reachability> answer;
    return answer;
}

Network::Reachability AskTheSystem() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return Network::Reachability::NotReachable;
    bool up = false;
    for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        if (i->ifa_addr == nullptr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return up ? Network::Reachability::ReachableViaLocalAreaNetwork : Network::Reachability::NotReachable;
}

/// The interface listing is a netlink round trip that allocates: screens ask for reachability as
/// they open, so a thread of its own asks the system every couple of seconds and the frame reads
/// the newest answer.
class Watcher {
public:
    static constexpr auto kInterval = std::chrono::seconds(2);

    Watcher() : answer_(static_cast<int>(AskTheSystem())), thread_([this](std::stop_token stop) { Run(stop); }) {}

    Network::Reachability answer() const { return static_cast<Network::Reachability>(answer_.load(std::memory_order_relaxed)); }

private:
    void Run(std::stop_token stop) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any wake;
        while (!wake.wait_for(lock, stop, kInterval, [&stop] { return stop.stop_requested(); })) {
            answer_.store(static_cast<int>(AskTheSystem()), std::memory_order_relaxed);
        }
    }

    std::atomic<int> answer_;
    std::jthread thread_;  // last: stopped and joined before the answer goes
};
}  // namespace

Network::Reachability Network::reachability() {
    if (Override()) return *Override();
    static Watcher watcher;  // the first call asks at once, so the answer is never stale at start
    return watcher.answer();
}

void Network::SetReachabilityOverride(std::optional<Reachability> answer) { Override() = answer; }

}  // namespace bs
