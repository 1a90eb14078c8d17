// Real GL ES through SDL's offscreen driver (EGL, software rasteriser on servers).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/art/image.h"
#include "engine/render/gl_device.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// The view centre and half-height are derived from this as 32, giving one world unit per pixel.
// Several tests write that 32 and the quad edge 64 as literals when they reset the list, so
// changing the size means changing them too.
constexpr int kSize = 64;

// The GL device is created once and shared by the whole suite, while gtest builds a new fixture,
// and so a new list_, for each test. A test therefore starts with an empty draw list but with
// whatever state the device carried over from the tests before it.
class GlDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GlDeviceOptions o;
        o.width = kSize;
        o.height = kSize;
        o.offscreen = true;
        // release() gives the raw static pointer ownership, which TearDownTestSuite ends with
        // delete. If creation fails the pointer stays null and error_ holds the reason, which
        // SetUp prints.
        device_ = GlDevice::Create(o, &error_).release();
    }
    static void TearDownTestSuite() {
        delete device_;
        device_ = nullptr;
    }
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so the bodies use device_
        // without checking it for null.
        if (!device_) GTEST_SKIP() << "no GL ES context through SDL's offscreen driver: " << error_;
        // World units = pixels, origin bottom-left.
        list_.Clear();
        list_.SetViewProjection(OrthoViewProjection({kSize / 2.0f, kSize / 2.0f}, kSize / 2.0f, 1.0f));
    }

    // A quad covering pixels [x0, x1) x [y0, y1) (y up).
    void Quad(float x0, float y0, float x1, float y1, Color color, std::shared_ptr<Texture> tex = nullptr,
              std::shared_ptr<Material> mat = nullptr, int order = 0,
              MaskInteraction mask = MaskInteraction::None, bool isMask = false) {
        DrawParams p;
        p.key.order = order;
        p.texture = std::move(tex);
        p.material = std::move(mat);
        p.mask = mask;
        p.isMask = isMask;
        // Corners run counter-clockwise from bottom left, matched to the full 0..1 uv range.
        // Texture row 0 therefore lands at the bottom of the quad.
        const Vec2 c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        list_.AddQuad(p, c, {0, 0, 1, 1}, color);
    }

    // Pixel at (x, y) with y up, after drawing the list over `clear`.
    Image Render(Color clear = Color::White()) {
        // The picture is read while the frame is still open, after the draw and before EndFrame.
        // Tests look at Stats() after this returns, so the counts must outlast EndFrame.
        device_->BeginFrame(clear);
        device_->Draw(list_);
        Image img;
        EXPECT_TRUE(device_->ReadPixels(img));
        device_->EndFrame();
        return img;
    }
    // Images store the top row first, so y is flipped: in a 64-pixel picture yUp 0 reads row 63
    // and yUp 63 reads row 0.
    static Rgba8 At(const Image& img, int x, int yUp) { return img.at(x, img.height() - 1 - yUp); }

    static GlDevice* device_;
    static std::string error_;
    DrawList list_;
};
GlDevice* GlDeviceTest::device_ = nullptr;
std::string GlDeviceTest::error_;

