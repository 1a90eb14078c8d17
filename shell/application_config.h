#pragma once
// ApplicationConfig: fixes the display settings once, on its first frame: one finger only, the display's own
// rate when it is a common phone rate (60, 90, 120), else 60, and no waiting for vertical sync.
#include <functional>

#include "engine/core/reflect.h"

namespace shine {

class ApplicationConfig : public eng::Component {
    ENG_COMPONENT(ApplicationConfig, eng::Component)
public:
    void OnFirstFrame() override;

    // The display's refresh rate in Hz (0 when unknown); the executable installs the real query.
    static inline std::function<double()> displayRefreshRate;
    // Whether frames wait for vertical blanks (the executable's device follows it).
    static inline bool vSync = false;

    // 59.94 -> 60, 89.94 -> 90, 120 -> 120; anything else (144, 75, 0) -> 60.
    static int TargetFrameRateFor(double hz);

    static void Reflect(eng::TypeBuilder<ApplicationConfig>&) {}
};

}  // namespace shine
