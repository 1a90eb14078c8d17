#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/manager.h"

namespace tweentest {

using namespace eng;
using namespace eng::tween;

// A manager, a few values to animate and a log of what happened, in order.
struct TweenFixture : ::testing::Test {
    TweenManager m;
    float x = 0;
    Vec3 p{};
    int sets = 0;  // setter calls on x
    std::vector<std::string> events;
    AliveToken token;

    Getter<float> GetX() { return [this] { return x; }; }
    Setter<float> SetX() {
        return [this](float v) {
            x = v;
            ++sets;
        };
    }
    Getter<Vec3> GetP() { return [this] { return p; }; }
    Setter<Vec3> SetP() { return [this](Vec3 v) { p = v; }; }
    Owner Mine() { return Owner::Watching(token, TweenTarget::FromId(1), "thing"); }
    // A linear move of x, so values read directly off the clock.
    Tween MoveX(float to, float duration) { return m.To(Mine(), GetX(), SetX(), to, duration).SetEase(Ease::Linear); }
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    void Run(float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) m.Update(step, step);
    }
};

}  // namespace tweentest
