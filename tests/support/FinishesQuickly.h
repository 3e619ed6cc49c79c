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

}  // namespace bs::test
