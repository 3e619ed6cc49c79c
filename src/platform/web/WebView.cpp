/*
 * Turns a page of HTML into a texture for a UI rectangle, and clicks on that rectangle into link
 * openings. litehtml parses and lays out, calling back into the container for fonts, pictures,
 * clipping and drawing on an SDL surface. Draw has the page rasterized when dirty_ is set and
 * otherwise reuses the texture. Pictures arrive later through the injected fetch; a decoded one
 * marks both the layout and the texture as stale. Layout must come before painting or clicking,
 * since both use the positions it computed.
 */
#include "platform/web/WebView.h"

#include "platform/app/UrlOpener.h"
#include "platform/core/PlatformLog.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <litehtml/litehtml.h>
#include <litehtml/url.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace bs {
namespace {

// What a browser's own style sheet would give the handful of elements a banner uses. Scripts,
// styles, frames and embedded objects take no room and draw nothing.
constexpr const char* kMasterCss = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4,
h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav,
main, aside, figure, figcaption { display: block; }
li { display: list-item; }
head, script, style, title, link, meta, iframe, object, embed, noembed, template, frame, frameset,
applet, base { display: none; }
body { margin: 8px; color: black; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
p, ul, ol { margin: 1em 0; }
ul, ol { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
b, strong { font-weight: bold; }
i, em { font-style: italic; }
u { text-decoration: underline; }
a { color: #0000EE; text-decoration: underline; }
center { text-align: center; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
th { font-weight: bold; }
)css";

SDL_Color ToSdl(const litehtml::web_color& c) { return SDL_Color{c.red, c.green, c.blue, c.alpha}; }

SDL_Rect ToSdl(const litehtml::position& p) { return SDL_Rect{p.x, p.y, p.width, p.height}; }

// Does nothing for a null target, a fully transparent colour or an empty rectangle, so callers
// need not check. Both ways of filling respect the target's clip rectangle, which is how clipping
// reaches backgrounds and borders.
void Fill(SDL_Surface* target, const SDL_Rect& r, const litehtml::web_color& c) {
    if (target == nullptr || c.alpha == 0 || r.w <= 0 || r.h <= 0) return;
    if (c.alpha == 255) {
        SDL_FillRect(target, &r, SDL_MapRGBA(target->format, c.red, c.green, c.blue, c.alpha));
        return;
    }
    // A see-through fill is blended, as a browser would, not punched through the page below.
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (block == nullptr) return;
    // SDL_FillRect overwrites instead of blending, so the colour goes with its alpha onto a block
    // of its own and the blit does the mixing.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, c.red, c.green, c.blue, c.alpha));
    SDL_SetSurfaceBlendMode(block, SDL_BLENDMODE_BLEND);
    // SDL_BlitSurface writes the clipped rectangle back into its last argument, hence a copy of r.
    SDL_Rect at = r;
    SDL_BlitSurface(block, nullptr, target, &at);
    SDL_FreeSurface(block);
}

/// RFC 3986's removal of "." and ".." segments, which litehtml's resolution leaves in: a page's
/// "../x.png" must not reach a server as a path that climbs.
std::string RemoveDotSegments(const std::string& path) {
    // Splits at each slash, drops what ".." cancels and joins again: "/a/../b" becomes "", "a",
    // "..", "b", of which "" and "b" are kept, giving "/b".
    std::vector<std::string> segments;
    for (std::size_t at = 0;;) {
        const std::size_t end = path.find('/', at);
        segments.push_back(path.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    const std::size_t root = !path.empty() && path.front() == '/' ? 1 : 0;  // the empty first segment
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const bool last = i + 1 == segments.size();
        if (segments[i] == "." || segments[i] == "..") {
            // The root segment is never popped, so "/../x" comes out as "/x" and stays absolute.
            if (segments[i] == ".." && kept.size() > root) kept.pop_back();
            if (last) kept.emplace_back();  // "a/b/.." names the folder a/
            continue;
        }
        kept.push_back(segments[i]);
    }
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) out += (i == 0 ? "" : "/") + kept[i];
    return out;
}

}  // namespace

// The WebView owns its container, so owner_ outlives it. The document holds a pointer to this
// object, which is why it can't be copied.
class WebView::Container final : public litehtml::document_container {
public:
    explicit Container(WebView& owner) : owner_(&owner) { context_.load_master_stylesheet(kMasterCss); }
    ~Container() {
        // The document goes first: its own teardown calls delete_font on this container, which
        // must still be whole then.
        document_.reset();
        for (auto& [url, image] : images_) {
            if (image.surface != nullptr) SDL_FreeSurface(image.surface);
        }
    }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    void Load(const std::string& html, std::string baseUrl) {
        // Set before the document is created, because parsing already calls back for images and
        // for a <base> address, and both resolve against base_.
        base_ = std::move(baseUrl);
        document_ = html.empty() ? nullptr : litehtml::document::createFromUTF8(html.c_str(), this, &context_);
        // No real width equals -1, so the first Layout of a new page is sure to render.
        laidOutWidth_ = -1;
    }

    /// Lays out at `width` x `height` CSS pixels when that changed or an image arrived.
    int Layout(int width, int height) {
        // Stored before rendering, since litehtml asks for the size through get_client_rect while
        // it lays out.
        width_ = width;
        height_ = height;
        if (!document_) return 0;
        // The width alone is not enough: a picture counted as 0 x 0 until it arrived, so
        // ImageArrived sets relayout_ to have the same width laid out again.
        if (width != laidOutWidth_ || relayout_) {
            document_->render(width);
            laidOutWidth_ = width;
            relayout_ = false;
        }
        return document_->height();
    }

    void Paint(SDL_Surface* target) {
        if (!document_) return;
        // set_clip and del_clip are given no drawing handle, so target_ tells them the surface,
        // and only while draw runs. The other drawing callbacks get it back as hdc.
        target_ = target;
        clips_.clear();
        const litehtml::position clip(0, 0, width_, height_);
        document_->draw(reinterpret_cast<litehtml::uint_ptr>(target), 0, 0, &clip);
        // Lifts whatever clip the page left, so the caller gets its surface back unclipped.
        SDL_SetClipRect(target, nullptr);
        target_ = nullptr;
    }

    // A press and a release at the same point make a click for litehtml, which calls
    // on_anchor_click before this returns if a link lies there. The boxes to redraw are collected
    // but not used.
    void Click(int x, int y) {
        if (!document_) return;
        litehtml::position::vector boxes;
        document_->on_lbutton_down(x, y, x, y, boxes);
        document_->on_lbutton_up(x, y, x, y, boxes);
    }

    // --- litehtml's side -------------------------------------------------------------------

    litehtml::uint_ptr create_font(const litehtml::tchar_t* /*faceName*/, int size, int weight, litehtml::font_style /*italic*/,
                                   unsigned int decoration, litehtml::font_metrics* fm) override {
        // One family for every page: the game's own, so a banner never depends on system fonts.
        TTF_Font* font = FontLibrary::Get(FontLibrary::kDefaultFamily, std::max(1, size), weight >= 600);
        // FontOf turns the 0 back into a null font, so text in it measures as zero wide and is not
        // drawn.
        if (font == nullptr) return 0;
        if (fm != nullptr) {
            fm->ascent = TTF_FontAscent(font);
            // SDL_ttf gives the descent as a negative number and litehtml wants it positive: -5
            // becomes 5.
            fm->descent = -TTF_FontDescent(font);
            fm->height = TTF_FontLineSkip(font);
            // An estimate of half the font size: 16 gives 8, and size 1, which would give 0, is
            // raised to 1.
            fm->x_height = std::max(1, size / 2);
            // litehtml skips spaces unless told otherwise; underlined text needs them drawn so
            // that the line runs on between words.
            fm->draw_spaces = (decoration & litehtml::font_decoration_underline) != 0;
        }
        // The handle is the index plus one, so the first font gets 1. Entries are not removed,
        // which keeps earlier handles valid for the page's life.
        fonts_.push_back({font, decoration});
        return fonts_.size();  // 0 stays "no font"
    }

    void delete_font(litehtml::uint_ptr /*hFont*/) override {}  // the library keeps fonts for the run

    // Measures with the same font draw_text renders with; if the two differed, words would overlap
    // or leave gaps.
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override {
        TTF_Font* font = FontOf(hFont);
        int w = 0;
        if (font != nullptr && text != nullptr && *text != '\0') TTF_SizeUTF8(font, text, &w, nullptr);
        return w;
    }

    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont, litehtml::web_color color,
                   const litehtml::position& pos) override {
        auto* target = reinterpret_cast<SDL_Surface*>(hdc);
        TTF_Font* font = FontOf(hFont);
        if (target == nullptr || font == nullptr || text == nullptr || *text == '\0') return;
        // Runs of nothing but white space, which underlined text brings, are drawn but not
        // recorded.
        const std::string run(text);
        if (std::any_of(run.begin(), run.end(), [](unsigned char c) { return !std::isspace(c); }))
            owner_->drawnTexts_.push_back(run);
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text, ToSdl(color))) {
            SDL_Rect at{pos.x, pos.y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, target, &at);
            SDL_FreeSurface(glyphs);
        }
        // A handle for which FontOf found a font lies between 1 and the number of fonts, so this
        // index is in range.
        const unsigned int decoration = fonts_[hFont - 1].decoration;
        if ((decoration & litehtml::font_decoration_underline) != 0) {
            // The line lies two pixels below the baseline: at pos.y 10 with an ascent of 12 the
            // baseline is 22 and the line is drawn at 24.
            const int baseline = pos.y + TTF_FontAscent(font);
            Fill(target, SDL_Rect{pos.x, baseline + 2, pos.width, 1}, color);
        }
    }

