#include <gtest/gtest.h>

#include <cstring>

#include "engine/art/image.h"
#include "engine/art/sprite_art.h"
#include "engine/render/sprite.h"
#include "engine/render/device.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Draws one quad showing `tex` so the device syncs it, and returns that frame's uploads.
std::vector<UploadRecord> FrameUsing(NullRenderDevice& device, const std::shared_ptr<Texture>& tex) {
    DrawList list;
    DrawParams p;
    p.texture = tex;
    const Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(p, c, {0, 0, 1, 1}, Color::White());
    device.BeginFrame(Color::Black());
    device.Draw(list);
    device.EndFrame();
    return device.Stats().uploads;
}

TEST(RenderTexture, UploadsOnlyTheDirtyRectangleOncePerFrame) {
    NullRenderDevice device;
    auto mask = RenderTexture::Create(64, 32, 1);
    auto first = FrameUsing(device, mask);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].created);
    EXPECT_EQ(first[0].rect, (RectInt{0, 0, 64, 32}));

    EXPECT_TRUE(FrameUsing(device, mask).empty()) << "a clean texture is not sent again";

    mask->Set(3, 4, 255);
    mask->FillRect({10, 2, 5, 3}, 200);
    auto edits = FrameUsing(device, mask);
    ASSERT_EQ(edits.size(), 1u) << "two edits, one upload";
    EXPECT_FALSE(edits[0].created);
    EXPECT_EQ(edits[0].rect, (RectInt{3, 2, 12, 3}));

    // Edits off the buffer change nothing and upload nothing.
    mask->Set(-1, 5, 9);
    mask->FillRect({70, 40, 10, 10}, 9);
    EXPECT_TRUE(FrameUsing(device, mask).empty());
    // A rectangle hanging over the edge is clipped.
    mask->FillRect({60, 30, 10, 10}, 1);
    auto clipped = FrameUsing(device, mask);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_EQ(clipped[0].rect, (RectInt{60, 30, 4, 2}));
}

TEST(RenderTexture, ReadCopyAndCoverage) {
    auto a = RenderTexture::Create(4, 4, 4);
    a->FillRect({0, 0, 2, 4}, 255);
    EXPECT_EQ(a->Get(1, 3, 2), 255);
    EXPECT_EQ(a->Get(2, 0, 0), 0);
    EXPECT_EQ(a->Get(9, 9), 0);
    EXPECT_FLOAT_EQ(a->Coverage(), 0.5f);

    auto b = RenderTexture::Create(4, 4, 4);
    EXPECT_TRUE(b->CopyFrom(*a));
    EXPECT_EQ(b->ReadAll(), a->ReadAll());
    auto wrong = RenderTexture::Create(4, 4, 1);
    EXPECT_FALSE(wrong->CopyFrom(*a));
    EXPECT_EQ(wrong->Get(0, 0), 0);

    b->Blend(0, 0, 100, true);
    EXPECT_EQ(b->Get(0, 0), 155);
    b->Blend(3, 3, 200, false);
    b->Blend(3, 3, 200, false);
    EXPECT_EQ(b->Get(3, 3), 255) << "saturates";
}

TEST(Texture, ImageRoundTripFlipsRowsOnce) {
    Image img(2, 2);
    img.at(0, 0) = {255, 0, 0, 255};  // top-left
    img.at(1, 1) = {0, 0, 255, 255};  // bottom-right
    auto t = Texture::FromImage(img);
    // Texture rows run bottom-up: the top-left pixel is in the last row.
    EXPECT_EQ(t->Data()[(1 * 2 + 0) * 4 + 0], 255);
    EXPECT_EQ(t->ToImage(), img);
}

TEST(RenderDevice, FreesGpuCopiesOfDestroyedTextures) {
    NullRenderDevice device;
    auto tex = RenderTexture::Create(4, 4, 1);
    const uint64_t uid = tex->Uid();
    FrameUsing(device, tex);
    EXPECT_TRUE(device.HoldsTexture(uid));
    tex.reset();
    device.BeginFrame(Color::Black());
    device.EndFrame();
    EXPECT_FALSE(device.HoldsTexture(uid));
}

}  // namespace
}  // namespace eng

// A sprite's pixels live once, in its texture: the library keeps its settings and lets the picture go.
TEST(SpritePixels, TheTextureHoldsTheOnlyCopy) {
    eng::ArtLibrary lib;
    eng::sprites::SetLibrary(&lib);
    const std::string name = "art:ui/bar_back";
    const auto built = lib.Build(name).sprite;
    ASSERT_TRUE(built);
    const auto sprite = eng::sprites::Get(name);
    ASSERT_TRUE(sprite && sprite->texture);
    const auto expected = eng::Texture::FromImage(built->image);
    ASSERT_EQ(sprite->texture->ByteSize(), expected->ByteSize());
    EXPECT_EQ(std::memcmp(sprite->texture->Data(), expected->Data(), expected->ByteSize()), 0);
    const auto kept = lib.Get(name);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->image.empty()) << "the library still holds a second copy";
    EXPECT_EQ(std::memcmp(&kept->border, &built->border, sizeof kept->border), 0);
    EXPECT_EQ(std::memcmp(&kept->pivot, &built->pivot, sizeof kept->pivot), 0);
    EXPECT_EQ(kept->pixelsPerUnit, built->pixelsPerUnit);
    EXPECT_EQ(eng::sprites::Get(name), sprite);
    eng::sprites::SetLibrary(nullptr);
}

// Between scenes the cache lets go of what nobody holds; a sprite got again is whole, pixels and all.
TEST(SpritePixels, UnheldSpritesGoAndComeBackWhole) {
    eng::ArtLibrary lib;
    eng::sprites::SetLibrary(&lib);
    const std::string held = "art:ui/bar_back", loose = "art:ui/bar_fill";
    const auto keep = eng::sprites::Get(held);
    std::weak_ptr<eng::Sprite> gone = eng::sprites::Get(loose);
    std::weak_ptr<eng::Texture> goneTexture = gone.lock()->texture;
    ASSERT_FALSE(gone.expired());
    EXPECT_EQ(eng::sprites::ReleaseUnused(), 1u);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(goneTexture.expired());
    EXPECT_EQ(eng::sprites::Get(held), keep);
    // Built again from its descriptor, not from the settings-only entry the library kept.
    const auto again = eng::sprites::Get(loose);
    const auto expected = eng::Texture::FromImage(lib.Build(loose).sprite->image);
    ASSERT_TRUE(again && again->texture);
    ASSERT_EQ(again->texture->ByteSize(), expected->ByteSize());
    EXPECT_EQ(std::memcmp(again->texture->Data(), expected->Data(), expected->ByteSize()), 0);
    eng::sprites::SetLibrary(nullptr);
}
