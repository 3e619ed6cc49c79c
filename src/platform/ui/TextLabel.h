#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// A rich text label (see RichText for the tags) drawn with SDL2_ttf. The text is laid out and
/// rasterised once into a texture, again only when the text, its style, the rectangle's size, the
/// canvas scale or the colour's red, green or blue change: an unchanged label, and a fading one,
/// cost one quad per frame.
class TextLabel : public Graphic {
public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    TextLabel() = default;
    explicit TextLabel(std::string_view text, float fontSize = 36.0f);

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    /// Canvas units (the height of a line before spacing).
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    /// Breaks lines at spaces to fit the rectangle's width; off, lines break only at '\n'.
    bool enableWordWrapping() const { return wrap_; }
    void SetEnableWordWrapping(bool wrap);
    /// Reads the tags; off, they are shown as written.
    bool richText() const { return rich_; }
    void SetRichText(bool rich);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    /// A font family (see FontLibrary); DejaVu Sans by default.
    const std::string& font() const { return font_; }
    void SetFont(std::string_view family);

    /// Size of the laid-out text, canvas units, as of the last draw (zero before it, and always
    /// under the null backend).
    Vector2 renderedSize() const { return renderedSize_; }
    /// The unwrapped text's size, canvas units: the widest line by the lines' heights, measured
    /// with the font whatever the backend (cached until the text or its style change). Zero when
    /// the font cannot be opened.
    Vector2 preferredSize() const override;

    /// How often the text was laid out and rasterised (tests check the cache with it).
    int rebuildCount() const { return rebuilds_; }

    void Draw(UIDrawContext& context) override;

protected:
    void OnColorChanged() override;

private:
    void Rebuild(UIDrawContext& context, Vector2 rectPixels);
    /// The text's styled runs (one plain run with rich text off).
    std::vector<RichText::Run> Runs() const;

    std::string text_;
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::TopLeft;
    bool wrap_ = true;
    bool rich_ = true;
    bool bold_ = false;
    std::string font_{"DejaVuSans"};

    bool dirty_ = true;
    float builtScale_ = -1.0f;
    Vector2 builtRect_{-1.0f, -1.0f};
    Color builtColor_{-1.0f, -1.0f, -1.0f, 1.0f};
    TexturePtr texture_;
    Vector2 offsetPixels_{};  // block's top-left from the rectangle's top-left, output pixels
    Vector2 renderedSize_{};
    int rebuilds_ = 0;

    // What preferredSize last measured.
    mutable std::string measuredText_;
    mutable float measuredSize_ = -1.0f;
    mutable bool measuredBold_ = false;
    mutable bool measuredRich_ = false;
    mutable std::string measuredFont_;
    mutable Vector2 measured_{};
};

}  // namespace bs
