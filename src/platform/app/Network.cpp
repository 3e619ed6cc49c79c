#include "platform/app/Network.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/core/Threads.h"

namespace bs {
namespace {
std::optional<Network::Reachability>& Override() {
    static std::optional<Network::Reachability> answer;
    return answer;
}

Network::Reachability AskTheSystem() {
#if defined(__EMSCRIPTEN__)
    // A page sees no interfaces; the browser says whether it is online, and a page is on some
    // network when it is.
    const int online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    return online != 0 ? Network::Reachability::ReachableViaLocalAreaNetwork : Network::Reachability::NotReachable;
#else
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
#endif
}

/// The interface listing is a netlink round trip that allocates: screens ask for reachability as
/// they open, so a thread of its own asks the system every couple of seconds and the frame reads
/// the newest answer. Without threads (the browser, whose answer is a property read) each read asks.
class Watcher {
public:
    static constexpr auto kInterval = std::chrono::seconds(2);

    Watcher() : answer_(static_cast<int>(AskTheSystem())) {
        if constexpr (kBackgroundThreads) thread_ = std::thread([this] { Run(); });
    }
    ~Watcher() {
        if (!thread_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    Network::Reachability answer() {
        if (!thread_.joinable()) answer_.store(static_cast<int>(AskTheSystem()), std::memory_order_relaxed);
        return static_cast<Network::Reachability>(answer_.load(std::memory_order_relaxed));
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, kInterval, [this] { return stop_; })) {
            lock.unlock();
            answer_.store(static_cast<int>(AskTheSystem()), std::memory_order_relaxed);
            lock.lock();
        }
    }

    std::atomic<int> answer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;  // last: started once the rest is there
};
}  // namespace

Network::Reachability Network::reachability() {
    if (Override()) return *Override();
    static Watcher watcher;  // the first call asks at once, so the answer is never stale at start
    return watcher.answer();
}

void Network::SetReachabilityOverride(std::optional<Reachability> answer) { Override() = answer; }

}  // namespace bs
