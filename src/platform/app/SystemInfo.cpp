/*
 * Answers questions about the process, the machine and the renderer from procfs, libc and SDL.
 * Texts that can't change during a run are built at the first call and kept in function statics,
 * while memory, renderer and display figures are asked for anew each time. A failed query yields a
 * neutral value such as 0 or "unknown" instead of an error.
 */
#include "platform/app/SystemInfo.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace bs {
namespace {

/// The second number of /proc/self/statm (resident pages), read into a stack buffer: the panel
/// asks once a second and must not allocate for it.
std::uint64_t ResidentBytes() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buffer[128];
    // One byte is held back for the terminator, since read adds none and sscanf needs it.
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0) return 0;
    buffer[n] = '\0';
    unsigned long long size = 0;
    unsigned long long resident = 0;
    if (std::sscanf(buffer, "%llu %llu", &size, &resident) != 2) return 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    // The kernel counts pages, so 2560 resident pages of 4096 bytes give 10485760 bytes.
    return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

// Takes the first "model name" line, as the file repeats it per logical processor. Text after the
// colon loses its leading spaces: "model name : X1" gives "X1". A processor whose listing has no
// such line ends as "unknown".
std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) break;
        std::string model = line.substr(colon + 1);
        const auto first = model.find_first_not_of(' ');
        return first == std::string::npos ? std::string("unknown") : model.substr(first);
    }
    return "unknown";
}

// Both pointers refer to string literals, so the getters can hand them out without ownership or
// lifetime concerns.
struct RendererFacts {
    const char* name;
    const char* type;
};

/// What draws the game now: the running render system's backend.
RendererFacts CurrentRenderer() {
    RenderSystem* system = RenderSystem::Current();
    if (system != nullptr) {
        switch (system->backend().kind()) {
            case RenderBackendKind::Offscreen: return {"SDL software renderer", "software"};
            case RenderBackendKind::Window: return {"SDL window renderer", "window"};
            // Shares the answer below with the case of no running render system.
            case RenderBackendKind::Null: break;
        }
    }
    return {"none", "none"};
}

}  // namespace

SystemInfo::MemoryCounters SystemInfo::Memory() {
    MemoryCounters counters;
    counters.reservedBytes = ResidentBytes();
#if defined(__GLIBC__)
    const struct mallinfo2 info = ::mallinfo2();
#else
    // The browser build's allocator has only the older form (its counters are as wide as a pointer).
    const struct mallinfo info = ::mallinfo();
#endif
    // Large blocks that malloc maps separately are counted in hblkhd and not in uordblks, so both
    // are needed for the total. Each is widened before the addition to keep the sum in 64 bits.
    counters.allocatedBytes = static_cast<std::uint64_t>(info.uordblks) + static_cast<std::uint64_t>(info.hblkhd);
    return counters;
}

const std::string& SystemInfo::operatingSystem() {
    static const std::string text = [] {
        utsname name{};
        if (::uname(&name) != 0) return std::string("unknown");
        return std::string(name.sysname) + " " + name.release;
    }();
    return text;
}

const std::string& SystemInfo::processorType() {
    static const std::string model = CpuModel();
    return model;
}

// The standard library may return 0 when it can't tell; callers get at least 1.
int SystemInfo::processorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

int SystemInfo::systemMemorySize() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page <= 0) return 0;
    // The product is formed in 64 bits because the byte count can exceed a 32-bit long: 4194304
    // pages of 4096 bytes are 17179869184 bytes, returned as 16384 MiB.
    return static_cast<int>(static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page) / (1024u * 1024u));
}

const char* SystemInfo::graphicsDeviceName() { return CurrentRenderer().name; }

const std::string& SystemInfo::graphicsDeviceVersion() {
    static const std::string text = [] {
        SDL_version v{};
        // Asks the SDL library in use at run time, which can differ from the headers compiled
        // against.
        SDL_GetVersion(&v);
        return "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    }();
    return text;
}

const char* SystemInfo::graphicsDeviceType() { return CurrentRenderer().type; }

int SystemInfo::graphicsShaderLevel() { return 0; }

int SystemInfo::graphicsMemorySize() { return 0; }

// Reports the first display's current mode in hertz. SDL's video part must be running before
// displays can be queried, hence the early 0; SDL also uses 0 for an unspecified rate, so callers
// must treat it as unknown.
int SystemInfo::refreshRate() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace bs
