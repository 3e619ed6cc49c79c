/*
 * Runs the HTTP client against a local development server and checks what reaches the caller: the
 * body, the status, the failure reason, and when callbacks run. Requests are started with Get,
 * which gives a handle, or with Fetch and FetchText, whose results come through a callback alone.
 * Nothing is delivered until frames run, so the tests start requests, drive frames with Await,
 * Frames or FramesUntil, and only then look at the results. The last tests need no server: they
 * cover the address check, escaping and reading picture sizes from raw header bytes.
 */
#include "platform/net/HttpClient.h"
#include "platform/net/ImageSize.h"
#include "support/DevServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace bs {
namespace {

using test::DevServerTest;

// The body kind stays at the definition's default and only JSON is accepted, so an answer of
// another type fails with WrongContentType.
HttpRequestDef Text(std::string url) {
    HttpRequestDef def;
    def.url = std::move(url);
    def.contentTypes = {"application/json"};
    return def;
}

// Both settings matter: the body kind asks for a texture, while the content type turns away an
// answer that is not a PNG by its header, before BadImage comes into question.
HttpRequestDef Image(std::string url) {
    HttpRequestDef def;
    def.url = std::move(url);
    def.body = HttpBody::Image;
    def.contentTypes = {"image/png"};
    return def;
}

class HttpClientTest : public DevServerTest {};

TEST_F(HttpClientTest, TextAndPictureArriveOnTheMainThreadInAFrame) {
    std::vector<std::string> seen;
    HttpRequest list = HttpClient::Get(Text(server.BaseUrl() + "crosspromotion?pid=42"),
                                       [&](const HttpResponse& r) { seen.push_back("list " + std::to_string(r.responseCode)); });
    HttpRequest icon = HttpClient::Get(Image(server.BaseUrl() + "icons/3.png"));
    EXPECT_TRUE(list.pending());
    EXPECT_FALSE(list.done());
    // No frame has run yet, so both requests must still be counted, however fast the server
    // answers.
    EXPECT_EQ(HttpClient::pendingCount(), 2u);
    ASSERT_TRUE(Await(list));
    ASSERT_TRUE(Await(icon));

    EXPECT_TRUE(list.response().ok());
    EXPECT_EQ(list.response().responseCode, 200);
    EXPECT_NE(list.response().text.find("\"Pid\":42"), std::string::npos);
    EXPECT_EQ(seen, std::vector<std::string>{"list 200"});  // once, from a frame

    ASSERT_TRUE(icon.response().ok()) << icon.response().error;
    ASSERT_NE(icon.response().texture, nullptr);
    EXPECT_EQ(icon.response().texture->width(), 96);
    EXPECT_EQ(icon.response().texture->height(), 96);
    // Both handles are still alive here: the count covers unfinished requests, not handles held.
    EXPECT_EQ(HttpClient::pendingCount(), 0u);
}

TEST_F(HttpClientTest, TheFeedShapedFetchHandsOverThePage) {
    struct Seen {
        bool ok = false;
        int code = -1;
        std::string body;
    };
    Seen feed, missing, picture;
    // The returned callback keeps a reference to its Seen, so the three records must outlive the
    // requests. They do, as the wait below ends only when each has been filled.
    auto into = [](Seen& seen) { return [&seen](bool ok, int code, std::string body) { seen = {ok, code, std::move(body)}; }; };
    HttpClient::FetchText(server.BaseUrl() + "ad?d=abc%2b&p=u&size=320x50&type=0", into(feed));
    HttpClient::FetchText(server.BaseUrl() + "nothing", into(missing));
    HttpClient::FetchText(server.BaseUrl() + "banner.png", into(picture));
    // The code starts at -1 and a callback overwrites it, so this waits for failures as well as
    // successes: the 404 and the abandoned picture must report too.
    ASSERT_TRUE(FramesUntil([&] { return feed.code >= 0 && missing.code >= 0 && picture.code >= 0; }));
    EXPECT_TRUE(feed.ok);
    EXPECT_EQ(feed.code, 200);
    EXPECT_EQ(feed.body, DevServerSampleBannerPage());
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.code, 404);
    EXPECT_FALSE(picture.ok);  // not a page: abandoned on its first bytes
    EXPECT_TRUE(picture.body.empty());
}

