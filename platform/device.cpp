/*
 * Answers device requests locally: some from the script or the system, others by recording the
 * call and posting a reply to the main-thread queue. Addresses are checked and recorded before a
 * browser process is started. Pack retrieval hands back a request object at once; later drains
 * advance it through Deliver and end it in Finish, so failures too arrive on the request and not
 * as a null result.
 */
#include "platform/device.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/file.h"
#include "engine/io/paths.h"
#include "platform/analytics.h"
#include "platform/main_thread.h"
#include "platform/script.h"

namespace platform {

// The table is indexed by the enum's value, with no range check, so its order must match
// HapticType: Failure is 3 and picks the fourth name.
const char* HapticTypeName(HapticType t) {
    static const char* n[] = {"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                              "HeavyImpact", "RigidImpact", "SoftImpact"};
    return n[int(t)];
}

// Also indexed by value: a new PackError needs its name at the same position here.
const char* PackErrorName(PackError e) {
    static const char* n[] = {"NoError", "PackUnavailable", "InvalidRequest", "NetworkError", "AccessDenied",
                              "InsufficientStorage", "InternalError"};
    return n[int(e)];
}

bool IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    size_t start = 0;
    if (lower.rfind("https://", 0) == 0) start = 8;
    else if (lower.rfind("http://", 0) == 0) start = 7;
    else return false;
    if (url.size() <= start || url[start] == '/') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// Finds the MemTotal line and converts it: "MemTotal: 16384000 kB" gives 16000. An unreadable or
// non-positive number gives 0, as does a unit other than kB; a missing unit is taken as kB.
long long ParseMemTotalMB(const std::string& meminfo) {
    std::istringstream in(meminfo);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        std::istringstream f(line.substr(9));
        long long kb = 0;
        std::string unit;
        if (!(f >> kb) || kb <= 0) return 0;
        f >> unit;
        return unit == "kB" || unit.empty() ? kb / 1024 : 0;
    }
    return 0;
}

bool StandInDevice::IsNetworkReachable() const { return !Script().device.offline; }

long long StandInDevice::SystemMemoryMB() const {
    // Any non-zero script value is returned as it is, so a negative one can play the part of
    // unreadable memory.
    if (Script().device.memoryMB != 0) return Script().device.memoryMB;
    auto text = eng::io::ReadFile("/proc/meminfo");
    return text ? ParseMemTotalMB(text.value()) : 0;
}

bool StandInDevice::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        eng::log::Warning("OpenUrl: refused, not a web address: \"" + url + "\"");
        return false;
    }
    openedUrls.push_back(url);
    Journal().Record("device", "open_url", {{"url", url}});
    const char* headless = std::getenv("SHINE_HEADLESS");
    // The address is already recorded here, so runs without a browser still report success.
    if (!launchBrowser || (headless && std::string(headless) == "1")) return true;
    // Double fork so the browser is never our zombie; exec directly, no shell sees the address.
    pid_t child = fork();
    if (child < 0) {
        eng::log::Warning("OpenUrl: fork failed");
        return false;
    }
    if (child == 0) {
        pid_t grand = fork();
        if (grand == 0) {
            char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            // execvp returns only on failure. _exit then ends the process without running the
            // parent's exit handlers or flushing its copied output buffers a second time.
            execvp("xdg-open", argv);
            _exit(127);
        }
        _exit(grand < 0 ? 1 : 0);
    }
    int status = 0;
    // Waits for the middle process only, which exits right after its fork, so the caller is not
    // held up while the browser runs. The result tells whether the second fork worked, not whether
    // xdg-open started.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StandInHaptics::Haptic(HapticType type) {
    played.push_back(HapticTypeName(type));
    Journal().Record("haptics", "haptic", {{"type", HapticTypeName(type)}});
}
void StandInHaptics::Vibrate() {
    played.push_back("Vibrate");
    Journal().Record("haptics", "vibrate", nlohmann::json::object());
}

