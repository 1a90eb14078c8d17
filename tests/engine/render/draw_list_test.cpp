/*
 * Checks how a DrawList turns submitted quads into sorted, batched geometry, and how the camera
 * and letterbox helpers map coordinates. Sprites are added with a key and a tag, Finish sorts them
 * and builds the batches, and the tests then read back tags, batches and indices. Finish has to
 * run again after later additions. One test also draws the list through the null device and reads
 * its counters.
 */
#include <gtest/gtest.h>

#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// All sprites share the same unit quad and white colour, so the key, texture, material and mask
// settings alone decide their order and batching. The tag identifies a sprite after sorting.
void AddSprite(DrawList& list, uint64_t tag, SortKey key, std::shared_ptr<Texture> tex = nullptr,
               std::shared_ptr<Material> mat = nullptr, MaskInteraction mask = MaskInteraction::None,
               bool isMask = false) {
    DrawParams p;
    p.key = key;
    p.texture = std::move(tex);
    p.material = std::move(mat);
    p.mask = mask;
    p.isMask = isMask;
    p.tag = tag;
    const Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(p, c, {0, 0, 1, 1}, Color::White());
}

TEST(DrawList, SortsByLayerThenOrderThenDepthThenSubmission) {
    struct Case {
        uint64_t tag;
        SortKey key;
    };
    // Submitted out of order on purpose; tags give the expected draw position.
    const Case cases[] = {
        {6, {1, 0, 0}},     // higher layer beats any order
        {3, {0, 5, 2}},     // same order: farther (larger z) first
        {4, {0, 5, 0}},
        {5, {0, 5, 0}},     // exact tie: submission order
        {1, {0, -3, -9}},   // low order beats depth
        {2, {0, 0, 0}},
    };
    DrawList list;
    for (auto& c : cases) AddSprite(list, c.tag, c.key);
    list.Finish();
    EXPECT_EQ(list.DrawOrder(), (std::vector<uint64_t>{1, 2, 3, 4, 5, 6}));
}

TEST(DrawList, BatchesNeighboursSharingTextureAndMaterial) {
    auto a = Texture::Create(4, 4, TextureFormat::RGBA8);
    auto b = Texture::Create(4, 4, TextureFormat::RGBA8);
    auto outline = Material::Create("outline");
    DrawList list;
    // Each quad takes four vertices and six indices, so ten of them make 40 vertices and 60
    // indices.
    for (int i = 0; i < 10; ++i) AddSprite(list, i, {0, 0, 0}, a);           // one batch
    for (int i = 0; i < 10; ++i) AddSprite(list, 10 + i, {0, 1, 0}, b);      // second
    AddSprite(list, 20, {0, 2, 0}, b, outline);                               // material differs: third
    AddSprite(list, 21, {0, 3, 0}, a);                                        // back to a: fourth
    list.Finish();
    ASSERT_EQ(list.Batches().size(), 4u);
    EXPECT_EQ(list.Batches()[0].itemCount, 10u);
    EXPECT_EQ(list.Batches()[0].indexCount, 60u);
    // The first batch used vertices 0 to 39. Six indices into this batch its second quad starts,
    // with local index 4 rather than 44.
    EXPECT_EQ(list.Batches()[1].baseVertex, 40u);
    // Indices of a batch are local to its base vertex.
    EXPECT_EQ(list.Indices()[list.Batches()[1].firstIndex + 6], 4);

    NullRenderDevice device;
    device.BeginFrame(Color::Black());
    device.Draw(list);
    device.EndFrame();
    // One draw call per batch, and 10 + 10 + 1 + 1 items in total.
    EXPECT_EQ(device.Stats().drawCalls, 4);
    EXPECT_EQ(device.Stats().itemsDrawn, 22);
    EXPECT_EQ(device.Stats().calls[2].shader, "outline");
}

