/*
 * Turns a string into one texture and draws it as a single rectangle. The setters only mark the
 * label dirty; Draw compares the scale and rectangle size with those last built and calls Rebuild,
 * which splits the styled runs into pieces, packs them into lines, and paints them onto a surface
 * for the backend. Rebuild works in output pixels, while rectangles and reported sizes are in
 * canvas units, so the scale factor converts between them. preferredSize is a separate path with
 * its own cache and needs no backend.
 */
#include "platform/ui/TextLabel.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bs {
namespace {

// Maps 0..1 to 0..255, rounding to nearest: 0.5 becomes 127.5 and then 128. Clamping first keeps
// the cast within a byte.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The smallest unit of layout: a word, one space or a line break, with its width in output pixels.
struct Piece {
    TTF_Font* font = nullptr;
    std::string text;
    SDL_Color color{};
    int width = 0;
    bool space = false;
    bool newline = false;
};

// Points into the vector of pieces, which therefore must not grow or move once lines are being
// filled. The height is the largest line skip and the ascent the largest ascent among the fonts on
// the line.
struct Line {
    std::vector<const Piece*> pieces;
    int width = 0;
    int height = 0;
    int ascent = 0;
};

}  // namespace

TextLabel::TextLabel(std::string_view text, float fontSize) : text_(text), fontSize_(fontSize) {}

void TextLabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void TextLabel::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void TextLabel::SetAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    dirty_ = true;
}

void TextLabel::SetEnableWordWrapping(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    dirty_ = true;
}

void TextLabel::SetRichText(bool rich) {
    if (rich == rich_) return;
    rich_ = rich;
    dirty_ = true;
}

void TextLabel::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    dirty_ = true;
}

void TextLabel::SetFont(std::string_view family) {
    if (family == font_) return;
    font_.assign(family);
    dirty_ = true;
}

void TextLabel::OnColorChanged() {
    // Alpha is applied when drawing; only a change of hue needs new pixels.
    const Color c = color();
    // Compared with the colour last rasterised, not the previous one, so the check is against what
    // the texture really holds.
    if (c.r != builtColor_.r || c.g != builtColor_.g || c.b != builtColor_.b) dirty_ = true;
}

void TextLabel::Draw(UIDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || context.backend == nullptr || !context.backend->drawsPixels()) return;
    const Rect r = rt->rect();
    const Vector2 rectPixels{r.width * context.scaleFactor, r.height * context.scaleFactor};
    if (dirty_ || context.scaleFactor != builtScale_ || rectPixels != builtRect_) Rebuild(context, rectPixels);
    // Tested after the rebuild, so a fully transparent label still has an up-to-date
    // renderedSize().
    if (!texture_ || drawColor().a <= 0.0f) return;
    const float s = context.scaleFactor;
    const float w = static_cast<float>(texture_->width()) / s;
    const float h = static_cast<float>(texture_->height()) / s;
    // The offset counts down from the top edge while local y goes up, so the block's bottom is
    // yMax minus offset minus height. With yMax 50, an offset of 20 pixels at scale 2 and a height
    // of 15, it lies at 50 - 10 - 15 = 25.
    const Rect local{r.xMin() + offsetPixels_.x / s, r.yMax() - offsetPixels_.y / s - h, w, h};
    const Rect source{0.0f, 0.0f, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    // The hue is in the pixels; the tint multiplies them as the backend's colour modulation.
    const Color t = tintColor();
    context.DrawLocalRect(*rt, local, texture_.get(), source, Color{t.r, t.g, t.b, drawColor().a});
}

