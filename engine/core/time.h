#pragma once
// Clocks. Scaled time stands still at time scale 0; unscaled time does not. The frame delta is capped
// at 1/3 s so a stall never teleports a drag or a tween.
#include <cstdint>

namespace eng {

struct TimeState {
    float time = 0, delta = 0, unscaledTime = 0, unscaledDelta = 0, timeScale = 1;
    int64_t frameCount = 0;
    double realtime = 0;
    int targetFrameRate = -1;
};

class Time {
public:
    static constexpr float kMaxDelta = 1.0f / 3.0f;
    static constexpr float kFixedDelta = 0.02f;

    static float time() { return s_.time; }
    static float deltaTime() { return s_.delta; }
    static float unscaledTime() { return s_.unscaledTime; }
    static float unscaledDeltaTime() { return s_.unscaledDelta; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float s) { s_.timeScale = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return kFixedDelta; }
    static int64_t frameCount() { return s_.frameCount; }
    static double realtimeSinceStartup() { return s_.realtime; }
    static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
    static int targetFrameRate() { return s_.targetFrameRate; }

private:
    friend class Engine;
    static inline TimeState s_{};
};

}  // namespace eng
