#pragma once

#include <string>
#include <vector>

namespace bs {

/// Facts about the machine, for the debug panel and the banner feed's device record.
class Device {
public:
    /// The maker's model name where the system tells it, otherwise the processor architecture.
    static std::string deviceModel();
    /// A stable id for this machine and game: a SHA-256 of the system's machine id and the product
    /// name (the raw machine id never leaves the machine). A random id kept in the data folder
    /// where the system has none.
    static std::string deviceUniqueIdentifier();
    static std::string hostName();
    /// The numeric addresses of the interfaces that are up, loopback excluded, IPv4 first.
    static std::vector<std::string> hostAddresses();
};

}  // namespace bs