void TextLabel::Rebuild(UIDrawContext& context, Vector2 rectPixels) {
    ++rebuilds_;
    // The build state is recorded before anything can fail, so a missing font or an empty text is
    // not tried again on each frame, only after the next change. The old texture and size are
    // dropped here too, so an early return leaves nothing stale to draw.
    dirty_ = false;
    builtScale_ = context.scaleFactor;
    builtRect_ = rectPixels;
    builtColor_ = color();
    texture_.reset();
    renderedSize_ = {};

    const std::vector<RichText::Run> runs = Runs();
    const Color base = color();
    TTF_Font* baseFont = FontLibrary::Get(font_, static_cast<int>(std::lround(fontSize_ * builtScale_)), bold_);
    if (baseFont == nullptr) return;

    // Words, spaces and line breaks, each measured in its run's font.
    std::vector<Piece> pieces;
    for (const auto& run : runs) {
        TTF_Font* f = FontLibrary::Get(font_, static_cast<int>(std::lround(run.size * builtScale_)), run.bold);
        if (f == nullptr) f = baseFont;
        // A run without its own colour takes the label's hue at full alpha. The label's alpha is
        // applied in Draw, and baking it in here would count it twice.
        const Color c = run.color.value_or(Color{base.r, base.g, base.b, 1.0f});
        const SDL_Color sc{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        std::string word;
        auto flushWord = [&] {
            if (word.empty()) return;
            Piece p{f, std::move(word), sc};
            TTF_SizeUTF8(f, p.text.c_str(), &p.width, nullptr);
            pieces.push_back(std::move(p));
            // A moved-from string has an unspecified value, so it is emptied before the next word
            // is gathered.
            word.clear();
        };
        // Going byte by byte is sound for UTF-8: the bytes for space and newline do not occur
        // inside a multi-byte character.
        for (char ch : run.text) {
            if (ch == ' ' || ch == '\n') {
                flushWord();
                // A line break has no text or width but keeps its run's font, which gives a blank
                // line its height.
                Piece p{f, ch == ' ' ? " " : "", sc};
                p.space = ch == ' ';
                p.newline = ch == '\n';
                if (p.space) TTF_SizeUTF8(f, " ", &p.width, nullptr);
                pieces.push_back(std::move(p));
            } else {
                word += ch;
            }
        }
        flushWord();
    }

    const int maxWidth = wrap_ ? std::max(1, static_cast<int>(std::floor(rectPixels.x))) : 1 << 30;
    std::vector<Line> lines(1);
    // Drops trailing spaces so they do not push centred or right-aligned lines off their place.
    // The line's height stays as it was.
    auto finish = [&](Line& l) {
        while (!l.pieces.empty() && l.pieces.back()->space) {
            l.width -= l.pieces.back()->width;
            l.pieces.pop_back();
        }
    };
    for (const Piece& p : pieces) {
        Line* line = &lines.back();
        if (p.newline) {
            finish(*line);
            if (line->height == 0) {
                line->height = TTF_FontLineSkip(p.font);
                line->ascent = TTF_FontAscent(p.font);
            }
            lines.emplace_back();
            continue;
        }
        // Only a word can start a new line, and only when the current one already holds something;
        // a word wider than the rectangle thus stays whole and overflows. With maxWidth 100, a
        // line at 70 and a word of 40, 110 is too wide and the word moves down.
        if (!p.space && wrap_ && !line->pieces.empty() && line->width + p.width > maxWidth) {
            finish(*line);
            lines.emplace_back();
            line = &lines.back();
        }
        if (p.space && line->pieces.empty() && lines.size() > 1) continue;  // no space starts a wrapped line
        line->pieces.push_back(&p);
        line->width += p.width;
        line->height = std::max(line->height, TTF_FontLineSkip(p.font));
        line->ascent = std::max(line->ascent, TTF_FontAscent(p.font));
    }
    finish(lines.back());
    int blockW = 0;
    int blockH = 0;
    for (Line& l : lines) {
        // Still zero when no piece and no break gave the line a height, as with empty text or the
        // line after a final newline; the base font supplies it.
        if (l.height == 0) {
            l.height = TTF_FontLineSkip(baseFont);
            l.ascent = TTF_FontAscent(baseFont);
        }
        blockW = std::max(blockW, l.width);
        blockH += l.height;
    }
    if (blockW <= 0 || blockH <= 0) return;

    // Relies on Alignment being declared in rows of three, left to right and top to bottom: Right
    // is 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
    const int column = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment_) / 3;     // 0 top, 1 middle, 2 bottom
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_FillRect(surface, nullptr, 0);
    int y = 0;
    for (const Line& l : lines) {
        // Lines are aligned within the block, as wide as its widest line; the block itself is
        // placed in the rectangle through offsetPixels_ below. A line of 150 centred in a block of
        // 200 starts at 25.
        int x = column == 0 ? 0 : (column == 1 ? (blockW - l.width) / 2 : blockW - l.width);
        for (const Piece* p : l.pieces) {
            if (!p->space) {
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p->font, p->text.c_str(), p->color)) {
                    // Copied, not blended: blending onto the transparent block would darken the edges.
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                    // Lines up baselines where sizes mix: on a line with ascent 30, a piece with
                    // ascent 20 is placed 10 pixels lower.
                    SDL_Rect at{x, y + l.ascent - TTF_FontAscent(p->font), glyphs->w, glyphs->h};
                    SDL_BlitSurface(glyphs, nullptr, surface, &at);
                    SDL_FreeSurface(glyphs);
                }
            }
            x += p->width;
        }
        y += l.height;
    }
    // The surface is freed right after this call, so a backend must be finished with its pixels
    // when CreateTexture returns.
    texture_ = context.backend->CreateTexture(surface, "text");
    SDL_FreeSurface(surface);
    // Goes negative when the block is larger than the rectangle, so centred text spills over
    // evenly on both sides: 100 pixels of room for a block of 140 gives -20.
    offsetPixels_ = Vector2{column == 0 ? 0.0f
                                        : (column == 1 ? (rectPixels.x - static_cast<float>(blockW)) * 0.5f
                                                       : rectPixels.x - static_cast<float>(blockW)),
                            row == 0 ? 0.0f
                                     : (row == 1 ? (rectPixels.y - static_cast<float>(blockH)) * 0.5f
                                                 : rectPixels.y - static_cast<float>(blockH))};
    renderedSize_ = Vector2{static_cast<float>(blockW) / builtScale_, static_cast<float>(blockH) / builtScale_};
}

}  // namespace bs

