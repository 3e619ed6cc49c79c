#pragma once

#include <cstdint>
#include <string>

namespace bs {

/// What the debug panel tells about the process and the machine. Memory is read fresh on every
/// call (a few reads of /proc, no heap); the machine's facts are read once and kept.
class SystemInfo {
public:
    struct MemoryCounters {
        /// Memory the process holds from the system: its resident set (what a phone's memory
        /// profiler calls reserved), bytes.
        std::uint64_t reservedBytes = 0;
        /// Bytes handed out by the heap allocator and not yet freed (malloc's own counters).
        std::uint64_t allocatedBytes = 0;
    };
    static MemoryCounters Memory();

    /// "Linux 6.1.0-13-amd64 #1 SMP ...", the kernel's name, release and version.
    static const std::string& operatingSystem();
    /// The processor's model name ("unknown" where the system does not say).
    static const std::string& processorType();
    static int processorCount();
    /// Installed memory, MiB (0 when unknown).
    static int systemMemorySize();
    /// The renderer that draws the game: SDL's software renderer, a window's renderer, or none.
    static const char* graphicsDeviceName();
    /// The version of SDL the game runs on ("SDL 2.26.5").
    static const std::string& graphicsDeviceVersion();
    /// The drawing interface ("software", "window" or "none").
    static const char* graphicsDeviceType();
    /// A shader model times ten (45 for 4.5); 0: the game uses no shaders.
    static int graphicsShaderLevel();
    /// Video memory, MiB; 0 when there is none to tell (software drawing).
    static int graphicsMemorySize();
    /// The display's refresh rate in Hz, 0 without a display.
    static int refreshRate();
};

}  // namespace bs