::testing::AssertionResult Near(Rgba8 px, int r, int g, int b, int tol) {
    // Alpha is not compared. The subtraction is done in int, so a channel darker than expected
    // gives a negative difference instead of wrapping round.
    if (std::abs(px.r - r) <= tol && std::abs(px.g - g) <= tol && std::abs(px.b - b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(px.r) << ", " << int(px.g) << ", " << int(px.b)
                                         << ") expected (" << r << ", " << g << ", " << b << ")";
}

TEST_F(GlDeviceTest, DrawsSortedQuadsAndReadsBackTopRowFirst) {
    // Red is submitted first but has the higher order, so the overlap at (10, 10) shows red only
    // if the list is sorted before drawing.
    Quad(0, 0, 32, 64, Color{1, 0, 0, 1}, nullptr, nullptr, 1);
    Quad(0, 0, 64, 32, Color{0, 0, 1, 1}, nullptr, nullptr, 0);  // below the red one
    Image img = Render();
    EXPECT_EQ(img.width(), kSize);
    EXPECT_TRUE(Near(At(img, 10, 10), 255, 0, 0, 2));
    EXPECT_TRUE(Near(At(img, 50, 10), 0, 0, 255, 2));
    EXPECT_TRUE(Near(At(img, 50, 50), 255, 255, 255, 2));
    // Read without the flip in At: row 5 from the top is y 58 from the bottom, above the blue
    // quad. An upside-down picture would show blue here.
    EXPECT_TRUE(Near(img.at(50, 5), 255, 255, 255, 2)) << "row 0 of the picture is the top";
    EXPECT_EQ(device_->Stats().drawCalls, 1) << "white texture, default material: one batch";
}

TEST_F(GlDeviceTest, SpriteMasksShowRenderersInsideOrOutside) {
    Quad(0, 0, 32, 64, Color::White(), nullptr, nullptr, 0, MaskInteraction::None, true);  // left half
    Quad(0, 0, 64, 64, Color{0, 1, 0, 1}, nullptr, nullptr, 0, MaskInteraction::VisibleInsideMask);
    Quad(0, 32, 64, 64, Color{0, 0, 1, 1}, nullptr, nullptr, 1, MaskInteraction::VisibleOutsideMask);
    Image img = Render();
    // Green needs the mask and blue needs its absence. At (10, 50) blue has the higher order but
    // is cut away, leaving green; at (50, 10) green is cut away and blue starts only at y 32,
    // leaving the background.
    EXPECT_TRUE(Near(At(img, 10, 10), 0, 255, 0, 2));
    EXPECT_TRUE(Near(At(img, 50, 10), 255, 255, 255, 2));
    EXPECT_TRUE(Near(At(img, 10, 50), 0, 255, 0, 2));
    EXPECT_TRUE(Near(At(img, 50, 50), 0, 0, 255, 2));
}

TEST_F(GlDeviceTest, MaskShapeComesFromSpriteAlpha) {
    // Mask texture: opaque only in its bottom half.
    auto shape = Texture::Create(4, 4, TextureFormat::RGBA8);
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    // A row is 16 bytes, so bytes 32 to 63 are rows 2 and 3, and i + 3 is the alpha byte. Rows run
    // bottom-up, which makes the upper half transparent.
    for (int i = 32; i < 64; i += 4) px[i + 3] = 0;
    shape->SetAllPixels(px.data());
    Quad(0, 0, 64, 64, Color::White(), shape, nullptr, 0, MaskInteraction::None, true);
    Quad(0, 0, 64, 64, Color{1, 0, 0, 1}, nullptr, nullptr, 0, MaskInteraction::VisibleInsideMask);
    Image img = Render();
    EXPECT_TRUE(Near(At(img, 30, 8), 255, 0, 0, 2));
    EXPECT_TRUE(Near(At(img, 30, 56), 255, 255, 255, 2));
}

TEST_F(GlDeviceTest, ScratchSurfaceHidesWhereMaskIsSetAndFollowsDirtyUploads) {
    auto mask = RenderTexture::Create(8, 8, 1);
    // Each mask texel covers 8x8 screen pixels. Point filtering keeps the edge at x = 32 hard
    // instead of blending across neighbouring texels.
    mask->SetFilter(FilterMode::Point);
    mask->FillRect({0, 0, 4, 8}, 255);  // left half scratched away
    auto mat = Material::Create("scratch_mask");
    mat->SetTexture("_MaskTex", mask);
    Quad(0, 0, 64, 64, Color{0.4f, 0.3f, 0.1f, 1}, nullptr, mat);
    Image img = Render();
    EXPECT_TRUE(Near(At(img, 10, 30), 255, 255, 255, 2));
    // Column 50 falls in texel 6, which is still zero, so the quad's colour shows: 0.4, 0.3 and
    // 0.1 times 255 round to 102, 77 and 26.
    EXPECT_TRUE(Near(At(img, 50, 30), 102, 77, 26, 3));

    mask->FillRect({4, 0, 4, 4}, 255);  // now the bottom-right quarter too
    list_.Clear();
    list_.SetViewProjection(OrthoViewProjection({32, 32}, 32, 1));
    Quad(0, 0, 64, 64, Color{0.4f, 0.3f, 0.1f, 1}, nullptr, mat);
    img = Render();
    EXPECT_TRUE(Near(At(img, 50, 10), 255, 255, 255, 2));
    EXPECT_TRUE(Near(At(img, 50, 50), 102, 77, 26, 3));
    // The ASSERT protects the index on the next line. A single 4x4 record shows that the first
    // frame's upload cleared the dirty area and that the stats cover just the latest frame.
    ASSERT_EQ(device_->Stats().uploads.size(), 1u);
    EXPECT_EQ(device_->Stats().uploads[0].rect, (RectInt{4, 0, 4, 4}));
}

TEST_F(GlDeviceTest, RadialFillShowsArcClockwiseFromStartAngle) {
    auto mat = Material::Create("radial_fill");
    mat->SetFloat("_Arc1", 0);
    mat->SetFloat("_Arc2", 180);  // half: from the top, clockwise, so the right half
    mat->SetFloat("_Angle", 270);
    Quad(0, 0, 64, 64, Color{1, 0, 0, 1}, nullptr, mat);
    Image img = Render();
    EXPECT_TRUE(Near(At(img, 50, 32), 255, 0, 0, 2));
    EXPECT_TRUE(Near(At(img, 14, 32), 255, 255, 255, 2));
    // The same material is changed between frames, so its values must be read again at the next
    // draw. Pixel (50, 14), bottom right, was inside the half and falls outside the quarter.
    mat->SetFloat("_Arc2", 90);  // quarter: top-right only
    list_.Clear();
    list_.SetViewProjection(OrthoViewProjection({32, 32}, 32, 1));
    Quad(0, 0, 64, 64, Color{1, 0, 0, 1}, nullptr, mat);
    img = Render();
    EXPECT_TRUE(Near(At(img, 50, 50), 255, 0, 0, 2));
    EXPECT_TRUE(Near(At(img, 50, 14), 255, 255, 255, 2));
}

TEST_F(GlDeviceTest, OutlineDilatesAlphaAndCanHideTheSprite) {
    // 16x16 texture with an opaque white 8x8 square in the middle.
    auto tex = Texture::Create(16, 16, TextureFormat::RGBA8);
    std::vector<uint8_t> px(16 * 16 * 4, 0);
    // One texel is 4 screen pixels, so the square at texels 4 to 11 covers pixels 16 to 47.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            for (int c = 0; c < 4; ++c) px[(y * 16 + x) * 4 + c] = 255;
    tex->SetAllPixels(px.data());
    tex->SetFilter(FilterMode::Point);
    auto mat = Material::Create("outline");
    mat->SetColor("_OutlineColor", Color{1, 0, 0, 1});
    mat->SetFloat("_Distance", 1);  // x2 scale: two texels = 8 screen pixels
    mat->SetFloat("_EnableOutline", 1);
    Quad(0, 0, 64, 64, Color::White(), tex, mat);
    Image img = Render(Color{0, 0, 1, 1});
    // Texel 3 (screen 12..16) is just outside the square: outline. Texel 0 is far: background.
    EXPECT_TRUE(Near(At(img, 14, 32), 255, 0, 0, 2));
    EXPECT_TRUE(Near(At(img, 2, 32), 0, 0, 255, 2));
    EXPECT_TRUE(Near(At(img, 32, 32), 255, 255, 255, 2));

    mat->SetFloat("_HideSprite", 1);
    list_.Clear();
    list_.SetViewProjection(OrthoViewProjection({32, 32}, 32, 1));
    Quad(0, 0, 64, 64, Color::White(), tex, mat);
    img = Render(Color{0, 0, 1, 1});
    // With the sprite hidden its interior shows the blue background, not red, so the outline is a
    // rim and not a filled shape behind the sprite.
    EXPECT_TRUE(Near(At(img, 32, 32), 0, 0, 255, 2));
    EXPECT_TRUE(Near(At(img, 14, 32), 255, 0, 0, 2));

    mat->SetFloat("_EnableOutline", 0);
    mat->SetFloat("_HideSprite", 0);
    list_.Clear();
    list_.SetViewProjection(OrthoViewProjection({32, 32}, 32, 1));
    Quad(0, 0, 64, 64, Color::White(), tex, mat);
    img = Render(Color{0, 0, 1, 1});
    EXPECT_TRUE(Near(At(img, 14, 32), 0, 0, 255, 2));
}

TEST_F(GlDeviceTest, FoldRemovesCornerOnFrontAndMirrorsItOnBack) {
    auto front = Material::Create("Custom/SpriteFold");
    auto back = Material::Create("Custom/SpriteFold");
    // The braced list holds copies of the shared pointers, but they point to the same two
    // materials, so the settings reach front and back.
    for (auto& m : {front, back}) {
        m->SetVector("_FoldOrigin", {0, 0, 0, 0});
        m->SetVector("_FoldDir", {0.7071f, 0.7071f, 0, 0});
        m->SetFloat("_FoldDist", 0.8f);  // crease at 0.4 along the diagonal
        m->SetFloat("_ShadowStrength", 0);
    }
    back->SetFloat("_IsBack", 1);
    Quad(0, 0, 64, 64, Color{0, 1, 0, 1}, nullptr, front, 0);
    Image img = Render(Color{0, 0, 1, 1});
    // Pixel centre 6.5 / 64 is uv 0.10, or about 0.14 along the diagonal, short of the crease at
    // 0.4. Pixel (58, 58) lies at about 1.29 and stays.
    EXPECT_TRUE(Near(At(img, 6, 6), 0, 0, 255, 2)) << "peeled corner is gone";
    EXPECT_TRUE(Near(At(img, 58, 58), 0, 255, 0, 2));

    list_.Clear();
    list_.SetViewProjection(OrthoViewProjection({32, 32}, 32, 1));
    Quad(0, 0, 64, 64, Color{0, 1, 0, 1}, nullptr, back, 0);
    img = Render(Color{0, 0, 1, 1});
    // uv (0.5, 0.5) is 0.707 along the fold, past the crease (0.4) and within 0.8: flap.
    EXPECT_GT(At(img, 32, 32).g, 200);
    EXPECT_TRUE(Near(At(img, 6, 6), 0, 0, 255, 2));
    // Pixel (60, 60) is about 1.34 along the diagonal, past the 0.8 the flap can reach, while (6,
    // 6) lies before the crease, where the back draws nothing.
    EXPECT_TRUE(Near(At(img, 60, 60), 0, 0, 255, 2)) << "beyond the flap's reach";
}

TEST_F(GlDeviceTest, AdditiveParticlesAddLight) {
    auto add = Material::Create("particle_add");
    Quad(0, 0, 64, 64, Color{1, 0, 0, 1}, nullptr, add);
    Image img = Render(Color{0, 0, 1, 1});
    // Red added to the blue background gives magenta; ordinary blending of an opaque quad would
    // leave plain red.
    EXPECT_TRUE(Near(At(img, 32, 32), 255, 0, 255, 2));
}

TEST_F(GlDeviceTest, LetterboxViewportKeepsBarsBlack) {
    // The viewport covers columns 16 to 47. A GL clear ignores the viewport and is limited by the
    // scissor box, so setting the viewport alone would paint the bars white as well.
    device_->BeginFrame(Color::White(), {16, 0, 32, 64});
    Image img;
    ASSERT_TRUE(device_->ReadPixels(img));
    device_->EndFrame();
    // Nothing is drawn, so these are pure clear colours and the tolerance can be zero.
    EXPECT_TRUE(Near(At(img, 4, 32), 0, 0, 0, 0));
    EXPECT_TRUE(Near(At(img, 32, 32), 255, 255, 255, 0));
}

}  // namespace
}  // namespace eng
