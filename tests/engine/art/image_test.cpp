/*
 * Checks that PNG writing and reading return the same pixels through a file and through memory,
 * that bad input yields a message, and that image comparison respects its two limits. The PNG
 * functions return an empty string on success.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/art/image.h"

using namespace eng;

namespace {

// Width and height differ so that swapped axes show, and alpha runs from 5 to 245, so no pixel is
// fully clear or opaque.
Image Sample() {
    Image img(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) img.at(x, y) = {uint8_t(x * 30), uint8_t(y * 50), uint8_t(200 - x * y), uint8_t(x * 40 + 5)};
    return img;
}

}  // namespace

TEST(ImagePng, RoundTripsThroughFileAndMemory) {
    Image img = Sample();
    std::filesystem::create_directories(ART_TEST_OUTPUT_DIR);
    std::string path = std::string(ART_TEST_OUTPUT_DIR) + "/roundtrip.png";
    ASSERT_EQ(WritePng(img, path), "");
    Image back;
    ASSERT_EQ(ReadPng(path, back), "");
    EXPECT_EQ(back, img);  // straight alpha survives exactly, even at low alpha

    std::vector<uint8_t> bytes;
    ASSERT_EQ(EncodePng(img, bytes), "");
    Image mem;
    ASSERT_EQ(DecodePng(bytes.data(), bytes.size(), mem), "");
    EXPECT_EQ(mem, img);
}

TEST(ImagePng, BadInputGivesAMessage) {
    Image out;
    EXPECT_NE(ReadPng("/nonexistent/dir/x.png", out), "");
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_NE(DecodePng(junk, sizeof junk, out), "");
    EXPECT_NE(DecodePng(nullptr, 0, out), "");
    EXPECT_NE(WritePng(Image(), std::string(ART_TEST_OUTPUT_DIR) + "/empty.png"), "");
    // None of the three failed reads may leave pixels behind.
    EXPECT_TRUE(out.empty());
}

TEST(ImageCompare, CountsPixelsBeyondTolerance) {
    Image a = Sample(), b = Sample();
    EXPECT_TRUE(ImagesMatch(a, b, 0, 0.0));
    b.at(0, 0).r = uint8_t(a.at(0, 0).r + 3);
    b.at(1, 0).a = uint8_t(a.at(1, 0).a + 20);
    // With a tolerance of 4 the red change of 3 is ignored and the alpha change of 20 counts: 1
    // pixel of 35, about 0.029, which lies between the limits 0.05 and 0.01 used below.
    ImageDiff d = CompareImages(a, b, 4);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 1u);
    EXPECT_EQ(d.maxChannelDelta, 20);
    EXPECT_NEAR(d.differingFraction, 1.0 / 35.0, 1e-9);
    EXPECT_TRUE(ImagesMatch(a, b, 4, 0.05));
    EXPECT_FALSE(ImagesMatch(a, b, 4, 0.01));
    // Both images have 35 pixels, yet differing dimensions fail even at the loosest limits.
    EXPECT_FALSE(ImagesMatch(a, Image(5, 7), 255, 1.0));
}
