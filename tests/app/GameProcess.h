#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace bs::test {

/// What a run of a program said and how it ended.
struct ProcessOutcome {
    int status = -1;     // the exit status, -1 when it did not exit by itself
    std::string output;  // standard output and error together
};

/// A run that takes longer is stopped and fails with a message, instead of holding the suite until
/// CTest's timeout.
constexpr int kProgramSeconds = 120;

/// Runs `program args` through the shell (from `folder` when one is given) and waits for it, at
/// most kProgramSeconds.
inline ProcessOutcome RunProgram(const std::string& program, const std::string& args, const std::string& folder = {}) {
    std::string command = "timeout -k 5 " + std::to_string(kProgramSeconds) + " " + program + " " + args + " 2>&1";
    if (!folder.empty()) command = "cd '" + folder + "' && " + command;
    ProcessOutcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out.output += buffer;
    const int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (out.status == 124 || out.status == 137) {
        out.output += "\n(stopped: still running after " + std::to_string(kProgramSeconds) + " s)\n";
        out.status = -1;
    }
    return out;
}

/// The game of this build tree.
inline ProcessOutcome RunBuiltGame(const std::string& args) {
    return RunProgram(std::string(BLADESPIRE_BINARY_DIR) + "/bladespire", args);
}

}  // namespace bs::test
