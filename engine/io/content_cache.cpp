/*
 * Stores built content as checked files and trims old ones. A ContentKey becomes the file name;
 * Store writes a magic, the payload size, its checksum and the payload, and Load accepts a file
 * only if all of these agree. Load also renews the file's write time, which PruneCache uses as its
 * order of last use. PruneCache recognises entries and temporaries by the names that Hex and Store
 * produce, so those shapes must change together.
 */
#include "engine/io/content_cache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include <fmt/format.h>

namespace eng::io {

namespace {

constexpr char kMagic[8] = {'S', 'H', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr uint64_t kPrime = 1099511628211ull;

// Word-wise, so a music clip of several megabytes checks in a few milliseconds.
uint64_t Checksum(std::span<const uint8_t> bytes) {
    // The length goes into the starting value as well as the bytes.
    uint64_t h = 14695981039346656037ull ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        // Copied because the data need not be aligned for a 64-bit read. The word takes the
        // machine's byte order, and so does the sum.
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * kPrime;
        // Multiplication carries only upwards; this folds high bits back into the low ones.
        h ^= h >> 31;
    }
    // The last 0 to 7 bytes go singly: 20 bytes make two words and four single steps.
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
    return h;
}

}  // namespace

ContentKey::ContentKey() : a_(14695981039346656037ull), b_(0x84222325cbf29ce4ull) {}

ContentKey& ContentKey::Add(std::string_view piece) {
    auto feed = [this](uint8_t c) {
        a_ = (a_ ^ c) * kPrime;
        b_ = (b_ ^ uint8_t(c + 0x5b)) * kPrime;
        b_ ^= b_ >> 29;
    };
    const uint64_t n = piece.size();
    // The length goes in lowest byte first on any machine, so "ab" feeds 2, seven zeros, then its
    // two letters. An empty piece still feeds eight bytes.
    for (int i = 0; i < 8; ++i) feed(uint8_t(n >> (8 * i)));
    for (char c : piece) feed(uint8_t(c));
    return *this;
}

// Zero-padded to 32 digits, the length PruneCache looks for.
std::string ContentKey::Hex() const { return fmt::format("{:016x}{:016x}", a_, b_); }

bool ContentCache::Load(const ContentKey& key, std::vector<uint8_t>& payload) const {
    if (!enabled()) return false;
    // Opened at the end, so that tellg gives the file size.
    std::ifstream in(PathOf(key), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    char magic[sizeof kMagic];
    uint64_t size = 0, sum = 0;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    if (!in.read(reinterpret_cast<char*>(&size), 8) || !in.read(reinterpret_cast<char*>(&sum), 8)) return false;
    // The header takes 24 bytes, so a payload of 1000 needs a file of 1024. Checking before the
    // resize keeps a damaged size field from setting the allocation.
    if (size != fileSize - sizeof kMagic - 16) return false;
    // From here on a failed load has already changed the caller's buffer, so its contents count
    // only when the result is true.
    payload.resize(size_t(size));
    if (!in.read(reinterpret_cast<char*>(payload.data()), std::streamsize(size))) return false;
    if (Checksum(payload) != sum) return false;
    std::error_code ec;
    // An error here is ignored: the payload is good even if its time cannot be renewed.
    std::filesystem::last_write_time(PathOf(key), std::filesystem::file_time_type::clock::now(), ec);
    return true;
}

bool ContentCache::Store(const ContentKey& key, std::span<const uint8_t> payload) const {
    if (!enabled()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    static std::atomic<unsigned> serial{0};
    // The process id keeps processes apart and the serial keeps threads apart. It lies in the
    // entry's own folder, so the rename stays on one filesystem.
    const std::filesystem::path tmp = dir_ / fmt::format(".{}.{}.{}.tmp", key.Hex(), long(getpid()), serial++);
    const uint64_t size = payload.size(), sum = Checksum(payload);
    bool ok = false;
    {
        // The inner scope closes the stream before the rename.
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (o) {
            o.write(kMagic, sizeof kMagic);
            o.write(reinterpret_cast<const char*>(&size), 8);
            o.write(reinterpret_cast<const char*>(&sum), 8);
            o.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(size));
            ok = static_cast<bool>(o.flush());
        }
    }
    if (ok) std::filesystem::rename(tmp, PathOf(key), ec);
    if (!ok || ec) std::filesystem::remove(tmp, ec);
    return ok && !ec;
}

namespace {
// Optional, so that an empty path given on purpose differs from no override.
std::optional<std::filesystem::path>& RootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}
}  // namespace

uint64_t PruneCache(const std::filesystem::path& root, uint64_t maxBytes) {
    namespace fs = std::filesystem;
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        uint64_t bytes;
    };
    std::vector<Entry> entries;
    uint64_t total = 0, removed = 0;
    std::error_code ec;
    // A root that cannot be opened gives an empty loop and a result of 0.
    for (const auto& dir : fs::directory_iterator(root, ec)) {
        if (!dir.is_directory(ec)) continue;
        for (const auto& f : fs::directory_iterator(dir.path(), ec)) {
            if (!f.is_regular_file(ec)) continue;
            const std::string name = f.path().filename().string();
            const uint64_t bytes = f.file_size(ec);
            if (ec) continue;
            // A writer's temporary (".KEY.PID.N.tmp") an hour old was left by one that died.
            if (name.starts_with(".") && name.ends_with(".tmp")) {
                if (f.last_write_time(ec) < fs::file_time_type::clock::now() - std::chrono::hours(1) &&
                    fs::remove(f.path(), ec))
                    removed += bytes;
                continue;
            }
            // Entries only: 32 hex digits and an extension.
            const size_t dot = name.find('.');
            if (dot != 32 || name.find_first_not_of("0123456789abcdef") != 32) continue;
            entries.push_back({f.path(), f.last_write_time(ec), bytes});
            total += bytes;
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // With entries of 100, 60 and 50 bytes, oldest first, and a limit of 120, the total of 210
    // drops to 110 after the first and the loop stops. A file that cannot be removed still counts,
    // so the next oldest goes instead.
    for (const Entry& e : entries) {
        if (total <= maxBytes) break;
        if (fs::remove(e.path, ec)) {
            total -= e.bytes;
            removed += e.bytes;
        }
    }
    return removed;
}

std::filesystem::path CacheRoot() {
    if (RootOverride()) return *RootOverride();
    if (const char* env = std::getenv("SHINE_CACHE")) return env;
#ifdef SHINE_BUILD_CACHE
    return SHINE_BUILD_CACHE;
#else
    return {};
#endif
}

void SetCacheRoot(std::optional<std::filesystem::path> root) { RootOverride() = std::move(root); }

}  // namespace eng::io
