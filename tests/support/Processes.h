#pragma once

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace bs::test {

/// Runs the built game with `args`, collecting its two output streams; its exit status, or -1.
inline int RunGame(const std::string& args, std::string& output) {
    const std::string command = std::string(BLADESPIRE_BINARY_DIR) + "/bladespire " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int raw = pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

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
