#pragma once
// What the ad and consent stand-ins have on screen: at most one full-screen ad (with its countdown and close
// button), banner strips and medium rectangles at their positions, and the consent dialog. The stand-ins drive
// this model; AdOverlay (overlay_view.h) draws it through the UI module. Tests read and press it directly.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace platform {

enum class AdKind { Interstitial, Rewarded, Banner, MRec, AppOpen };
const char* AdKindName(AdKind k);

// Screen positions of banners and medium rectangles (the union of both networks' positions).
enum class AdPosition { TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, BottomLeft, BottomCenter, BottomRight };

struct FullScreenView {
    uint64_t id = 0;
    AdKind kind = AdKind::Interstitial;
    std::string network, adUnit;
    float countdown = 0;   // total seconds
    float remaining = 0;   // seconds left; the close button shows at 0
    bool closable = false;
    float autoClose = -1;  // seconds after the countdown to close by itself (-1: never)
};

struct StripView {
    bool visible = false;
    AdKind kind = AdKind::Banner;
    AdPosition position = AdPosition::BottomCenter;
    std::string network, adUnit;
};

// Where a strip sits on a screen of `screen` UI pixels (y up): a banner spans the width and is 170 tall, a
// medium rectangle 900 x 750, both at a 1080-wide screen and in proportion on others.
eng::Rect StripRect(const StripView& strip, eng::Vec2 screen);

struct ConsentDialogView {
    uint64_t id = 0;
    std::string title = "We value your privacy";
    std::string body = "We and our partners use your data to show personalised ads and measure them. "
                       "You can change your choice at any time in the settings.";
};

class Overlay {
public:
    // Opens a full-screen ad; an ad already on screen is closed first (its close hook runs).
    uint64_t OpenFullScreen(AdKind kind, std::string network, std::string adUnit, float countdown, float autoClose,
                            std::function<void()> onCountdownEnd, std::function<void()> onClosed);
    const FullScreenView* fullScreen() const { return full_ ? &*full_ : nullptr; }
    // The close button: works once the countdown has ended. Returns whether the ad closed.
    bool PressClose();
    // Closes whatever is on screen now (app shutdown, tests).
    void ForceCloseFullScreen();

    // Strips by owner key ("mediation.banner", "fallback.mrec", ...).
    void SetStrip(const std::string& key, const StripView& view);
    void HideStrip(const std::string& key);
    void RemoveStrip(const std::string& key);
    const std::map<std::string, StripView>& strips() const { return strips_; }
    bool StripVisible(const std::string& key) const;
    // The part of the screen the visible strips leave free: the full-width band between the lowest strip at the
    // top and the highest at the bottom (popups and the HUD lay out inside it). Strips in the middle row are
    // not counted: nothing can be laid out around them.
    eng::Rect FreeArea(eng::Vec2 screen) const;

    void OpenConsent(std::function<void(bool accepted)> onChoice);
    const ConsentDialogView* consentDialog() const { return consent_ ? &*consent_ : nullptr; }
    // A button of the consent dialog. Returns false when no dialog is open.
    bool ChooseConsent(bool accept);

    void Tick(float unscaledDelta);
    // Bumped on every change, so a view rebuilds only when needed.
    uint64_t version() const { return version_; }
    void Reset();

private:
    std::optional<FullScreenView> full_;
    std::function<void()> fullCountdownEnd_, fullClosed_;
    float sinceClosable_ = 0;
    std::map<std::string, StripView> strips_;
    std::optional<ConsentDialogView> consent_;
    std::function<void(bool)> consentChoice_;
    uint64_t nextId_ = 1;
    uint64_t version_ = 1;
};

// The one overlay of the app (ticked by the main-thread pump). It lives with the stand-ins that draw on it
// (services.cpp), and is destroyed after them.
Overlay& TheOverlay();

}  // namespace platform

ENG_ENUM_NAMES(platform::AdPosition, "TopLeft", "TopCenter", "TopRight", "CenterLeft", "Centered", "CenterRight",
               "BottomLeft", "BottomCenter", "BottomRight")