TEST(DrawList, MasksGoFirstAndSplitBatchesByInteraction) {
    auto tex = Texture::Create(2, 2, TextureFormat::RGBA8);
    DrawList list;
    // The three visible sprites tie on key and share a texture, so only their mask interaction can
    // split them.
    AddSprite(list, 1, {0, 0, 0}, tex, nullptr, MaskInteraction::None);
    AddSprite(list, 2, {0, 0, 0}, tex, nullptr, MaskInteraction::VisibleInsideMask);
    AddSprite(list, 3, {0, 0, 0}, tex, nullptr, MaskInteraction::VisibleOutsideMask);
    // Order 50 would put this last, but a mask must be in the stencil before the sprites that test
    // against it are drawn.
    AddSprite(list, 99, {0, 50, 0}, tex, nullptr, MaskInteraction::None, true);
    list.Finish();
    ASSERT_EQ(list.Batches().size(), 4u);
    EXPECT_EQ(list.Batches()[0].stencil, StencilMode::WriteMask);
    EXPECT_EQ(list.Items()[0].tag, 99u);
    EXPECT_EQ(list.Batches()[1].stencil, StencilMode::None);
    EXPECT_EQ(list.Batches()[2].stencil, StencilMode::InsideMask);
    EXPECT_EQ(list.Batches()[3].stencil, StencilMode::OutsideMask);
    // The mask is not part of the colour order.
    EXPECT_EQ(list.DrawOrder(), (std::vector<uint64_t>{1, 2, 3}));
}

TEST(DrawList, SplitsBatchesBeforeSixteenBitIndicesOverflow) {
    DrawList list;
    // 20000 quads need 80000 vertices, more than 16-bit indices can reach. A batch limited to
    // 65535 vertices holds at most 16383 whole quads, so two batches are enough.
    for (int i = 0; i < 20000; ++i) AddSprite(list, i, {});
    list.Finish();
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_LE(list.Batches()[0].vertexCount, 65535u);
    EXPECT_EQ(list.Batches()[0].itemCount + list.Batches()[1].itemCount, 20000u);
}

TEST(DrawList, AddingAfterFinishResorts) {
    DrawList list;
    AddSprite(list, 2, {0, 2, 0});
    list.Finish();
    // A late addition makes the sorted result stale, so the list counts as unfinished until Finish
    // runs again.
    AddSprite(list, 1, {0, 1, 0});
    EXPECT_FALSE(list.Finished());
    list.Finish();
    EXPECT_EQ(list.DrawOrder(), (std::vector<uint64_t>{1, 2}));
}

TEST(OrthoCamera, MapsVisibleRectangleToClipSpace) {
    Mat4 m = OrthoViewProjection({2, 1}, 5, 0.5f);  // 5 units up and down, 2.5 left and right
    auto clip = [&](Vec2 p) { return m.MultiplyPoint({p.x, p.y, 0}); };
    // The camera position maps to the middle of clip space, and the visible edges to -1 and 1: x =
    // -0.5 is 2 - 2.5 and y = -4 is 1 - 5.
    EXPECT_NEAR(clip({2, 1}).x, 0, 1e-5);
    EXPECT_NEAR(clip({2, 6}).y, 1, 1e-5);
    EXPECT_NEAR(clip({-0.5f, -4}).x, -1, 1e-5);
    EXPECT_NEAR(clip({-0.5f, -4}).y, -1, 1e-5);
}

TEST(Letterbox, FitsVirtualScreenCentred) {
    // The screen is scaled to fit whole and the spare space is halved. At 1920 wide, (1920 - 1080)
    // / 2 leaves 420 at each side; at 540 wide the scale is 0.5, the height 960, and 480 remains
    // above and below.
    EXPECT_EQ(LetterboxViewport(1080, 1920, 1080, 1920), (RectInt{0, 0, 1080, 1920}));
    EXPECT_EQ(LetterboxViewport(1920, 1920, 1080, 1920), (RectInt{420, 0, 1080, 1920}));
    EXPECT_EQ(LetterboxViewport(540, 1920, 1080, 1920), (RectInt{0, 480, 540, 960}));
}

}  // namespace
}  // namespace eng