    // Counts 96 pixels and 72 points to the inch, so 12pt becomes 16 pixels.
    int pt_to_px(int pt) const override { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }

    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
        auto* target = reinterpret_cast<SDL_Surface*>(hdc);
        // The marker's type is not looked at: it is a filled square half as high as its box, at
        // least 2 pixels, centred vertically. A box 10 high gives a side of 5, placed 2 down.
        const int side = std::max(2, marker.pos.height / 2);
        Fill(target, SDL_Rect{marker.pos.x, marker.pos.y + (marker.pos.height - side) / 2, side, side}, marker.color);
    }

    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool /*redraw_on_ready*/) override {
        const std::string url = Resolve(src, baseurl);
        if (url.empty() || images_.count(url) != 0) return;
        // The empty entry goes in before the fetch and marks the address as asked for. A picture
        // used twice, refused or failed is therefore not requested again by this page.
        images_[url] = Image{};
        // Only the web's own schemes go to the downloader: a page must not make us read a file.
        const litehtml::url parsed(url);
        if ((parsed.scheme() != "http" && parsed.scheme() != "https") || !owner_->fetch_) return;
        // The answer may come after the view is gone or shows another page, so the callback holds
        // a handle, not this container. It reaches whichever container the view has by then, and
        // ImageArrived ignores an address that page did not ask for.
        Handle<WebView> view = owner_;
        owner_->fetch_(url, [view, url](bool ok, int code, std::string body) {
            WebView* v = view.get();
            if (v == nullptr || !ok || code != 200) return;
            v->container_->ImageArrived(url, body);
        });
    }

    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override {
        const auto it = images_.find(Resolve(src, baseurl));
        // Zero until the picture is decoded; the layout made after its arrival gets the real size.
        if (it == images_.end() || it->second.surface == nullptr) {
            sz.width = sz.height = 0;
            return;
        }
        sz.width = it->second.surface->w;
        sz.height = it->second.surface->h;
    }

    // litehtml draws <img> pictures this way too, not just CSS backgrounds. The colour goes down
    // first, so it shows through a picture's transparent parts.
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        auto* target = reinterpret_cast<SDL_Surface*>(hdc);
        Fill(target, ToSdl(bg.clip_box), bg.color);
        if (bg.image.empty()) return;
        const auto it = images_.find(Resolve(bg.image.c_str(), bg.baseurl.c_str()));
        if (it == images_.end() || it->second.surface == nullptr) return;
        SDL_Rect clip = ToSdl(bg.clip_box);
        // The picture must stay inside its own box and inside the clip already in force, so it is
        // drawn under the overlap of both, and the earlier clip is put back afterwards.
        SDL_Rect current{};
        SDL_GetClipRect(target, &current);
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clip, &current, &both)) return;
        SDL_SetClipRect(target, &both);
        SDL_Rect at{bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height};
        SDL_BlitScaled(it->second.surface, nullptr, target, &at);
        SDL_SetClipRect(target, &current);
    }

    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p, bool /*root*/) override {
        auto* target = reinterpret_cast<SDL_Surface*>(hdc);
        // The styles "none" and "hidden" come first in litehtml's enum, so a greater value is a
        // visible style. Each visible one is drawn as a solid bar.
        auto drawn = [](const litehtml::border& e) { return e.width > 0 && e.style > litehtml::border_style_hidden; };
        if (drawn(b.top)) Fill(target, SDL_Rect{p.x, p.y, p.width, b.top.width}, b.top.color);
        if (drawn(b.bottom))
            Fill(target, SDL_Rect{p.x, p.y + p.height - b.bottom.width, p.width, b.bottom.width}, b.bottom.color);
        // The sides run the full height and are drawn after the top and bottom, so their colour
        // wins in the corners.
        if (drawn(b.left)) Fill(target, SDL_Rect{p.x, p.y, b.left.width, p.height}, b.left.color);
        if (drawn(b.right)) Fill(target, SDL_Rect{p.x + p.width - b.right.width, p.y, b.right.width, p.height}, b.right.color);
    }

    void set_caption(const litehtml::tchar_t* /*caption*/) override {}
    void set_base_url(const litehtml::tchar_t* base_url) override {
        // With no base passed, Resolve uses the current base_, so a relative <base> address builds
        // on the one given to Load.
        if (base_url != nullptr && *base_url != '\0') base_ = Resolve(base_url, nullptr);
    }
    // Style sheets named by <link> are not fetched: the page is what the feed sent.
    void link(const std::shared_ptr<litehtml::document>& /*doc*/, const litehtml::element::ptr& /*el*/) override {}

    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& /*el*/) override {
        const std::string target = Resolve(url, nullptr);
        // Recorded before the opener decides, so refused links are listed too. An address that
        // resolves to nothing is kept as the page wrote it.
        owner_->requestedLinks_.push_back(target.empty() ? std::string(url != nullptr ? url : "") : target);
        // The allow-list refuses javascript:, file: and the rest, with the reason on the log.
        UrlOpener::Open(owner_->requestedLinks_.back());
    }

    void set_cursor(const litehtml::tchar_t* /*cursor*/) override {}

    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        if (tt == litehtml::text_transform_uppercase) {
            // The cast matters: std::toupper is undefined for negative values, which bytes of
            // non-ASCII UTF-8 are where char is signed.
            for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (tt == litehtml::text_transform_lowercase) {
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }

    // @import is not followed either.
    void import_css(litehtml::tstring& /*text*/, const litehtml::tstring& /*url*/, litehtml::tstring& /*baseurl*/) override {}

    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& /*radius*/, bool /*valid_x*/,
                  bool /*valid_y*/) override {
        // SDL keeps one clip rectangle a surface, so the stack remembers the earlier ones;
        // del_clip puts the previous one back, or lifts the clip when none is left.
        clips_.push_back(ToSdl(pos));
        if (target_ != nullptr) SDL_SetClipRect(target_, &clips_.back());
    }
    void del_clip() override {
        if (!clips_.empty()) clips_.pop_back();
        if (target_ != nullptr) SDL_SetClipRect(target_, clips_.empty() ? nullptr : &clips_.back());
    }

    void get_client_rect(litehtml::position& client) const override { client = litehtml::position(0, 0, width_, height_); }

    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* /*tag_name*/,
                                                      const litehtml::string_map& /*attributes*/,
                                                      const std::shared_ptr<litehtml::document>& /*doc*/) override {
        return nullptr;  // litehtml's own elements; a <script> is kept as text nobody runs
    }

    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = width_;
        media.height = media.device_height = height_;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        // Matches the 96 pixels an inch that pt_to_px counts with.
        media.resolution = 96;
    }

    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "en";
        culture = "";
    }