void StandInReview::RequestReviewFlow(std::function<void(bool)> done) {
    ++requests;
    Journal().Record("review", "request", nlohmann::json::object());
    // The count and journal entry are made at once, but the answer comes from a later drain, so
    // callers can't rely on it within the call. The flow is always reported as available.
    Post([done] { if (done) done(true); }, 0.1f);
}
void StandInReview::LaunchReviewFlow(std::function<void()> done) {
    ++launches;
    Journal().Record("review", "launch", nlohmann::json::object());
    Post([done] { if (done) done(); }, 0.1f);
}

namespace {

// Ends a request for success and failure alike. Progress becomes 1 in both cases, so only error
// tells them apart, and done is set after the fields a waiter will read.
void Finish(const std::shared_ptr<PackRequest>& r, PackError e, std::string message) {
    r->error = e;
    r->errorMessage = std::move(message);
    r->progress = 1;
    r->done = true;
    if (e != PackError::NoError)
        eng::log::Warning(std::string("Asset pack \"") + r->name + "\": " + PackErrorName(e) + " " + r->errorMessage);
}

// Bytes of the files below a pack folder: what a download of it transfers.
std::uintmax_t FolderBytes(const std::string& folder) {
    std::uintmax_t total = 0;
    std::error_code ec;
    // The error_code overloads keep a missing folder from throwing: it counts as 0 bytes. A file
    // whose size can't be read is left out of the total.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code sizeEc;
        if (it->is_regular_file(sizeEc)) {
            auto n = it->file_size(sizeEc);
            if (!sizeEc) total += n;
        }
    }
    return total;
}

// Opens the pack's index, then "transfers" its files at a fixed rate, so the progress is the share of the
// pack's real bytes delivered. Entries are checked when they are loaded: one damaged entry fails its own
// load, not the whole pack.
void Deliver(const std::shared_ptr<PackRequest>& r, const std::string& root, float stepDelay, std::uintmax_t sent) {
    const std::string folder = (root.empty() ? eng::io::AssetDir() + "/packs" : root) + "/" + r->name;
    // Zero marks the first step, the only one that opens the pack. r->pack is therefore filled
    // while delivery is still running; wait for done before using it.
    if (sent == 0) {
        auto pack = eng::io::AssetPack::Open(r->name, root);
        if (!pack) {
            // An index that exists but doesn't open is an internal error; without an index the
            // pack counts as unavailable.
            Finish(r, eng::io::FileExists(folder + "/index.json") ? PackError::InternalError : PackError::PackUnavailable,
                   pack.error());
            return;
        }
        r->pack = std::move(pack).value();
    }
    constexpr std::uintmax_t kBytesPerStep = 256 * 1024;
    const std::uintmax_t total = FolderBytes(folder);
    sent += kBytesPerStep;
    // A 600 KiB pack shows progress 0.43, then 0.85, and finishes on the third step, when sent
    // reaches 768 KiB. An empty folder finishes here on the first step, which also keeps the
    // division below from a zero total.
    if (sent >= total) {
        Finish(r, PackError::NoError, {});
        return;
    }
    r->progress = static_cast<float>(static_cast<double>(sent) / static_cast<double>(total));
    // The posted call shares ownership of the request, so delivery goes on even if the caller
    // drops it.
    Post([r, root, stepDelay, sent] { Deliver(r, root, stepDelay, sent); }, stepDelay);
}

}  // namespace

std::shared_ptr<PackRequest> StandInAssetPacks::RetrieveAssetPack(const std::string& name) {
    auto r = std::make_shared<PackRequest>();
    r->name = name;
    Journal().Record("packs", "retrieve", {{"name", name}});
    // The name becomes a folder name below the packs root, so it must be a single path component.
    if (name.empty() || !eng::io::IsSafeRelativePath(name) || name.find('/') != std::string::npos) {
        Post([r] { Finish(r, PackError::InvalidRequest, "bad pack name"); });
        return r;
    }
    if (Script().device.offline) {
        Post([r] { Finish(r, PackError::NetworkError, "no connection"); }, stepDelay);
        return r;
    }
    // Root and delay are copied, so later changes to the members don't affect a running delivery,
    // and it doesn't need this object to stay alive. The script's offline flag is not looked at
    // again.
    Post([r, root = packsRoot, delay = stepDelay] { Deliver(r, root, delay, 0); }, stepDelay);
    return r;
}

}  // namespace platform
