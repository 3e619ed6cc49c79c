/*
 * Pins which links the opener accepts, what reason it gives for a refusal, and what Open leaves
 * behind. A table of URLs goes through IsAllowed and WhyRefused together, so verdict and reason
 * cannot drift apart. Another test names a host in the settings to see it let through, and the
 * last one calls Open and reads the log and the recorded list. Settings and recorded links are
 * reached through static calls and outlive a test, so the tests that change them put them back.
 */
#include "platform/app/Settings.h"
#include "platform/app/UrlOpener.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace bs {
namespace {

// Links that would read as one address and open another, or that no launcher could take.
TEST(UrlOpenerHostileTest, DisguisedMalformedAndOverlongLinksAreRefused) {
    struct Case {
        // Printed on failure in place of the URL, which may be megabytes long or hold unprintable
        // bytes.
        const char* name;
        // A std::string, not a C string, so the NUL case keeps its zero byte.
        std::string url;
        // Also decides whether WhyRefused must return null.
        bool allowed;
    };
    // 20 bytes long: the two length cases fill up to exactly kMaxLength and to one byte more, so a
    // changed limit moves them along.
    const std::string base = "https://example.org/";
    // A literal is split where a hex digit follows an escape: "\xA0b" would read as one escape
    // with the b swallowed. The malformed rows are exact encodings: C0 AF is '/' (0x2F) in two
    // bytes, ED A0 80 is U+D800, and F4 90 80 80 is U+110000, one past the last code point.
    const std::vector<Case> cases = {
        {"plain", base + "page?q=1#top", true},
        {"a letter beyond ASCII", base + "caf\xC3\xA9", true},
        {"an emoji", base + "\xF0\x9F\x97\xA1", true},
        {"the longest allowed", base + std::string(UrlOpener::kMaxLength - base.size(), 'a'), true},
        {"one byte too long", base + std::string(UrlOpener::kMaxLength - base.size() + 1, 'a'), false},
        {"3 MB", base + std::string(3 * 1024 * 1024, 'a'), false},
        {"no-break space",
         base + "a\xC2\xA0"
                "b",
         false},
        {"next line (C1)",
         base + "a\xC2\x85"
                "b",
         false},
        {"a C1 control",
         base + "a\xC2\x9B"
                "b",
         false},
        {"ideographic space",
         base + "a\xE3\x80\x80"
                "b",
         false},
        {"em space",
         base + "a\xE2\x80\x83"
                "b",
         false},
        {"zero-width space",
         base + "a\xE2\x80\x8B"
                "b",
         false},
        {"line separator",
         base + "a\xE2\x80\xA8"
                "b",
         false},
        {"paragraph separator",
         base + "a\xE2\x80\xA9"
                "b",
         false},
        {"right-to-left override", "https://example.org\xE2\x80\xAEgro.live", false},
        {"right-to-left isolate",
         base + "\xE2\x81\xA7"
                "x",
         false},
        {"right-to-left mark",
         base + "\xE2\x80\x8F"
                "x",
         false},
        {"byte-order mark",
         base + "\xEF\xBB\xBF"
                "x",
         false},
        {"soft hyphen",
         base + "a\xC2\xAD"
                "b",
         false},
        {"a tag character", base + "\xF3\xA0\x80\x81", false},
        {"a lone continuation byte", base + "\x80", false},
        {"a cut-short sequence", base + "\xE2\x80", false},
        {"an overlong slash", base + "\xC0\xAF", false},
        {"a surrogate", base + "\xED\xA0\x80", false},
        {"beyond U+10FFFF", base + "\xF4\x90\x80\x80", false},
        {"an invalid lead byte", base + "\xFF", false},
        {"a tab", base + "a\tb", false},
        {"a NUL", base + std::string(1, '\0'), false},
        // Hosts that are not what they seem.
        {"a user part", "https://store.example.com@evil.example/", false},
        {"a user and password", "https://a:b@example.org/", false},
        {"an encoded at", "https://store.example.com%40evil.example/", false},
        {"a backslash before an at", "https://store.example.com\\@evil.example/", false},
        {"a Cyrillic o in the host", "https://st\xD0\xBEre.example.com/", false},
        {"a host in its xn-- form", "https://shop.xn--stre-5qa.example.com/", false},
        {"a port", "https://example.org:8443/x", true},
        {"an at in the path", base + "a@b", true},
    };
    for (const Case& k : cases) {
        // EXPECT, not ASSERT, so one failing row does not hide those after it.
        EXPECT_EQ(UrlOpener::IsAllowed(k.url), k.allowed) << k.name;
        EXPECT_EQ(UrlOpener::WhyRefused(k.url) == nullptr, k.allowed) << k.name;
    }
}

// A host beyond ASCII passes only when the deployment's own settings name it.
TEST(UrlOpenerHostileTest, AHostBeyondAsciiPassesOnlyWhenTheSettingsNameIt) {
    // C3 BC is u with diaeresis; the split keeps the c of "cher" out of the escape.
    const std::string bucher =
        "b\xC3\xBC"
        "cher.example";
    EXPECT_FALSE(UrlOpener::IsAllowed("https://" + bucher + "/y"));
    // The setting ends in /x while the checks ask for /y: the host is what has to match, not the
    // whole address.
    Settings::Set({{"maker", {{"social_url", "https://" + bucher + "/x"}}}});
    EXPECT_TRUE(UrlOpener::IsAllowed("https://" + bucher + "/y"));
    // A capital B and an explicit port do not spoil the match.
    EXPECT_TRUE(
        UrlOpener::IsAllowed("https://B\xC3\xBC"
                             "cher.example:443/"));
    // Naming the host in its readable form does not admit its xn-- spelling, nor a user part in
    // front of it.
    EXPECT_FALSE(UrlOpener::IsAllowed("https://xn--bcher-kva.example/"));
    EXPECT_FALSE(UrlOpener::IsAllowed("https://user@" + bucher + "/"));
    // Without this the host would stay allowed for whatever runs next in the process.
    Settings::Set(nlohmann::ordered_json::object());
}

// Adds nothing of its own; it is here for the captured log of the engine fixture.
class UrlOpenerReportTest : public test::EngineTest {};

// What the log and the result say is what happened: a refused link says why, and is not recorded.
TEST_F(UrlOpenerReportTest, RefusalsSayWhyAndNothingIsRecorded) {
    // The count of one further down needs an empty list to start from.
    UrlOpener::ClearRecorded();
    EXPECT_EQ(UrlOpener::Open("https://example.org/" + std::string(3 * 1024 * 1024, 'a')), UrlOpener::Result::Refused);
    // ASSERT, because calling back() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.back().message, ::testing::HasSubstr("longer than"));
    EXPECT_EQ(UrlOpener::Open("https://example.org/\xFF"), UrlOpener::Result::Refused);
    EXPECT_THAT(log.back().message, ::testing::HasSubstr("UTF-8"));
    EXPECT_EQ(UrlOpener::Open("file:///etc/passwd"), UrlOpener::Result::Refused);
    EXPECT_THAT(log.back().message, ::testing::HasSubstr("scheme"));
    EXPECT_TRUE(UrlOpener::recorded().empty());
    EXPECT_EQ(UrlOpener::Open("https://example.org"), UrlOpener::Result::Recorded);
    EXPECT_EQ(UrlOpener::recorded().size(), 1u);
    UrlOpener::ClearRecorded();
}

}  // namespace
}  // namespace bs
