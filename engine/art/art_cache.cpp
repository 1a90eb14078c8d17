/*
 * Keeps one sprite per cache entry as a raw fixed header followed by the zlib-deflated RGBA
 * pixels. Store builds that payload and Load takes it apart, testing sizes before it assigns to
 * the output, so a failed load leaves the caller's sprite as it was.
 */
#include "engine/art/art_cache.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "art_build_version.h"

namespace eng {

namespace {

// The fixed part of an entry; the deflated pixels follow.
struct Header {
    // Copied to disk byte for byte, so a change of field order or type changes how existing
    // entries read.
    uint32_t width = 0, height = 0;
    float pivotX = 0, pivotY = 0, pixelsPerUnit = 0;
    float border[4] = {};
};

}  // namespace

io::ContentKey ArtKey() {
    io::ContentKey key;
    key.Add(SHINE_ART_BUILD_VERSION);
    return key;
}

bool ArtDiskCache::Load(const io::ContentKey& key, SpriteAsset& out) const {
    std::vector<uint8_t> payload;
    if (!cache_.Load(key, payload) || payload.size() <= sizeof(Header)) return false;
    Header h;
    std::memcpy(&h, payload.data(), sizeof h);
    if (h.width < 1 || h.height < 1 || h.width > 8192 || h.height > 8192) return false;
    // Four bytes a pixel; at 8192 x 8192 this is 268,435,456, which fits even a 32-bit uLong.
    const uLong raw = uLong(h.width) * h.height * 4;
    Image image(int(h.width), int(h.height));
    uLongf got = raw;
    // A shorter stream can still inflate with Z_OK, so the byte count must match too: 2 x 2 pixels
    // need exactly 16.
    if (uncompress(reinterpret_cast<Bytef*>(image.pixels().data()), &got, payload.data() + sizeof h,
                   uLong(payload.size() - sizeof h)) != Z_OK ||
        got != raw)
        return false;
    out.image = std::move(image);
    out.pivot = {h.pivotX, h.pivotY};
    out.pixelsPerUnit = h.pixelsPerUnit;
    out.border = {h.border[0], h.border[1], h.border[2], h.border[3]};
    return true;
}

bool ArtDiskCache::Store(const io::ContentKey& key, const SpriteAsset& sprite) const {
    if (!enabled() || sprite.image.empty()) return false;
    const Image& img = sprite.image;
    const uLong raw = uLong(size_t(img.width()) * size_t(img.height()) * 4);
    Header h{uint32_t(img.width()), uint32_t(img.height()), sprite.pivot.x, sprite.pivot.y, sprite.pixelsPerUnit,
             {sprite.border.x, sprite.border.y, sprite.border.z, sprite.border.w}};
    // compressBound is zlib's worst case, so even pixels that do not shrink fit.
    std::vector<uint8_t> payload(sizeof h + compressBound(raw));
    std::memcpy(payload.data(), &h, sizeof h);
    uLongf size = uLongf(payload.size() - sizeof h);
    // The fastest level: flat art deflates well at any level, and a cold run pays for every entry it writes.
    if (compress2(payload.data() + sizeof h, &size, img.data(), raw, 1) != Z_OK) return false;
    payload.resize(sizeof h + size);
    return cache_.Store(key, payload);
}

}  // namespace eng
