/*
 * Checks small platform helpers on their own, without a scene: the filter for addresses, the names
 * of platforms and build kinds, the network override, SHA-256 and Base64. Most of it is tables or
 * pairs of accepted and refused input. Headless mode and the network override are static, so the
 * tests that set them switch them off at their end.
 */
#include "platform/app/Application.h"
#include "platform/app/Network.h"
#include "platform/app/UrlOpener.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Sha256.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

TEST(UrlOpenerTest, OnlyTheGamesSchemesAreAccepted) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://example.org/page", true},
        {"HTTP://example.org", true},
        {"mailto:support@example.org?subject=Hi%20there", true},
        {"market://details?id=org.example.game", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"https://", false},
        {"https:example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
        {"; rm -rf /", false},
    };
    // Upper-case HTTP passes, but a host must follow the two slashes, and a space or line break
    // inside the address refuses it.
    for (const Case& k : cases) EXPECT_EQ(UrlOpener::IsAllowed(k.url), k.allowed) << k.url;
}

TEST(UrlOpenerTest, RecordsInsteadOfLaunchingWhileHeadless) {
    Application::SetHeadless(true);
    // The list is static, so entries left by earlier tests would upset the count of one below.
    UrlOpener::ClearRecorded();
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
    EXPECT_FALSE(Application::OpenURL("file:///tmp/x"));
    ASSERT_EQ(UrlOpener::recorded().size(), 1u);
    EXPECT_EQ(UrlOpener::recorded()[0], "https://example.org");
    Application::SetHeadless(false);
}

TEST(ApplicationTest, PlatformAndBuildNames) {
    EXPECT_EQ(Application::ParsePlatform("iphone"), Application::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::ParsePlatform("windows"), std::nullopt);
    EXPECT_EQ(Application::ParseBuildKind("publish"), Application::BuildKind::Publish);
    EXPECT_EQ(Application::ParseBuildKind("Release"), std::nullopt);
}

TEST(NetworkTest, OverrideDecidesReachability) {
    Network::SetReachabilityOverride(Network::Reachability::NotReachable);
    EXPECT_EQ(Network::reachability(), Network::Reachability::NotReachable);
    Network::SetReachabilityOverride(std::nullopt);
}

TEST(CryptoTest, KnownVectors) {
    EXPECT_EQ(Sha256::HexDigest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::HexDigest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Lengths of 0, 1, 2, 3 and 6 bytes meet each padding case: one byte over a group of three
    // gives two equals signs, two give one, and full groups give none.
    for (const Case& k : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64::Encode(k.plain), k.encoded);
        EXPECT_EQ(Base64::Decode(k.encoded), std::string(k.plain));
    }
    // Bad input is refused whole, not decoded in part: a length that is no multiple of four, too
    // much padding, a foreign character, or padding before the end.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!", "Zg==Zg==", "ab=c"}) EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace bs
