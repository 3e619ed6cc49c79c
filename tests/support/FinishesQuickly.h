#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace bs::test {

/// Runs `call` on a thread of its own and gives up after two seconds: for calls whose fault is to
/// block for ever (a FIFO opened for its other end), a failed test tells more than a hung one. A
/// call that never returns is left behind on its detached thread; unblock it before the end.
template <class F>
bool FinishesQuickly(F call) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([call, done] {
        call();
        done->set_value();
    }).detach();
    return finished.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
}

/// Waits on the wall clock until `holds` (polled between yields) or `seconds` pass: for a test that
/// waits on another thread, so a fault fails at once and says so instead of hanging until CTest
/// gives up. Answers whether it held.
template <class F>
bool HoldsWithin(F holds, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace bs::test
