/*
 * Compares one recorded play-through with its test row and returns a line of text per fault. The
 * result's own fields are checked first, then the trace is sorted into step events, the HUD
 * advances between them and the completion. Those lists serve the checks of step order, HUD count
 * and timing. No check ends the run, so the later ones must cope with steps that are missing or
 * too many.
 */
#include "tools/autoplay/playcheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace shine::autoplay {

namespace {
std::string Seconds(float s) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f s", s);
    return b;
}
}  // namespace

std::vector<std::string> CheckPlay(const SessionResult& r, const PlayExpect& e) {
    std::vector<std::string> faults;
    auto fault = [&](std::string s) { faults.push_back(std::move(s)); };
    if (!r.failure.empty()) fault("failure: " + r.failure + (r.stuckStep ? " (step " + std::to_string(r.stuckStep) + ")" : ""));
    if (r.playedSlot != r.slot) fault("asked for slot " + std::to_string(r.slot) + ", played " + std::to_string(r.playedSlot));
    // A completion that ran twice is a fault too, even though completed is set.
    if (!r.completed || r.completeCalls != 1)
        fault("completion ran " + std::to_string(r.completeCalls) + " times (completed: " + (r.completed ? "yes" : "no") + ")");
    for (auto& err : r.errors) fault("error logged: " + err);
    for (auto& t : r.offscreenInput) fault("input on while off screen: " + t);
    for (auto& t : r.toolsLeftOn) fault("input left on at the end: " + t);
    if (e.delays.size() != e.k.size()) fault("test row: " + std::to_string(e.k.size()) + " steps but " +
                                             std::to_string(e.delays.size()) + " delays");

    // The steps, HUD advances and completion in trace order.
    std::vector<const TraceEntry*> steps;
    // It holds one entry more than steps: the trace step, hud, step gives the counts 0, 1, 0.
    std::vector<std::vector<const TraceEntry*>> hudAfter(1);  // hudAfter[i]: HUD advances after i step events
    const TraceEntry* complete = nullptr;
    for (const TraceEntry& t : r.trace) {
        if (t.kind == "step") {
            steps.push_back(&t);
            hudAfter.emplace_back();
        } else if (t.kind == "hud") {
            hudAfter.back().push_back(&t);
        } else if (t.kind == "complete" && !complete) {
            // Only the first completion is kept for timing; repeats show in completeCalls.
            complete = &t;
        }
    }
    std::vector<int> ks;
    for (auto* s : steps) ks.push_back(s->k);
    if (ks != e.k) {
        std::string got, want;
        for (int k : ks) got += " " + std::to_string(k);
        for (int k : e.k) want += " " + std::to_string(k);
        fault("step numbers:" + got + "; expected:" + want);
    }
    // False past the last step, so callers may ask about any index.
    auto noHud = [&](size_t i) {
        return i < steps.size() &&
               std::find(e.noHudStart.begin(), e.noHudStart.end(), steps[i]->k) != e.noHudStart.end();
    };
    for (size_t i = 0; i < hudAfter.size(); ++i) {
        // Three ordinary steps want 0, 1, 1, 0. A want of 1 implies i < steps.size(), which keeps
        // steps[i] below in range.
        size_t want = (i == 0 || i == steps.size() || noHud(i)) ? 0 : 1;
        if (want == 1)
            for (const auto& [k, n] : e.hudInStep)
                if (steps[i]->k == k) want = n;
        if (hudAfter[i].size() != want)
            fault(std::to_string(hudAfter[i].size()) + " HUD advances " +
                  (i == 0 ? "before the first step event" : "after step event " + std::to_string(i)) + ", expected " +
                  std::to_string(want));
    }
    for (size_t i = 0; i < steps.size() && i < e.delays.size(); ++i) {
        if (e.delays[i] == PlayExpect::kPlayerPaced) continue;
        const TraceEntry* next = nullptr;
        // The delay ends at the next step's own event if that step moves no HUD, else at the first
        // HUD advance after this step, and for the last step at the completion.
        if (i + 1 < steps.size() && noHud(i + 1)) next = steps[i + 1];
        else if (i + 1 < steps.size()) next = hudAfter[i + 1].empty() ? nullptr : hudAfter[i + 1].front();
        else next = complete;
        if (!next) continue;  // reported above
        const float got = next->t - steps[i]->t;
        // With a tolerance of 0.05 and a delay of 2 s, 2.04 s passes and 2.06 s is a fault.
        if (std::fabs(got - e.delays[i]) > e.tolerance)
            fault("step k " + std::to_string(steps[i]->k) + ": " + Seconds(got) + " to the " +
                  (i + 1 < steps.size() ? "next step" : "completion") + ", expected " + Seconds(e.delays[i]));
    }
    return faults;
}

}  // namespace shine::autoplay