private:
    // The font belongs to FontLibrary and is not freed here. The decoration is kept beside it
    // because one TTF_Font can serve both plain and underlined text.
    struct Font {
        TTF_Font* font;
        unsigned int decoration;
    };
    // The surface is null until a picture has been decoded; the container frees it in its
    // destructor.
    struct Image {
        SDL_Surface* surface = nullptr;
    };

    TTF_Font* FontOf(litehtml::uint_ptr hFont) const {
        return hFont == 0 || hFont > fonts_.size() ? nullptr : fonts_[hFont - 1].font;
    }

    // Also makes the keys of images_: loading, measuring and drawing must all come through here to
    // find the same entry. Against a page at "/a/b/page.html", "../x.png" becomes "/a/x.png".
    // Without any base the address is returned unchanged.
    std::string Resolve(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const {
        if (src == nullptr || *src == '\0') return {};
        const std::string base = baseurl != nullptr && *baseurl != '\0' ? std::string(baseurl) : base_;
        if (base.empty()) return src;
        const litehtml::url resolved = litehtml::resolve(litehtml::url(base), litehtml::url(src));
        if (!resolved.has_authority()) return resolved.string();  // mailto:, javascript: and the like
        // Only the path is cleaned; dots in the query or fragment are data and stay as they are.
        return litehtml::url(resolved.scheme(), resolved.authority(), RemoveDotSegments(resolved.path()), resolved.query(),
                             resolved.fragment())
            .string();
    }

    void ImageArrived(const std::string& url, const std::string& body) {
        auto it = images_.find(url);
        // Ignores an address this page never asked for and a second answer for a picture it
        // already has.
        if (it == images_.end() || it->second.surface != nullptr) return;
        // Checked before decoding, which also keeps the cast of the size to int below within
        // range.
        if (body.size() > kMaxImageBytes) {
            PlatformLog::Write(PlatformLog::Type::Warning, "WebView - an image over the size cap was dropped");
            return;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(body.data(), static_cast<int>(body.size()));
        // The 1 has SDL_image close rw, even when decoding fails. The memory is not copied, so
        // body must last through this call.
        SDL_Surface* decoded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
        if (decoded == nullptr) return;
        // A side of exactly 2048 passes, so the largest picture kept takes 2048 x 2048 x 4 bytes,
        // or 16 MiB.
        if (decoded->w > kMaxImageSide || decoded->h > kMaxImageSide) {
            PlatformLog::Write(PlatformLog::Type::Warning, "WebView - an image over the side cap was dropped");
            SDL_FreeSurface(decoded);
            return;
        }
        it->second.surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        // Both flags are needed: relayout_ because the width has not changed, dirty_ so that Draw
        // replaces the texture.
        relayout_ = true;
        owner_->dirty_ = true;
    }

    WebView* owner_;
    litehtml::context context_;
    litehtml::document::ptr document_;
    std::vector<Font> fonts_;
    std::map<std::string, Image> images_;
    std::vector<SDL_Rect> clips_;
    std::string base_;
    SDL_Surface* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int laidOutWidth_ = -1;
    bool relayout_ = false;
};

WebView::WebView() : container_(std::make_unique<Container>(*this)) {}
WebView::~WebView() = default;

void WebView::LoadHTML(std::string html, std::string baseUrl) {
    html_ = std::move(html);
    drawnTexts_.clear();
    requestedLinks_.clear();
    // A fresh container: nothing of the last page (its images, fonts, layout) carries over.
    container_ = std::make_unique<Container>(*this);
    // Called once container_ already points to the new container, so a fetch that answers at once,
    // while the page is still being parsed, finds the right one.
    container_->Load(html_, std::move(baseUrl));
    dirty_ = true;
}

// The next Rasterize drops the old texture and, with html_ empty, makes no new one.
void WebView::Clear() { LoadHTML({}); }

namespace {
/// The page's size in CSS pixels: the rectangle's in canvas units.
bool PageSize(const RectTransform* rt, int& w, int& h) {
    if (rt == nullptr) return false;
    const Rect r = rt->rect();
    w = static_cast<int>(std::lround(r.width));
    h = static_cast<int>(std::lround(r.height));
    // Rejects a rectangle that rounds to nothing, such as 0.4 wide, and one over 4096 a side,
    // which bounds the page surface to 64 MiB. Callers must not use w and h after a false.
    return w > 0 && h > 0 && w <= WebView::kMaxImageSide * 2 && h <= WebView::kMaxImageSide * 2;
}
}  // namespace

// Needs no renderer, so it works in a headless run. It touches neither texture_ nor dirty_, and
// the height returned may exceed the rectangle's.
int WebView::Layout() {
    int w = 0;
    int h = 0;
    if (!PageSize(rectTransform(), w, h)) return 0;
    const int height = container_->Layout(w, h);
    // The text runs come from painting, so lay out and paint into a scratch page.
    drawnTexts_.clear();
    if (SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        container_->Paint(scratch);
        SDL_FreeSurface(scratch);
    }
    return height;
}

void WebView::ClickAt(int x, int y) {
    int w = 0;
    int h = 0;
    if (!PageSize(rectTransform(), w, h)) return;
    // A click may come before any drawing, so the page is laid out first; with the same width and
    // no new picture this costs almost nothing.
    container_->Layout(w, h);
    container_->Click(x, y);
}

void WebView::Rasterize(UIDrawContext& context) {
    dirty_ = false;
    // Dropped before anything can fail, so a failure shows nothing rather than an outdated page.
    texture_.reset();
    int w = 0;
    int h = 0;
    if (!PageSize(rectTransform(), w, h) || html_.empty()) return;
    container_->Layout(w, h);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (page == nullptr) return;
    // Starts fully transparent, so the UI beneath shows wherever the page paints no background.
    SDL_FillRect(page, nullptr, 0);
    drawnTexts_.clear();
    container_->Paint(page);
    texture_ = context.backend->CreateTexture(page, "web");
    SDL_FreeSurface(page);
}

void WebView::Draw(UIDrawContext& context) {
    const RectTransform* rt = rectTransform();
    // Leaves before rasterizing when the backend draws no pixels; dirty_ then stays set.
    if (rt == nullptr || context.backend == nullptr || !context.backend->drawsPixels()) return;
    if (dirty_) Rasterize(context);
    if (!texture_ || drawColor().a <= 0.0f) return;
    const Rect source{0.0f, 0.0f, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    context.DrawLocalRect(*rt, rt->rect(), texture_.get(), source, drawColor());
}

void WebView::OnPointerClick(PointerEventData& e) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect screen = rt->worldRect();
    const Rect page = rt->rect();
    // Keeps the divisions below from dividing by zero.
    if (screen.width <= 0.0f || screen.height <= 0.0f) return;
    // Scales from screen to page and flips y, which grows upwards on screen and downwards on the
    // page. With a screen rectangle 640 x 100 from x 100 and its top at 500, and a page of 320 x
    // 50, a click at (420, 450) lands on (160, 25).
    const float x = (e.position.x - screen.xMin()) / screen.width * page.width;
    const float y = (screen.yMax() - e.position.y) / screen.height * page.height;
    ClickAt(static_cast<int>(x), static_cast<int>(y));
}

// Gives the texture back while hidden. The container keeps the document and its pictures, so the
// next Draw paints again without fetching.
void WebView::OnDisable() {
    texture_.reset();
    dirty_ = true;
}

}  // namespace bs
