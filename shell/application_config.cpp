/*
 * Picks a frame rate from the display's refresh rate and applies it once; with no query installed,
 * 0 Hz goes in and 60 comes out.
 */
#include "shell/application_config.h"

#include "engine/core/time.h"
#include "engine/ui/number_format.h"

namespace shine {

int ApplicationConfig::TargetFrameRateFor(double hz) {
    auto r = eng::ui::RoundHalfEvenToInt(hz);
    return (r == 60 || r == 90 || r == 120) ? static_cast<int>(r) : 60;
}

void ApplicationConfig::OnFirstFrame() {
    double hz = displayRefreshRate ? displayRefreshRate() : 0.0;
    eng::Time::SetTargetFrameRate(TargetFrameRateFor(hz));
    vSync = false;
}

}  // namespace shine