// The feed's page may be 256 KiB long and not a byte more, whether its length is announced or it
// comes in pieces without one.
TEST_F(HttpClientTest, TheFeedPageCapHoldsAt256KiBAndAPageOfExactlyTheCapArrivesWhole) {
    ASSERT_EQ(HttpClient::kMaxPageBytes, 256u * 1024u);
    // Four pieces of 64 KiB make exactly 262144 bytes, the cap. The page one byte longer therefore
    // goes over it only after four full pieces, with no announced length to give it away earlier.
    DevServer pieces(DevServerDef{.trickleBytes = 64 * 1024, .trickleMilliseconds = 1});
    ASSERT_TRUE(pieces.listening());
    struct Case {
        const char* what;
        std::string base;
        std::size_t bytes;
        bool whole;
    };
    const std::size_t cap = HttpClient::kMaxPageBytes;
    const Case cases[] = {
        {"announced, exactly the cap", server.BaseUrl(), cap, true},
        {"announced, a byte over", server.BaseUrl(), cap + 1, false},
        {"in pieces, exactly the cap", pieces.BaseUrl(DevServerMode::Slow), cap, true},
        {"in pieces, a byte over", pieces.BaseUrl(DevServerMode::Slow), cap + 1, false},
        {"in pieces, a byte short", pieces.BaseUrl(DevServerMode::Slow), cap - 1, true},
    };
    struct Seen {
        int code = -1;
        bool ok = false;
        std::string body;
    };
    // Sized before any request starts, so each callback can write to its own index in whatever
    // order the answers come.
    std::vector<Seen> seen(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        HttpClient::FetchText(cases[i].base + "ad?d=x&bytes=" + std::to_string(cases[i].bytes),
                              [&seen, i](bool ok, int code, std::string body) {
                                  seen[i] = {code, ok, std::move(body)};
                              });
    }
    ASSERT_TRUE(FramesUntil([&] { return std::all_of(seen.begin(), seen.end(), [](const Seen& s) { return s.code >= 0; }); },
                            20.0))
        << "a page never arrived nor failed";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(seen[i].ok, cases[i].whole);
        // A page over the cap yields an empty body, not its first 256 KiB, so a caller never gets
        // a cut page.
        EXPECT_EQ(seen[i].body.size(), cases[i].whole ? cases[i].bytes : 0u);
        if (cases[i].whole) {
            // The tail from the last '>' onwards is compared as well, since the right size alone
            // would not show that the page's end came through.
            const std::string page = DevServerSampleBannerPage();
            EXPECT_TRUE(seen[i].body.ends_with(page.substr(page.rfind('>')))) << "the page's end arrived";
        }
    }
}

TEST_F(HttpClientTest, ErrorStatusSetsTheHttpErrorFlagNotTheNetworkOne) {
    HttpRequest r = HttpClient::Get(Text(server.BaseUrl() + "no/such/thing"));
    ASSERT_TRUE(Await(r));
    EXPECT_TRUE(r.response().isHttpError);
    // The server did answer, so a 404 counts as an HTTP error. The abandoned answers in the next
    // test set isNetworkError instead, even where a server replied.
    EXPECT_FALSE(r.response().isNetworkError);
    EXPECT_EQ(r.response().responseCode, 404);
    EXPECT_EQ(r.response().failure, HttpFailure::HttpStatus);
}

// Every hostile answer is given up on with its own reason, quickly, while frames go on.
TEST_F(HttpClientTest, HostileAnswersAreAbandoned) {
    struct Case {
        const char* name;
        HttpRequestDef def;
        HttpFailure failure;
    };
    HttpRequestDef stalled = Text(server.BaseUrl(DevServerMode::Stall) + "crosspromotion?pid=1");
    // The stalled server would leave the request waiting, so a limit of 600 ms keeps the test
    // short.
    stalled.totalTimeoutMs = 600;
    HttpRequestDef endless = Text(server.BaseUrl(DevServerMode::EndlessBody) + "crosspromotion?pid=1");
    endless.maxBytes = 256 * 1024;
    const std::vector<Case> cases = {
        {"endless body", endless, HttpFailure::TooLarge},
        {"stalled answer", stalled, HttpFailure::Timeout},
        {"redirect to file://", Text(server.BaseUrl(DevServerMode::RedirectToFile) + "crosspromotion?pid=1"),
         HttpFailure::RefusedScheme},
        {"wrong content type", Text(server.BaseUrl(DevServerMode::WrongType) + "crosspromotion?pid=1"),
         HttpFailure::WrongContentType},
        {"huge PNG", Image(server.BaseUrl(DevServerMode::HugePng) + "icons/3.png"), HttpFailure::BadImage},
        {"not a picture", Image(server.BaseUrl() + "crosspromotion?pid=1"), HttpFailure::WrongContentType},
        {"four redirects", Text(server.BaseUrl() + "redirect/4/crosspromotion?pid=1"), HttpFailure::TooManyRedirects},
        {"file address", Text("file:///etc/passwd"), HttpFailure::RefusedScheme},
        {"ftp address", Text("ftp://127.0.0.1/x"), HttpFailure::RefusedScheme},
        {"nobody listening", Text("http://127.0.0.1:1/"), HttpFailure::Network},
    };
    std::vector<HttpRequest> requests;
    // All requests start before the first wait and so run side by side: frames spent waiting for
    // one also move the others on, and the stalled one does not hold up the rest.
    for (const Case& c : cases) requests.push_back(HttpClient::Get(c.def));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(Await(requests[i]));
        const HttpResponse& r = requests[i].response();
        EXPECT_EQ(r.failure, cases[i].failure) << HttpFailureName(r.failure) << ": " << r.error;
        EXPECT_TRUE(r.isNetworkError);
        EXPECT_FALSE(r.ok());
        // Part of an endless body may already have arrived when it is given up on; none of it may
        // show in the response.
        EXPECT_TRUE(r.text.empty());
        EXPECT_EQ(r.texture, nullptr);
    }
}