namespace bs {

std::vector<RichText::Run> TextLabel::Runs() const {
    if (rich_) return RichText::Parse(text_, fontSize_, bold_);
    return {RichText::Run{text_, std::nullopt, bold_, fontSize_}};
}

Vector2 TextLabel::preferredSize() const {
    // These are the inputs the size depends on. Wrapping, alignment, colour and canvas scale are
    // left out because the measurement uses none of them; a new setting that alters the width or
    // height must be added here and to the copies below.
    if (measuredSize_ == fontSize_ && measuredBold_ == bold_ && measuredRich_ == rich_ && measuredText_ == text_ &&
        measuredFont_ == font_) {
        return measured_;
    }
    measuredText_ = text_;
    measuredSize_ = fontSize_;
    measuredBold_ = bold_;
    measuredRich_ = rich_;
    measuredFont_ = font_;
    // Zeroed after the key is stored, so a font that fails to open is remembered as a zero size
    // and not looked up again until the key changes.
    measured_ = {};
    // Measured at one pixel per canvas unit: the size a layout asks for does not hang on the
    // screen it is shown on (rasterising at the canvas scale may round a pixel either way).
    const std::vector<RichText::Run> runs = Runs();
    TTF_Font* baseFont = FontLibrary::Get(font_, std::max(1, static_cast<int>(std::lround(fontSize_))), bold_);
    if (baseFont == nullptr) return measured_;
    int lineWidth = 0;
    int lineHeight = 0;
    int widest = 0;
    int height = 0;
    std::string piece;
    for (const auto& run : runs) {
        TTF_Font* f = FontLibrary::Get(font_, std::max(1, static_cast<int>(std::lround(run.size))), run.bold);
        if (f == nullptr) f = baseFont;
        std::size_t start = 0;
        // The bound is inclusive so that a final newline opens one more, empty line: for "a\n" the
        // second pass starts at 2, equal to the size, and adds one line height. Width and height
        // carry over from run to run, since a line may span several, and are closed only at a
        // newline.
        while (start <= run.text.size()) {
            const std::size_t nl = run.text.find('\n', start);
            piece.assign(run.text, start, nl == std::string::npos ? std::string::npos : nl - start);
            int w = 0;
            if (!piece.empty()) TTF_SizeUTF8(f, piece.c_str(), &w, nullptr);
            lineWidth += w;
            lineHeight = std::max(lineHeight, TTF_FontLineSkip(f));
            if (nl == std::string::npos) break;
            widest = std::max(widest, lineWidth);
            height += lineHeight;
            lineWidth = 0;
            lineHeight = 0;
            start = nl + 1;
        }
    }
    widest = std::max(widest, lineWidth);
    // Closes the last line, which no newline ended. If there were no runs, one line of the base
    // font is counted.
    height += lineHeight > 0 ? lineHeight : TTF_FontLineSkip(baseFont);
    measured_ = {static_cast<float>(widest), static_cast<float>(height)};
    return measured_;
}

}  // namespace bs
