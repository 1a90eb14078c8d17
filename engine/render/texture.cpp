/*
 * Holds texture pixels in CPU memory, bottom row first, together with the rectangle changed since
 * the last upload. Edits write into the rows and then grow that rectangle through MarkDirty; a
 * device reads it and calls MarkUploaded to empty it. A destroyed texture leaves its uid in a
 * shared list, which TakeReleasedTextures hands over so the GPU copy can be freed later.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/art/image.h"

namespace eng {

namespace {
// Uids count up and are not reused, so a new texture cannot be mistaken for a released one whose
// GPU copy still exists.
std::atomic<uint64_t> g_nextUid{1};
// Never destroyed: textures held by other statics are released during exit, after any ordinary static
// list would be gone.
std::vector<uint64_t>& Released() {
    static auto* list = new std::vector<uint64_t>();
    return *list;
}
}  // namespace

std::vector<uint64_t> TakeReleasedTextures() {
    std::vector<uint64_t> out;
    // The swap empties the shared list, so a released uid is handed out once.
    out.swap(Released());
    return out;
}

const std::shared_ptr<Texture>& WhiteTexture() {
    static const uint8_t px[4] = {255, 255, 255, 255};
    static const std::shared_ptr<Texture> t = Texture::Create(1, 1, TextureFormat::RGBA8, px);
    return t;
}

const std::shared_ptr<Texture>& ClearTexture() {
    static const std::shared_ptr<Texture> t = Texture::Create(1, 1, TextureFormat::RGBA8);
    return t;
}

// An empty side is skipped, or the default rect at 0,0 would stretch the result to the origin.
// {2,3,4,1} with {5,1,2,2} spans x 2 to 7 and y 1 to 4, giving {2,1,5,3}.
RectInt RectInt::Union(const RectInt& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(xMax(), o.xMax()), y1 = std::max(yMax(), o.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Clamps both edges, not the size: x -2 with width 5 in a width of 4 has edges 0 and 3, so width
// 3. A rect wholly outside collapses to the empty rect.
RectInt RectInt::Clipped(int w, int h) const {
    int x0 = std::clamp(x, 0, w), y0 = std::clamp(y, 0, h);
    int x1 = std::clamp(xMax(), 0, w), y1 = std::clamp(yMax(), 0, h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Texture::Texture(int width, int height, TextureFormat format, const uint8_t* pixels)
    : uid_(g_nextUid++), width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format) {
    pixels_.assign(size_t(width_) * size_t(height_) * Channels(), 0);
    // When a size below 1 was raised to 1, the caller's buffer no longer matches, so it is not
    // read and the pixels stay zero.
    if (pixels && width == width_ && height == height_) std::memcpy(pixels_.data(), pixels, pixels_.size());
    // Starts wholly dirty, so the first upload sends everything.
    dirty_ = {0, 0, width_, height_};
}

Texture::~Texture() { Released().push_back(uid_); }

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, const uint8_t* pixels) {
    return std::make_shared<Texture>(width, height, format, pixels);
}

// Flips the rows: in a picture 3 high, picture row 0 lands in texture row 2. An empty picture
// gives a 1x1 texture of zeros. No MarkDirty is needed, as the constructor has marked the whole
// texture.
std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    auto t = std::make_shared<Texture>(image.width(), image.height(), TextureFormat::RGBA8);
    for (int y = 0; y < t->height_ && !image.empty(); ++y)
        std::memcpy(t->MutableRow(t->height_ - 1 - y), image.data() + size_t(y) * image.width() * 4,
                    size_t(image.width()) * 4);
    return t;
}

Image Texture::ToImage() const {
    Image out(width_, height_);
    const int c = Channels();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* src = Row(height_ - 1 - y);
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = src + size_t(x) * c;
            out.at(x, y) = c == 4 ? Rgba8{p[0], p[1], p[2], p[3]} : Rgba8{p[0], p[0], p[0], 255};
        }
    }
    return out;
}

// Clipping first keeps the dirty rectangle inside the texture, so a device can use it as an upload
// region directly.
void Texture::MarkDirty(const RectInt& rect) { dirty_ = dirty_.Union(rect.Clipped(width_, height_)); }

void Texture::SetPixels(const RectInt& rect, const uint8_t* src, int srcStride) {
    if (!src) return;
    // With a rect starting at y -2, r.y is 0 and the loop below begins at the third source row.
    RectInt r = rect.Clipped(width_, height_);
    if (r.Empty()) return;
    const int c = Channels();
    for (int row = 0; row < r.height; ++row) {
        // Source rows follow the requested rect; skip what clipping cut off.
        const uint8_t* s = src + size_t(row + (r.y - rect.y)) * srcStride + size_t(r.x - rect.x) * c;
        std::memcpy(MutableRow(r.y + row) + size_t(r.x) * c, s, size_t(r.width) * c);
    }
    MarkDirty(r);
}

// A channel count other than 1 gives four channels.
RenderTexture::RenderTexture(int width, int height, int channels)
    : Texture(width, height, channels == 1 ? TextureFormat::R8 : TextureFormat::RGBA8) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int channels) {
    return std::make_shared<RenderTexture>(width, height, channels);
}

uint8_t RenderTexture::Get(int x, int y, int channel) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || channel < 0 || channel >= Channels()) return 0;
    return Row(y)[size_t(x) * Channels() + channel];
}

void RenderTexture::Set(int x, int y, uint8_t value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::memset(MutableRow(y) + size_t(x) * Channels(), value, Channels());
    MarkDirty({x, y, 1, 1});
}

void RenderTexture::Set(int x, int y, const uint8_t* values) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::memcpy(MutableRow(y) + size_t(x) * Channels(), values, Channels());
    MarkDirty({x, y, 1, 1});
}

void RenderTexture::Fill(uint8_t value) { FillRect({0, 0, width_, height_}, value); }

void RenderTexture::FillRect(const RectInt& rect, uint8_t value) {
    RectInt r = rect.Clipped(width_, height_);
    if (r.Empty()) return;
    for (int y = r.y; y < r.yMax(); ++y)
        std::memset(MutableRow(y) + size_t(r.x) * Channels(), value, size_t(r.width) * Channels());
    MarkDirty(r);
}

void RenderTexture::Blend(int x, int y, uint8_t value, bool subtract) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = MutableRow(y) + size_t(x) * Channels();
    for (int c = 0; c < Channels(); ++c) {
        // Worked in int so the sum can leave the byte range before clamping: 200 + 100 becomes
        // 255, not 44. Alpha is changed like the other channels.
        int v = subtract ? int(p[c]) - value : int(p[c]) + value;
        p[c] = uint8_t(std::clamp(v, 0, 255));
    }
    MarkDirty({x, y, 1, 1});
}

bool RenderTexture::CopyFrom(const Texture& other) {
    // Equal size and channel count mean equal byte counts, which the single memcpy relies on.
    if (other.Width() != width_ || other.Height() != height_ || other.Channels() != Channels()) return false;
    std::memcpy(pixels_.data(), other.Data(), pixels_.size());
    MarkDirty({0, 0, width_, height_});
    return true;
}

float RenderTexture::Coverage(uint8_t threshold) const {
    size_t count = 0;
    const int c = Channels();
    // Steps one texel at a time and tests its first byte. A threshold of 0 counts every texel,
    // giving 1.
    for (size_t i = 0; i < pixels_.size(); i += c)
        if (pixels_[i] >= threshold) ++count;
    return float(count) / float(size_t(width_) * size_t(height_));
}

}  // namespace eng
