/*
 * Checks a web banner view from markup to pixels. A page goes in through LoadHTML, its image
 * requests go to an injected fetch, and the outcome is read from the drawn words, the fetched
 * URLs, the requested links, the addresses UrlOpener recorded and the rendered output. The
 * fixture's fetch answers at once from a map of URL to bytes, while the last test swaps in one
 * that holds its answers back. Words and requests are looked at only after Layout or a frame,
 * since LoadHTML alone is not relied on to produce them.
 */
#include "platform/app/FileSystem.h"
#include "platform/app/UrlOpener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/web/WebView.h"

#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A 320 x 50 banner rectangle on a canvas drawn by the software renderer, and a small server
/// behind the injected fetch.
class WebViewTest : public EngineTest {
protected:
    // The output is twice as high as the banner. Anchors and pivot at the bottom centre put the
    // 50-unit banner against the lower edge, so at one pixel per unit it covers rows 50 to 99 from
    // the top and leaves rows 0 to 49 to show whether it paints outside its rectangle.
    WebViewTest() {
        RenderBackendDef def;
        def.kind = RenderBackendKind::Offscreen;
        def.width = 320;
        def.height = 100;
        render = std::make_unique<RenderSystem>(engine, CreateRenderBackend(def));
        GameObject* canvas = scene().CreateObject<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* banner = scene().CreateObject<RectTransform>("Banner", &canvas->transform());
        auto& rect = static_cast<RectTransform&>(banner->transform());
        rect.SetAnchorMin({0.5f, 0.0f});
        rect.SetAnchorMax({0.5f, 0.0f});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetSizeDelta({320.0f, 50.0f});
        view = banner->AddComponent<WebView>();
        // Answers before it returns and notes each URL first, hit or miss, so `fetched` is the
        // full list of requests in order. A URL absent from `files` gets status 404 and an empty
        // body with the first argument still true: only status and body tell a miss from a hit.
        view->SetFetch([this](const std::string& url, WebView::FetchDone done) {
            fetched.push_back(url);
            const auto it = files.find(url);
            if (it == files.end()) {
                done(true, 404, {});
            } else {
                done(true, 200, it->second);
            }
        });
        // The recorded list belongs to UrlOpener, not to the fixture, so it is emptied at both
        // ends to keep one test's links out of the next.
        UrlOpener::ClearRecorded();
    }
    ~WebViewTest() override { UrlOpener::ClearRecorded(); }

    /// Red, green and blue at a pixel of the output, counted from its top-left corner.
    std::array<int, 3> PixelAt(int x, int yFromTop) {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        // No colour byte is negative, so a failed read or a pixel past the right or bottom edge
        // can't equal an expected colour.
        if (!render->backend().ReadPixels(rgba, w, h) || x >= w || yFromTop >= h) return {-1, -1, -1};
        // Four bytes a pixel, rows stored from the top: (300, 95) in a 320-wide picture starts at
        // (95 * 320 + 300) * 4 = 122800.
        const std::size_t at = static_cast<std::size_t>((yFromTop * w + x) * 4);
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }

    std::unique_ptr<RenderSystem> render;
    WebView* view = nullptr;
    // Bodies by absolute URL. The key must be the address after it is resolved against the page,
    // not the text of the src attribute.
    std::map<std::string, std::string> files;
    std::vector<std::string> fetched;
};

// A file that can't be opened reads as an empty string, without an error, which is why the sample
// test asserts that its inputs are not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The sample banner (a coloured block, text in two colours and an image fetched relative to the
// page): the development server's own page, which it serves as the feed's answer.
std::string ReadAsset(const std::string& relative) {
    return ReadFile(std::string(BLADESPIRE_SOURCE_DIR) + "/assets/" + relative);
}

std::string SamplePage() { return ReadFile(std::string(BLADESPIRE_SOURCE_DIR) + "/tools/devserver/sample-banner.html"); }

TEST_F(WebViewTest, ASamplePageDrawsItsColoursTextAndImages) {
    files["http://127.0.0.1:8080/web/coin.png"] = ReadAsset("sprites/coin_0.png");
    ASSERT_FALSE(files.begin()->second.empty());
    const std::string page = SamplePage();
    ASSERT_FALSE(page.empty());
    // The second argument is the base for relative addresses: a page in /web/ that names its image
    // by file name alone asks for /web/coin.png, the key filled in above.
    view->LoadHTML(page, "http://127.0.0.1:8080/web/sample-banner.html");
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);  // the image arrived during the first: the page is drawn again
    EXPECT_THAT(fetched, ElementsAre("http://127.0.0.1:8080/web/coin.png"));
    EXPECT_THAT(view->drawnTexts(), ::testing::IsSupersetOf({"Climb", "tower", "studio"}));
    // The page's background fills the banner at the bottom of the output, not above it.
    EXPECT_EQ(PixelAt(300, 95), (std::array<int, 3>{0x2B, 0x1E, 0x3A}));
    // Row 30 lies above the banner, whose top is at row 50, so the page's background must not
    // reach it.
    EXPECT_NE(PixelAt(300, 30), (std::array<int, 3>{0x2B, 0x1E, 0x3A}));
    std::string error;
    EXPECT_TRUE(render->backend().SaveScreenshot(std::string(BLADESPIRE_BINARY_DIR) + "/web_banner.png", &error)) << error;
}

