#pragma once
// Device services: connectivity, system memory, the system browser, haptics, in-app review and asset-pack
// delivery. Stand-ins: connectivity follows the stand-in script ("device.offline"), memory is the real figure
// from /proc/meminfo unless the script sets one, URLs open through xdg-open (fork/exec, never a shell; http and
// https only), haptics and review are recorded, and asset packs are retrieved from assets/packs/ with progress
// and error codes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/io/pack.h"

namespace platform {

class Device {
public:
    virtual ~Device() = default;
    virtual bool IsNetworkReachable() const = 0;
    // Megabytes; 0 or less when it cannot be read.
    virtual long long SystemMemoryMB() const = 0;
    // False (and nothing opened) for anything but an http or https address.
    virtual bool OpenUrl(const std::string& url) = 0;
};

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };
const char* HapticTypeName(HapticType t);

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Haptic(HapticType type) = 0;
    virtual void Vibrate() = 0;  // the device's plain vibration
};

class Review {
public:
    virtual ~Review() = default;
    // done(true) when a review flow can be launched.
    virtual void RequestReviewFlow(std::function<void(bool ok)> done) = 0;
    virtual void LaunchReviewFlow(std::function<void()> done) = 0;
};

enum class PackError { NoError, PackUnavailable, InvalidRequest, NetworkError, AccessDenied, InsufficientStorage, InternalError };
const char* PackErrorName(PackError e);

// A pack retrieval: a routine can co_await it (eng::WaitFor).
struct PackRequest : eng::AsyncOperation {
    std::string name;
    PackError error = PackError::NoError;
    std::string errorMessage;
    std::optional<eng::io::AssetPack> pack;  // when done without error
};

class AssetPackDelivery {
public:
    virtual ~AssetPackDelivery() = default;
    virtual std::shared_ptr<PackRequest> RetrieveAssetPack(const std::string& name) = 0;
};

// True for "http://..." or "https://..." with a host and no spaces or control characters.
bool IsWebAddress(const std::string& url);
// Total memory from a /proc/meminfo text ("MemTotal: N kB"), in MB; 0 when absent.
long long ParseMemTotalMB(const std::string& meminfo);

class StandInDevice : public Device {
public:
    bool IsNetworkReachable() const override;
    long long SystemMemoryMB() const override;
    bool OpenUrl(const std::string& url) override;

    std::vector<std::string> openedUrls;
    // Off in headless runs (SHINE_HEADLESS=1): addresses are recorded, no browser starts.
    bool launchBrowser = true;
};

class StandInHaptics : public Haptics {
public:
    void Haptic(HapticType type) override;
    void Vibrate() override;
    std::vector<std::string> played;
};

class StandInReview : public Review {
public:
    void RequestReviewFlow(std::function<void(bool)> done) override;
    void LaunchReviewFlow(std::function<void()> done) override;
    int requests = 0, launches = 0;
};

class StandInAssetPacks : public AssetPackDelivery {
public:
    std::shared_ptr<PackRequest> RetrieveAssetPack(const std::string& name) override;
    std::string packsRoot;  // empty: AssetDir()/packs
    float stepDelay = 0.05f;
};

}  // namespace platform
