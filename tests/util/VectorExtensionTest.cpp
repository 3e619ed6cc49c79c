/*
 * Checks the vector constants at compile time and the component and conversion helpers at run
 * time. A changed constant therefore stops this test from building, while a changed helper fails
 * one of the tests below.
 */
#include "util/Vector2Extension.h"
#include "util/Vector3Extension.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

// The screens and overlays reset layouts with these, so a wrong constant shows at once.
static_assert(Vector2Extension::half == Vector2(0.5f, 0.5f));
static_assert(Vector2Extension::down == Vector2(0.0f, -1.0f));
static_assert(Vector3Extension::back == Vector3(0.0f, 0.0f, -1.0f));
static_assert(Vector3Extension::forward == Vector3(0.0f, 0.0f, 1.0f));
static_assert(Vector3Extension::one == Vector3(1.0f, 1.0f, 1.0f));

TEST(VectorExtensionTest, ReplacingComponentsKeepsTheOthers) {
    // The three components differ from each other and from the replacements 8 and 9, so a swapped
    // or overwritten component cannot go unnoticed.
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(Vector3Extension::NewX(v, 9.0f), Vector3(9.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector3Extension::NewY(v, 9.0f), Vector3(1.0f, 9.0f, 3.0f));
    EXPECT_EQ(Vector3Extension::NewZ(v, 9.0f), Vector3(1.0f, 2.0f, 9.0f));
    EXPECT_EQ(Vector3Extension::NewXY(v, 8.0f, 9.0f), Vector3(8.0f, 9.0f, 3.0f));
    EXPECT_EQ(Vector3Extension::NewXZ(v, 8.0f, 9.0f), Vector3(8.0f, 2.0f, 9.0f));
    EXPECT_EQ(Vector3Extension::NewYZ(v, 8.0f, 9.0f), Vector3(1.0f, 8.0f, 9.0f));
    const Vector2 w{1.0f, 2.0f};
    EXPECT_EQ(Vector2Extension::NewX(w, 9.0f), Vector2(9.0f, 2.0f));
    EXPECT_EQ(Vector2Extension::NewY(w, 9.0f), Vector2(1.0f, 9.0f));
}

TEST(VectorExtensionTest, ConversionsBetween2DAnd3D) {
    // Going up to 3D fills z with 0; going down drops z, so the 3 is lost.
    EXPECT_EQ(Vector2Extension::ToVector3({1.0f, 2.0f}), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector3Extension::ToVector2({1.0f, 2.0f, 3.0f}), Vector2(1.0f, 2.0f));
}

}  // namespace
}  // namespace bs
