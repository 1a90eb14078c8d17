/*
 * Holds what the overlay shows: at most one full-screen ad, any number of strips by key, and one
 * consent dialog. Opening an item stores its view and handlers; Tick, a press or a choice later
 * ends it and calls the handler. Handlers are moved out and the state is cleared before they run,
 * so they may open something new. version_ rises when views are opened, changed or removed, so a
 * reader can compare it to notice a change.
 */
#include "platform/overlay.h"

#include <algorithm>

namespace platform {

const char* AdKindName(AdKind k) {
    switch (k) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::Banner: return "banner";
        case AdKind::MRec: return "mrec";
        case AdKind::AppOpen: return "app-open";
    }
    return "ad";
}

uint64_t Overlay::OpenFullScreen(AdKind kind, std::string network, std::string adUnit, float countdown,
                                 float autoClose, std::function<void()> onCountdownEnd, std::function<void()> onClosed) {
    // Only one ad can be open: the old one's closed handler runs here, before the new view exists.
    if (full_) ForceCloseFullScreen();
    FullScreenView v;
    v.id = nextId_++;
    v.kind = kind;
    v.network = std::move(network);
    v.adUnit = std::move(adUnit);
    v.countdown = countdown > 0 ? countdown : 0;
    v.remaining = v.countdown;
    // A negative value means the ad never closes by itself; 0 closes it at the first tick after it
    // has become closable.
    v.autoClose = autoClose;
    full_ = v;
    fullCountdownEnd_ = std::move(onCountdownEnd);
    fullClosed_ = std::move(onClosed);
    sinceClosable_ = 0;
    ++version_;
    if (v.countdown <= 0) {
        // Nothing to count: closable at once (its countdown hook runs at the next tick, never inside this call).
        full_->remaining = 0;
    }
    return v.id;
}

bool Overlay::PressClose() {
    // Refused while the countdown is still running; ForceCloseFullScreen ignores that state.
    if (!full_ || !full_->closable) return false;
    ForceCloseFullScreen();
    return true;
}

void Overlay::ForceCloseFullScreen() {
    if (!full_) return;
    full_.reset();
    // Closing early drops the countdown hook, so it does not fire for an ad that was cut short.
    fullCountdownEnd_ = nullptr;
    auto closed = std::move(fullClosed_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    fullClosed_ = nullptr;
    ++version_;
    if (closed) closed();
}

void Overlay::SetStrip(const std::string& key, const StripView& view) {
    strips_[key] = view;
    ++version_;
}
void Overlay::HideStrip(const std::string& key) {
    auto it = strips_.find(key);
    // The entry stays in the map with its settings, and hiding it twice does not raise the version
    // again.
    if (it != strips_.end() && it->second.visible) {
        it->second.visible = false;
        ++version_;
    }
}
void Overlay::RemoveStrip(const std::string& key) {
    if (strips_.erase(key)) ++version_;
}
bool Overlay::StripVisible(const std::string& key) const {
    auto it = strips_.find(key);
    return it != strips_.end() && it->second.visible;
}

eng::Rect StripRect(const StripView& strip, eng::Vec2 screen) {
    // Sizes are given for a screen 1080 wide and scale with the width: at 540, k is 0.5, a banner
    // is 540 by 85 and an MRec 450 by 375.
    float k = screen.x / 1080.f;
    eng::Vec2 size = strip.kind == AdKind::MRec ? eng::Vec2{900 * k, 750 * k} : eng::Vec2{screen.x, 170 * k};
    // Anchors run from 0 to 1 with y pointing up, so the top is 1. Positions not listed in a
    // switch keep the centre on that axis.
    float ax = 0.5f, ay = 0.5f;
    switch (strip.position) {
        case AdPosition::TopLeft: case AdPosition::CenterLeft: case AdPosition::BottomLeft: ax = 0; break;
        case AdPosition::TopRight: case AdPosition::CenterRight: case AdPosition::BottomRight: ax = 1; break;
        default: break;
    }
    switch (strip.position) {
        case AdPosition::TopLeft: case AdPosition::TopCenter: case AdPosition::TopRight: ay = 1; break;
        case AdPosition::BottomLeft: case AdPosition::BottomCenter: case AdPosition::BottomRight: ay = 0; break;
        default: break;
    }
    // The strip's pivot is its anchor, so it sits flush with the edges it is anchored to.
    return {(screen.x - size.x) * ax, (screen.y - size.y) * ay, size.x, size.y};
}

// Shrinks the screen by the visible strips that touch its top or bottom edge; centred ones take
// nothing away. On 1080 by 1920 a bottom banner leaves y from 170 and a height of 1750.
eng::Rect Overlay::FreeArea(eng::Vec2 screen) const {
    float bottom = 0, top = screen.y;
    for (auto& [key, strip] : strips_) {
        if (!strip.visible) continue;
        eng::Rect r = StripRect(strip, screen);
        // Half a unit of tolerance absorbs float rounding at the edges.
        if (r.yMax() >= screen.y - 0.5f) top = std::min(top, r.y);
        else if (r.y <= 0.5f) bottom = std::max(bottom, r.yMax());
    }
    // Strips that overlap leave an area of height 0, not a negative one.
    if (top < bottom) top = bottom;
    return {0, bottom, screen.x, top - bottom};
}

// Replaces a dialog that is still open; the earlier handler is dropped without being called.
void Overlay::OpenConsent(std::function<void(bool)> onChoice) {
    ConsentDialogView v;
    v.id = nextId_++;
    consent_ = v;
    consentChoice_ = std::move(onChoice);
    ++version_;
}

bool Overlay::ChooseConsent(bool accept) {
    if (!consent_) return false;
    consent_.reset();
    auto fn = std::move(consentChoice_);
    consentChoice_ = nullptr;
    ++version_;
    if (fn) fn(accept);
    return true;
}

void Overlay::Tick(float dt) {
    if (!full_) return;
    if (!full_->closable) {
        // The remaining time shrinks without raising version_; only becoming closable does.
        full_->remaining -= dt;
        if (full_->remaining <= 0) {
            full_->remaining = 0;
            full_->closable = true;
            ++version_;
            // The hook may close this ad or open another, so the id is kept to tell whether the
            // same view is still there.
            uint64_t id = full_->id;
            if (auto fn = std::move(fullCountdownEnd_)) {
                fullCountdownEnd_ = nullptr;
                fn();
            }
            if (!full_ || full_->id != id) return;  // the hook closed it
        }
        // The tick that ends the countdown does not count towards autoClose; that time starts with
        // the next one.
        return;
    }
    if (full_->autoClose >= 0) {
        sinceClosable_ += dt;
        if (sinceClosable_ >= full_->autoClose) ForceCloseFullScreen();
    }
}

// Drops everything without calling any handler. Ids keep counting, so one from before the reset
// won't match a later view.
void Overlay::Reset() {
    full_.reset();
    fullCountdownEnd_ = nullptr;
    fullClosed_ = nullptr;
    strips_.clear();
    consent_.reset();
    consentChoice_ = nullptr;
    ++version_;
}

}  // namespace platform