TEST_F(HttpClientTest, ThreeRedirectsAreFollowed) {
    // Three is the most that is followed: the same address with redirect/4 ends in
    // TooManyRedirects in the table above.
    HttpRequest r = HttpClient::Get(Text(server.BaseUrl() + "redirect/3/crosspromotion?pid=1"));
    ASSERT_TRUE(Await(r));
    EXPECT_TRUE(r.response().ok()) << r.response().error;
}

TEST_F(HttpClientTest, AnAnnouncedLongBodyIsRefusedToo) {
    HttpRequestDef def = Image(server.BaseUrl() + "icons/3.png");
    def.maxBytes = 100;  // the icon is larger and says so in its Content-Length
    HttpRequest r = HttpClient::Get(def);
    ASSERT_TRUE(Await(r));
    EXPECT_EQ(r.response().failure, HttpFailure::TooLarge);
}

TEST_F(HttpClientTest, ARefusedAddressIsDeliveredInAFrameNeverInsideGet) {
    bool called = false;
    HttpRequest r = HttpClient::Get(Text("javascript:alert(1)"), [&](const HttpResponse&) { called = true; });
    EXPECT_FALSE(called);
    // One frame is enough, because a refused scheme has no server answer to wait for.
    Frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(r.response().failure, HttpFailure::RefusedScheme);
}

