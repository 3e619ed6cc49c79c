/*
 * Reads facts about the machine from Linux system files and POSIX calls. Failures come back as an
 * empty result, or "unknown" for the model, and not as exceptions of its own. The unique id is the
 * only fact that may write to disk, so the persistent data path must be set before it is asked
 * for.
 */
#include "platform/app/Device.h"

#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/crypto/Sha256.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace bs {
namespace {
std::string FirstLine(const std::string& path, FileSystem::Links links = FileSystem::Links::Follow) {
    // ReadAllText refuses a longer file outright instead of cutting it, so anything over 4096
    // bytes yields an empty line here.
    auto text = FileSystem::ReadAllText(path, 4096, nullptr, links);
    if (!text) return {};
    std::string line = text->substr(0, text->find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}
}  // namespace

std::string Device::deviceModel() {
    std::string model = FirstLine("/sys/class/dmi/id/product_name");
    if (!model.empty()) return model;
    utsname name{};
    if (::uname(&name) == 0) return name.machine;
    return "unknown";
}

std::string Device::deviceUniqueIdentifier() {
    std::string machineId = FirstLine("/etc/machine-id");
    if (machineId.empty()) {
        const std::string keep = Application::persistentDataPath() + "/device-id";
        machineId = FirstLine(keep, FileSystem::Links::Refuse);  // a link planted there is not ours
        if (machineId.empty()) {
            std::array<unsigned char, 16> bytes{};
            // Without random bytes the id is empty, since a predictable one could be shared by
            // several machines.
            if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
            Sha256::Digest d{};
            std::copy(bytes.begin(), bytes.end(), d.begin());
            // The 16 random bytes fill the front of the digest, which serves only as a hex buffer;
            // 32 hex digits are exactly those bytes.
            machineId = Sha256::ToHex(d).substr(0, 32);
            FileSystem::WriteAllTextAtomic(keep, machineId + "\n");
        }
    }
    return Sha256::HexDigest(machineId + "/" + Application::productName());
}

std::string Device::hostName() {
    std::array<char, 256> name{};
    // The last byte is held back and stays zero, so even a truncated name is terminated.
    if (::gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

std::vector<std::string> Device::hostAddresses() {
    std::vector<std::string> v4;
    std::vector<std::string> v6;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        // An interface can be listed without an address, so the null test must come before
        // sa_family is read.
        if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
        std::array<char, INET6_ADDRSTRLEN> text{};
        if (i->ifa_addr->sa_family == AF_INET) {
            sockaddr_in a{};
            // Copied out because a sockaddr need not be aligned for, or be accessed as, the larger
            // type.
            std::memcpy(&a, i->ifa_addr, sizeof a);
            if (::inet_ntop(AF_INET, &a.sin_addr, text.data(), text.size())) v4.emplace_back(text.data());
        } else if (i->ifa_addr->sa_family == AF_INET6) {
            sockaddr_in6 a{};
            std::memcpy(&a, i->ifa_addr, sizeof a);
            if (::inet_ntop(AF_INET6, &a.sin6_addr, text.data(), text.size())) v6.emplace_back(text.data());
        }
    }
    ::freeifaddrs(list);
    v4.insert(v4.end(), v6.begin(), v6.end());
    return v4;
}

}  // namespace bs
