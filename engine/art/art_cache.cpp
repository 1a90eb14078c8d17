#include "engine/art/art_cache.h"

#include <zlib.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/art/art_build_version.h"

namespace eng {

namespace {

constexpr char kMagic[8] = {'S', 'H', 'A', 'R', 'T', '0', '1', '\n'};

// The fixed part of an entry, after the magic; the compressed pixels follow.
struct Header {
    uint32_t width = 0, height = 0;
    float pivotX = 0, pivotY = 0, pixelsPerUnit = 0;
    float border[4] = {};
    uint64_t packedSize = 0;
};

constexpr uint64_t kPrime = 1099511628211ull;

}  // namespace

ArtCacheKey::ArtCacheKey() : a_(14695981039346656037ull), b_(0x84222325cbf29ce4ull) { Add(ArtBuildVersion()); }

void ArtCacheKey::Add(std::string_view piece) {
    auto feed = [this](uint8_t c) {
        a_ = (a_ ^ c) * kPrime;
        b_ = (b_ ^ uint8_t(c + 0x5b)) * kPrime;
        b_ ^= b_ >> 29;
    };
    uint64_t n = piece.size();
    for (int i = 0; i < 8; ++i) feed(uint8_t(n >> (8 * i)));
    for (char c : piece) feed(uint8_t(c));
}

std::string ArtCacheKey::Hex() const { return fmt::format("{:016x}{:016x}", a_, b_); }

std::string_view ArtBuildVersion() { return SHINE_ART_BUILD_VERSION; }

bool ArtDiskCache::Load(const ArtCacheKey& key, SpriteAsset& out) const {
    if (!enabled()) return false;
    std::ifstream in(PathOf(key), std::ios::binary);
    if (!in) return false;
    char magic[sizeof kMagic];
    Header h;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    if (h.width < 1 || h.height < 1 || h.width > 8192 || h.height > 8192) return false;
    const uint64_t raw = uint64_t(h.width) * h.height * 4;
    if (h.packedSize == 0 || h.packedSize > compressBound(uLong(raw)) + 64) return false;
    std::vector<uint8_t> packed(size_t(h.packedSize));
    if (!in.read(reinterpret_cast<char*>(packed.data()), std::streamsize(packed.size()))) return false;
    Image image(int(h.width), int(h.height));
    uLongf got = uLongf(raw);
    if (uncompress(reinterpret_cast<Bytef*>(image.pixels().data()), &got, packed.data(), uLong(packed.size())) !=
            Z_OK ||
        got != raw)
        return false;
    out.image = std::move(image);
    out.pivot = {h.pivotX, h.pivotY};
    out.pixelsPerUnit = h.pixelsPerUnit;
    out.border = {h.border[0], h.border[1], h.border[2], h.border[3]};
    return true;
}

bool ArtDiskCache::Store(const ArtCacheKey& key, const SpriteAsset& sprite) const {
    if (!enabled() || sprite.image.empty()) return false;
    const Image& img = sprite.image;
    const uLong raw = uLong(size_t(img.width()) * size_t(img.height()) * 4);
    std::vector<uint8_t> packed(compressBound(raw));
    uLongf size = uLongf(packed.size());
    // The fastest level: an entry is written once and read many times, and reading costs the same.
    if (compress2(packed.data(), &size, img.data(), raw, 1) != Z_OK) return false;
    Header h;
    h.width = uint32_t(img.width());
    h.height = uint32_t(img.height());
    h.pivotX = sprite.pivot.x;
    h.pivotY = sprite.pivot.y;
    h.pixelsPerUnit = sprite.pixelsPerUnit;
    h.border[0] = sprite.border.x;
    h.border[1] = sprite.border.y;
    h.border[2] = sprite.border.z;
    h.border[3] = sprite.border.w;
    h.packedSize = size;

    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path final = PathOf(key);
    const std::filesystem::path tmp =
        dir_ / fmt::format(".{}.{}.{}.tmp", key.Hex(), long(getpid()), serial.fetch_add(1));
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        o.write(kMagic, sizeof kMagic);
        o.write(reinterpret_cast<const char*>(&h), sizeof h);
        o.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(size));
        if (!o.flush()) {
            o.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, final, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

}  // namespace eng
