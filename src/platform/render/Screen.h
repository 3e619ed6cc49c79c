#pragma once

namespace bs {

/// The output the game draws to: size in pixels and density. Reads the running render system's
/// backend; without one (plain logic tests) a pretend 540 x 960 phone at 160 dots per inch.
struct Screen {
    static int width();
    static int height();
    static float dpi();
    /// The pretend screen used when no render system runs (tests of layout at other sizes).
    static void SetFallback(int width, int height, float dpi = 160.0f);
};

}  // namespace bs