TEST_F(WebViewTest, ScriptsNeverRunAndShowNothing) {
    // Each piece of the page would leave its own trace if it were acted on: document.write a
    // second word, the two location changes a requested link or an opened address, and the outside
    // script, frame and style sheet a fetch.
    view->LoadHTML(R"html(<html><head><script>document.write("injected"); location = "https://evil.example/";</script></head>
<body onload="location='https://evil.example/onload'"><p>visible</p>
<script src="https://evil.example/x.js"></script>
<iframe src="https://evil.example/frame"></iframe><link rel="stylesheet" href="https://evil.example/s.css"></body></html>)html",
                   "http://127.0.0.1:8080/ad");
    view->Layout();
    engine.Frame(1.0f / 60.0f);
    EXPECT_THAT(view->drawnTexts(), ElementsAre("visible"));
    EXPECT_THAT(fetched, IsEmpty());  // neither the script, the frame nor the style sheet
    EXPECT_THAT(view->requestedLinks(), IsEmpty());
    EXPECT_THAT(UrlOpener::recorded(), IsEmpty());
}

TEST_F(WebViewTest, LinksLeaveThroughTheAllowListOnly) {
    struct Case {
        const char* href;
        const char* opened;  // empty: refused
    };
    // The page's address is /ad, so relative links start from the root. In the third case both
    // ".." steps find nothing left to remove, "." drops out and the fragment stays, giving
    // /tower/top.html#go. The mixed-case scheme shows that case makes no difference to the
    // refusal.
    const Case cases[] = {
        {"https://example.org/tower", "https://example.org/tower"},
        {"/store?id=7", "http://127.0.0.1:8080/store?id=7"},
        {"../../tower/./top.html#go", "http://127.0.0.1:8080/tower/top.html#go"},  // cannot climb above the root
        {"javascript:alert(document.cookie)", ""},
        {"JavaScript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"data:text/html,<b>x</b>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        UrlOpener::ClearRecorded();
        // With no body margin and a block link 50 high, the click at (20, 20) is sure to land on
        // the link.
        view->LoadHTML(std::string(R"(<body style="margin:0"><a style="display:block;height:50px" href=")") + c.href +
                           R"(">go</a></body>)",
                       "http://127.0.0.1:8080/ad");
        view->ClickAt(20, 20);
        // One entry in every round means two things: a refused link is still noted as requested,
        // and the list starts afresh with each page.
        ASSERT_EQ(view->requestedLinks().size(), 1u);
        if (*c.opened == '\0') {
            EXPECT_THAT(UrlOpener::recorded(), IsEmpty());
        } else {
            EXPECT_THAT(UrlOpener::recorded(), ElementsAre(c.opened));
        }
    }
}

TEST_F(WebViewTest, ImagesOverTheCapOrOffTheWebAreNeverDrawn) {
    // One byte over the cap, and served with status 200, so its size is reason enough to turn it
    // down.
    files["http://127.0.0.1:8080/huge.png"] = std::string(WebView::kMaxImageBytes + 1, 'x');
    files["http://127.0.0.1:8080/broken.png"] = "not a picture";
    view->LoadHTML(R"(<body><img src="huge.png"><img src="broken.png"><img src="file:///etc/hostname">
<img src="missing.png"><p>still here</p></body>)",
                   "http://127.0.0.1:8080/ad");
    view->Layout();
    engine.Frame(1.0f / 60.0f);
    // Both bad pictures and the missing one are asked for, in page order. The file: image never
    // reaches the fetch, so it is refused by its address alone.
    EXPECT_THAT(fetched, ElementsAre("http://127.0.0.1:8080/huge.png", "http://127.0.0.1:8080/broken.png",
                                     "http://127.0.0.1:8080/missing.png"));
    EXPECT_THAT(view->drawnTexts(), ElementsAre("still", "here"));
}

TEST_F(WebViewTest, AnImageAnsweredAfterTheViewIsGoneIsDropped) {
    std::vector<WebView::FetchDone> pending;
    // Replaces the fixture's fetch with one that only stores the callback, leaving the request
    // open for as long as the test likes.
    view->SetFetch([&pending](const std::string&, WebView::FetchDone done) { pending.push_back(std::move(done)); });
    view->LoadHTML(R"(<body><img src="late.png"></body>)", "http://127.0.0.1:8080/ad");
    view->Layout();
    ASSERT_EQ(pending.size(), 1u);
    Destroy(&view->gameObject());
    engine.Frame(1.0f / 60.0f);
    // Status 200 and a real picture, so the answer isn't dropped merely for being a failure. The
    // callback has outlived its view and must not touch it; reaching the next line is the whole
    // result.
    pending[0](true, 200, ReadAsset("sprites/coin_0.png"));  // the sanitizer build watches this
    SUCCEED();
}

}  // namespace
}  // namespace bs::test
