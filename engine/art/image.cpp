/*
 * Moves RGBA8 pictures to and from PNG through libpng's simplified API and compares pictures pixel
 * by pixel. ReadPng and DecodePng differ only in where the bytes come from; both end in
 * FinishRead, which replaces the output only after a full decode.
 */
#include "engine/art/image.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace eng {

// A negative side counts as 0, so -5 x 10 gives an empty image and not a huge allocation.
Image::Image(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(size_t(width_) * size_t(height_), fill) {}

namespace {

// libpng needs the struct zeroed and its version set before any call.
png_image MakeHeader(const Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width());
    png.height = png_uint_32(image.height());
    png.format = PNG_FORMAT_RGBA;
    return png;
}

std::string FinishRead(png_image& png, Image& out) {
    // Set after the header is read, this asks libpng to convert whatever the file holds to 8-bit
    // RGBA.
    png.format = PNG_FORMAT_RGBA;
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        png_image_free(&png);
        return "unsupported PNG size";
    }
    Image img(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, img.pixels().data(), 0, nullptr)) {
        std::string msg = png.message;
        png_image_free(&png);
        return msg.empty() ? "PNG decode failed" : msg;
    }
    png_image_free(&png);
    out = std::move(img);
    return {};
}

}  // namespace

std::string WritePng(const Image& image, const std::string& path) {
    if (image.empty()) return "cannot write an empty image";
    png_image png = MakeHeader(image);
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.data(), 0, nullptr)) {
        std::string msg = png.message;
        png_image_free(&png);
        return path + ": " + (msg.empty() ? "PNG write failed" : msg);
    }
    return {};
}

std::string EncodePng(const Image& image, std::vector<uint8_t>& out) {
    if (image.empty()) return "cannot encode an empty image";
    png_image png = MakeHeader(image);
    png_alloc_size_t size = 0;
    // With no buffer this call only measures, leaving the needed byte count in size; the second
    // call writes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.data(), 0, nullptr)) {
        return png.message[0] ? png.message : "PNG encode failed";
    }
    out.resize(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.data(), 0, nullptr)) {
        return png.message[0] ? png.message : "PNG encode failed";
    }
    out.resize(size);
    return {};
}

std::string ReadPng(const std::string& path, Image& out) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        std::string msg = png.message;
        png_image_free(&png);
        return path + ": " + (msg.empty() ? "not a PNG file" : msg);
    }
    std::string err = FinishRead(png, out);
    return err.empty() ? err : path + ": " + err;
}

std::string DecodePng(const uint8_t* bytes, size_t size, Image& out) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // For null or empty input libpng is not called, so the zeroed message selects the fallback
    // text.
    if (!bytes || size == 0 || !png_image_begin_read_from_memory(&png, bytes, size)) {
        std::string msg = png.message;
        png_image_free(&png);
        return msg.empty() ? "not a PNG file" : msg;
    }
    return FinishRead(png, out);
}

ImageDiff CompareImages(const Image& a, const Image& b, int tolerance) {
    ImageDiff diff;
    // The defaults stand for a size mismatch: fraction 1 and delta 255.
    if (a.width() != b.width() || a.height() != b.height()) return diff;
    diff.sameSize = true;
    diff.maxChannelDelta = 0;
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    for (size_t i = 0; i < pa.size(); ++i) {
        // The widest channel gap decides, alpha included: gaps of 2, 0, 5 and 0 give 5, which
        // differs at tolerance 4 but not at 5.
        int d = std::max({std::abs(pa[i].r - pb[i].r), std::abs(pa[i].g - pb[i].g), std::abs(pa[i].b - pb[i].b),
                          std::abs(pa[i].a - pb[i].a)});
        diff.maxChannelDelta = std::max(diff.maxChannelDelta, d);
        if (d > tolerance) ++diff.differingPixels;
    }
    // Two images without pixels count as equal, and 0 / 0 is avoided.
    diff.differingFraction = pa.empty() ? 0.0 : double(diff.differingPixels) / double(pa.size());
    return diff;
}

bool ImagesMatch(const Image& a, const Image& b, int tolerance, double maxFraction) {
    ImageDiff d = CompareImages(a, b, tolerance);
    return d.sameSize && d.differingFraction <= maxFraction;
}

}  // namespace eng
