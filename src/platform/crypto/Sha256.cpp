#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace bs {

namespace {

// Looked up once: EVP_Digest fetches the algorithm by name and makes a context for every digest,
// three allocations in each save. What is left is the one OpenSSL makes at every start of a digest.
const EVP_MD* Algorithm() {
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA256", nullptr);  // shared by every thread, kept to the end
    return md;
}

// One per thread: a context is not to be shared between threads.
struct Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { EVP_MD_CTX_free(ctx); }
};

}  // namespace

Sha256::Digest Sha256::Compute(std::string_view bytes) {
    thread_local Context context;
    Digest digest{};
    unsigned int length = 0;
    const EVP_MD* md = Algorithm();
    if (md == nullptr || context.ctx == nullptr || EVP_DigestInit_ex2(context.ctx, md, nullptr) != 1 ||
        EVP_DigestUpdate(context.ctx, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.ctx, digest.data(), &length) != 1 || length != digest.size()) {
        // Only a broken crypto library gets here; a made-up digest would silently break saves.
        throw std::runtime_error("SHA-256 is not available");
    }
    return digest;
}

void Sha256::ToHex(const Digest& digest, std::string& into) {
    static constexpr char kHex[] = "0123456789abcdef";
    into.resize(digest.size() * 2);
    for (std::size_t i = 0; i < digest.size(); ++i) {
        into[2 * i] = kHex[digest[i] >> 4];
        into[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
}

std::string Sha256::ToHex(const Digest& digest) {
    std::string hex;
    ToHex(digest, hex);
    return hex;
}

void Sha256::HexDigest(std::string_view bytes, std::string& into) { ToHex(Compute(bytes), into); }

std::string Sha256::HexDigest(std::string_view bytes) { return ToHex(Compute(bytes)); }

}  // namespace bs
