/*
 * Builds brush alpha images and resizes 8-bit images by bilinear sampling. Solid and Disc raise
 * their sizes to at least 1 and go through the checking constructor, which takes only a buffer of
 * exactly width times height bytes. A refused buffer still leaves one texel for Sample to read.
 */
#include "kit/scratch/scratch_brush.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace Velmora {

void ResampleBilinear(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight) {
    for (int y = 0; y < dstHeight; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(dstHeight);
        for (int x = 0; x < dstWidth; ++x) {
            // Half a texel is added to hit centres: a width of 4 gives u = 0.125, 0.375, 0.625 and
            // 0.875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(dstWidth);
            dst[static_cast<size_t>(y) * dstWidth + x] =
                static_cast<uint8_t>(SampleBilinear(src, srcWidth, srcHeight, u, v));
        }
    }
}

ScratchBrush::ScratchBrush() : alpha_(1, 255) {}

ScratchBrush::ScratchBrush(int width, int height, std::vector<uint8_t> alpha) {
    if (width < 1 || height < 1 || alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        eng::log::Error("ScratchBrush: alpha holds " + std::to_string(alpha.size()) + " bytes, expected " +
                        std::to_string(width) + " x " + std::to_string(height) + "; the brush draws nothing");
        // width_ and height_ keep their default of 1, which matches this single byte.
        alpha_.assign(1, 0);
        return;
    }
    width_ = width;
    height_ = height;
    alpha_ = std::move(alpha);
}

ScratchBrush ScratchBrush::Solid(int width, int height, uint8_t alpha) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    return ScratchBrush(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, alpha));
}

ScratchBrush ScratchBrush::Disc(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<uint8_t> a(static_cast<size_t>(width) * height);
    const float rx = width * 0.5f, ry = height * 0.5f;
    // One texel as a share of the shorter radius. In an 8 x 8 disc rim is 0.25; texel (0, 3) has d
    // = 0.884, k = 0.464 and alpha 118.
    const float rim = 1.0f / std::max(1.0f, std::min(rx, ry));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f - rx) / rx, dy = (y + 0.5f - ry) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float k = std::clamp((1.0f - d) / rim, 0.0f, 1.0f);
            a[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(std::lround(k * 255.0f));
        }
    }
    return ScratchBrush(width, height, std::move(a));
}

}  // namespace Velmora
