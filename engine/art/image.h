#pragma once
// RGBA8 images with straight (not premultiplied) alpha. Row 0 is the top row, the way PNG files
// and most tools store them; the renderer flips on upload if it wants y up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Rgba8& at(int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    const Rgba8& at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    std::vector<Rgba8>& pixels() { return pixels_; }
    // Tightly packed RGBA bytes, row by row from the top.
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

    bool operator==(const Image& o) const = default;

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

// PNG files. Errors come back as a message (empty on success) and nothing is thrown.
std::string WritePng(const Image& image, const std::string& path);
std::string ReadPng(const std::string& path, Image& out);
std::string EncodePng(const Image& image, std::vector<uint8_t>& out);
std::string DecodePng(const uint8_t* bytes, size_t size, Image& out);

// Screenshot comparison: a pixel differs when any channel is more than `tolerance` apart.
struct ImageDiff {
    bool sameSize = false;
    size_t differingPixels = 0;
    double differingFraction = 1.0;  // of all pixels; 1 when sizes differ
    int maxChannelDelta = 255;
};
ImageDiff CompareImages(const Image& a, const Image& b, int tolerance);
// True when sizes match and at most `maxFraction` of the pixels differ beyond `tolerance`.
bool ImagesMatch(const Image& a, const Image& b, int tolerance, double maxFraction);

}  // namespace eng