TEST_F(HttpClientTest, DroppingTheHandleCancelsAndNothingIsDelivered) {
    int calls = 0;
    {
        HttpRequestDef def = Text(server.BaseUrl(DevServerMode::Stall) + "crosspromotion?pid=1");
        HttpRequest r = HttpClient::Get(def, [&](const HttpResponse&) { ++calls; });
        // A few frames let the request get under way, and the stalled server keeps it from
        // finishing, so the handle's end at the brace meets a request that is still running.
        Frames(3);
    }
    HttpRequest quick = HttpClient::Get(Text(server.BaseUrl() + "crosspromotion?pid=1"), [&](const HttpResponse&) { ++calls; });
    quick.Cancel();
    EXPECT_FALSE(quick.pending());
    EXPECT_EQ(quick.response().failure, HttpFailure::Cancelled);
    // Both requests are gone at once, the dropped one and the cancelled one, without a frame in
    // between.
    EXPECT_EQ(HttpClient::pendingCount(), 0u);
    // A full exchange with the server and five more frames give a late callback from the two
    // earlier requests time to show itself before calls is checked.
    HttpRequest later = HttpClient::Get(Text(server.BaseUrl() + "crosspromotion?pid=1"));
    ASSERT_TRUE(Await(later));
    Frames(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, AnotherEngineTakingOverCancelsTheOldOnesRequests) {
    bool called = false;
    HttpRequest old = HttpClient::Get(Text(server.BaseUrl() + "crosspromotion?pid=1"),
                                      [&](const HttpResponse&) { called = true; });
    {
        // Constructing the engine is enough to take over: the old request is cancelled before this
        // engine runs a frame.
        Engine next;
        EXPECT_EQ(HttpClient::pendingCount(), 0u);
        EXPECT_FALSE(old.pending());
        HttpRequest fresh = HttpClient::Get(Text(server.BaseUrl() + "crosspromotion?pid=2"));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The frames have to come from the new engine, so the loop drives it directly and gives up
        // after five seconds.
        while (!fresh.done() && std::chrono::steady_clock::now() < end) {
            next.Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(fresh.response().ok());
    }
    // With the inner engine gone, the fixture's own frames run again and must not bring the
    // cancelled request's callback back.
    Frames(10);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CallbacksMayStartCancelAndThrow) {
    // Holds the handle of the request started inside the callback. Dropping a handle cancels its
    // request, so without this the second one would end as the callback is left, and second would
    // stay 0.
    std::vector<HttpRequest> owned;
    int second = 0;
    HttpClient::Fetch(Text(server.BaseUrl() + "crosspromotion?pid=1"), [&](const HttpResponse&) {
        owned.push_back(HttpClient::Get(Text(server.BaseUrl() + "crosspromotion?pid=2"),
                                        [&](const HttpResponse& r) { second = static_cast<int>(r.responseCode); }));
        throw std::runtime_error("a careless callback");
    });
    // Declared before Get so that the callback can capture it by reference and replace it while
    // its own delivery is still running.
    HttpRequest self;
    bool selfCalled = false;
    self = HttpClient::Get(Text(server.BaseUrl() + "crosspromotion?pid=3"), [&](const HttpResponse&) {
        self = HttpRequest{};  // the callback drops its own request
        selfCalled = true;
    });
    ASSERT_TRUE(FramesUntil([&] { return second != 0 && selfCalled; }));
    EXPECT_EQ(second, 200);
    EXPECT_FALSE(self.pending());
    EXPECT_FALSE(self.done());  // an empty handle now
    bool reported = false;
    // The exception must end up in the log and not leave the frame; the request started just
    // before the throw still completes with 200.
    for (const auto& e : log) reported |= e.message.find("a careless callback") != std::string::npos;
    EXPECT_TRUE(reported);
}

// A certificate nobody vouches for is refused: the client checks the peer and its name.
TEST_F(HttpClientTest, AnUntrustedCertificateIsRefused) {
    DevServerDef def;
    def.tls = true;
    DevServer secure(def);
    ASSERT_TRUE(secure.listening());
    HttpRequest r = HttpClient::Get(Text(secure.BaseUrl() + "crosspromotion?pid=1"));
    ASSERT_TRUE(Await(r));
    EXPECT_EQ(r.response().failure, HttpFailure::Network);
    // Network is also the reason when nobody listens, so the error text has to show that the
    // certificate was the cause.
    EXPECT_NE(r.response().error.find("certificate"), std::string::npos) << r.response().error;
    EXPECT_TRUE(r.response().text.empty());
}

TEST(HttpClientAddresses, OnlyTheWebsTwoSchemesWithAHost) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{{"http://127.0.0.1:8/x", true},
                                           {"HTTPS://example.org", true},
                                           {"https://", false},
                                           {"https:///path", false},
                                           {"file:///etc/passwd", false},
                                           {"gopher://example.org", false},
                                           {"http://exa mple.org", false},
                                           {"http://example.org/\r\nX: y", false},
                                           {"", false}}) {
        EXPECT_EQ(HttpClient::IsAllowedUrl(c.url), c.allowed) << c.url;
    }
}

TEST(HttpClientAddresses, EscapingKeepsOnlyUnreservedCharacters) {
    // Escapes use lowercase hex: '+' is byte 0x2b and becomes %2b. A space becomes %20, not '+',
    // and the four marks - . _ ~ pass unchanged.
    EXPECT_EQ(HttpClient::EscapeURL("ab+/=Z9"), "ab%2b%2f%3dZ9");
    EXPECT_EQ(HttpClient::EscapeURL("a b&c-._~"), "a%20b%26c-._~");
    // Escaping works byte by byte, so one UTF-8 character of two bytes gives two escapes.
    EXPECT_EQ(HttpClient::EscapeURL("\xc3\xa9"), "%c3%a9");
    EXPECT_EQ(HttpClient::EscapeURL(""), "");
}

TEST(ImageSizeTest, HeadersOfThreeFormats) {
    // The explicit length is needed because the bytes contain zeros, which would end a C string
    // early. Width and height are four bytes each with the high byte first: 00 00 01 40 is 256 +
    // 64 = 320, and 00 00 00 32 is 50.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x40\0\0\0\x32", 24);
    // GIF stores the low byte first, in two bytes each: 40 01 is 0x0140 = 320 and 32 00 is 50.
    const std::string gif = std::string("GIF89a\x40\x01\x32\x00", 10);
    // SOI, an APP0 of 4 bytes, then a baseline frame of 50 rows by 320 columns.
    const std::string jpeg = std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08\x00\x32\x01\x40", 17);
    for (const std::string& bytes : {png, gif, jpeg}) {
        const auto size = ReadImageSize(bytes);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, 320);
        EXPECT_EQ(size->height, 50);
    }
    // Twenty bytes hold the whole PNG width but stop just before the height, so no size may be
    // returned.
    EXPECT_FALSE(ReadImageSize(png.substr(0, 20)));
    EXPECT_FALSE(ReadImageSize("<html>"));
    // The frame marker is there, but the data ends halfway through its length field.
    EXPECT_FALSE(ReadImageSize(std::string("\xff\xd8\xff\xc0\x00", 5)));
}

}  // namespace
}  // namespace bs
