#pragma once
// Textures live on the CPU first: every texture keeps its pixels and a dirty rectangle, and a device
// uploads what changed the next time it draws with it. That keeps the null backend able to answer every
// question a GL backend could, and lets CPU-edited masks send only the touched rows once per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Image;

enum class TextureFormat { RGBA8, R8 };
enum class FilterMode { Bilinear, Point };

inline int ChannelsOf(TextureFormat f) { return f == TextureFormat::RGBA8 ? 4 : 1; }

// Integer pixel rectangle, origin at the bottom-left row like GL.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    RectInt Union(const RectInt& o) const;
    RectInt Clipped(int w, int h) const;
};

class Texture {
public:
    Texture(int width, int height, TextureFormat format, const uint8_t* pixels = nullptr);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format,
                                           const uint8_t* pixels = nullptr);
    // RGBA texture of a picture (rows flipped: pictures store the top row first).
    static std::shared_ptr<Texture> FromImage(const Image& image);
    // The texture as a picture, top row first (one-channel textures come out grey, opaque).
    Image ToImage() const;

    // Unique for the process; devices key their GPU objects by it.
    uint64_t Uid() const { return uid_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    int Channels() const { return ChannelsOf(format_); }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode f) { filter_ = f; }
    std::string name;

    // Rows bottom-up (row 0 is the bottom of the picture, as texture coordinate v = 0).
    const uint8_t* Data() const { return pixels_.data(); }
    size_t ByteSize() const { return pixels_.size(); }
    // Copies `rect` from `src` (rows of `srcStride` bytes, same channel count) and marks it dirty.
    void SetPixels(const RectInt& rect, const uint8_t* src, int srcStride);
    void SetAllPixels(const uint8_t* src) { SetPixels({0, 0, width_, height_}, src, width_ * Channels()); }

    // Dirty region since the last upload (empty when in sync).
    const RectInt& DirtyRect() const { return dirty_; }
    // True until a device has created its GPU copy once.
    bool NeverUploaded() const { return !uploadedOnce_; }
    void MarkDirty(const RectInt& rect);
    void MarkUploaded() { dirty_ = {}; uploadedOnce_ = true; }

protected:
    uint8_t* MutableRow(int y) { return pixels_.data() + size_t(y) * size_t(width_) * Channels(); }
    const uint8_t* Row(int y) const { return pixels_.data() + size_t(y) * size_t(width_) * Channels(); }

    uint64_t uid_;
    int width_, height_;
    TextureFormat format_;
    FilterMode filter_ = FilterMode::Bilinear;
    std::vector<uint8_t> pixels_;
    RectInt dirty_;
    bool uploadedOnce_ = false;
};

// An 8-bit buffer (one or four channels) that game code edits on the CPU: masks for scratch surfaces,
// paint layers. Edits only grow the dirty rectangle; the device uploads that rectangle once per frame.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int channels);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int channels);

    // Out-of-range reads give 0; out-of-range writes are ignored.
    uint8_t Get(int x, int y, int channel = 0) const;
    void Set(int x, int y, uint8_t value);  // every channel
    void Set(int x, int y, const uint8_t* values);  // Channels() values
    void Fill(uint8_t value);
    void FillRect(const RectInt& rect, uint8_t value);
    // Saturating add (or subtract) of `value` on every channel of one texel: brush stamps.
    void Blend(int x, int y, uint8_t value, bool subtract);
    // Copies pixels of another texture of the same size and channel count; false (nothing copied) otherwise.
    bool CopyFrom(const Texture& other);
    // A copy of the whole buffer, rows bottom-up.
    std::vector<uint8_t> ReadAll() const { return pixels_; }
    // Share of texels whose first channel is at least `threshold` (0..1).
    float Coverage(uint8_t threshold = 128) const;
};

// Shared 1x1 textures: white (a renderer without a picture), clear black (a mask never set).
const std::shared_ptr<Texture>& WhiteTexture();
const std::shared_ptr<Texture>& ClearTexture();

// Textures whose owners went away; devices drain this list to free their GPU copies.
std::vector<uint64_t> TakeReleasedTextures();

}  // namespace eng
