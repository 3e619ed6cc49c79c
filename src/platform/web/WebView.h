#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bs {

/// An HTML page drawn into its UI rectangle: the own banner's feed. Layout and CSS by litehtml,
/// pixels by our renderer. Deliberately less than a browser: no scripts (nothing runs them),
/// no cookies, no style sheets or frames fetched, nothing written to disk. Only images are
/// fetched, through the injected fetch (the game's capped downloader), and decoded in memory.
/// A tapped link leaves through UrlOpener's allow-list (http, https, mailto and the stores);
/// `javascript:` and every other scheme are refused.
///
/// The page is laid out in canvas units (one CSS pixel per unit) and drawn stretched over the
/// rectangle, so a 320 x 50 banner fills a 320 x 50 rectangle whatever the screen's density.
/// Main thread only.
class WebView : public Graphic, public IPointerClickHandler {
public:
    using FetchDone = std::function<void(bool ok, int code, std::string body)>;
    using Fetch = std::function<void(const std::string& url, FetchDone done)>;

    /// Images larger than this are dropped even if the downloader let them through.
    static constexpr std::size_t kMaxImageBytes = 1u << 20;
    /// And so are images wider or taller than this many pixels.
    static constexpr int kMaxImageSide = 2048;

    WebView();
    ~WebView() override;

    void SetFetch(Fetch fetch) { fetch_ = std::move(fetch); }
    /// Shows `html`; relative image and link addresses resolve against `baseUrl`.
    void LoadHTML(std::string html, std::string baseUrl = {});
    /// An empty page.
    void Clear();
    const std::string& html() const { return html_; }

    /// Lays the page out now at the rectangle's size (drawing does it when needed); the
    /// document's height in CSS pixels.
    int Layout();
    /// The words of text the last drawing of this page drew, in order (what tests read).
    const std::vector<std::string>& drawnTexts() const { return drawnTexts_; }
    /// The links this page asked to open, allowed or not, in order.
    const std::vector<std::string>& requestedLinks() const { return requestedLinks_; }
    /// A click at a point of the page (CSS pixels from its top-left corner): follows a link there.
    void ClickAt(int x, int y);

    void Draw(UIDrawContext& context) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

    /// Opaque to users: the litehtml side.
    class Container;

private:
    friend class Container;
    void Rasterize(UIDrawContext& context);

    std::unique_ptr<Container> container_;
    Fetch fetch_;
    std::string html_;
    std::vector<std::string> drawnTexts_;
    std::vector<std::string> requestedLinks_;
    TexturePtr texture_;
    bool dirty_ = true;
};

}  // namespace bs
