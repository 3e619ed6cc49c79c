// The development server: serves the cross-promotion list, its icons and a sample banner feed
// on this machine, so the marketing elements of the main menu can be seen without the maker's
// servers. See docs/network.md.
#include "DevServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns the command line into a DevServerDef, starts one server from it and keeps the process
// alive until that server is stopped. Bad arguments end the run with status 2 before any socket is
// opened, and a failed bind ends it with 1. The signal handler takes no context argument, so it
// reaches the server in main through this pointer.
bs::DevServer* gServer = nullptr;

void OnSignal(int) {
    if (gServer != nullptr) gServer->Stop();
}

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: bladespire-devserver [--port N] [--host ADDRESS] [--mode MODE]\n"
                 "  --port N      port to listen on; 0 (the default) picks a free one\n"
                 "  --host A      address to listen on (default 127.0.0.1)\n"
                 "  --mode MODE   how paths without a mode in front answer:\n");
    for (const auto& m : bs::DevServerModes()) std::fprintf(out, "                %-15s %s\n", m.name, m.what);
    std::fprintf(out, "Every path also answers under /MODE/, for instance /stall/crosspromotion?pid=1.\n");
}

}  // namespace

int main(int argc, char** argv) {
    bs::DevServerDef def;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches no branch below and ends as an unknown
        // option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--port" && hasValue) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            // Trailing text is refused as well as the range: "80x" leaves end on the 'x'. An
            // overflowing number is clamped by strtol to a long's limit, so the range test catches
            // it.
            if (*end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "bladespire-devserver: --port wants a number from 0 to 65535, not '%s'\n", argv[i]);
                return 2;
            }
            def.port = static_cast<int>(port);
        } else if (arg == "--host" && hasValue) {
            def.host = argv[++i];
        } else if (arg == "--mode" && hasValue) {
            const auto mode = bs::ParseDevServerMode(argv[++i]);
            if (!mode) {
                std::fprintf(stderr, "bladespire-devserver: unknown --mode '%s'\n", argv[i]);
                Usage(stderr);
                return 2;
            }
            def.mode = *mode;
        } else {
            std::fprintf(stderr, "bladespire-devserver: unknown option '%s'\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }
    bs::DevServer server(def);
    if (!server.listening()) {
        std::fprintf(stderr, "bladespire-devserver: cannot listen on %s:%d\n", def.host.c_str(), def.port);
        return 1;
    }
    // Set before the handlers are installed, so a signal they catch finds the server.
    gServer = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // BaseUrl() carries the port actually bound, which def.port does not when it is 0.
    std::printf("bladespire-devserver: listening on %s (mode %s)\n", server.BaseUrl().c_str(), bs::DevServerModeName(def.mode));
    // Piped output is usually block-buffered, so without this flush a reader might not see the
    // address while Wait() blocks.
    std::fflush(stdout);
    server.Wait();
    return 0;
}
