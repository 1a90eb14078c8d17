#pragma once
// What a level's play-through must show, checked on the trace the session records. A level's test row names
// its step numbers in play order and, per step, the delay from its event to the next step's start: the HUD
// advance that opens the next step (its step table's delay, plus any wait the next start has before it moves
// the HUD), and for the last step the delay to the completion.
#include <string>
#include <utility>
#include <vector>

#include "tools/autoplay/session.h"

namespace shine::autoplay {

struct PlayExpect {
    std::vector<int> k;          // step events in order
    std::vector<float> delays;   // one per step (the last: to GameManager::Complete); kPlayerPaced: not timed
    static constexpr float kPlayerPaced = -1;  // the next step comes when the player has done something
    float tolerance = 0.05f;     // seconds; frames are 1/60 s
    // k of the steps whose start moves no HUD (a step the level plays by itself): none is expected before
    // them, and the delay of the step before runs to their own event.
    std::vector<int> noHudStart;
    // Steps whose own play moves the HUD more than once (one slot per item): {k, advances before its event}.
    // The delay of the step before runs to the first of them.
    std::vector<std::pair<int, size_t>> hudInStep;
};

// Every fault found, one line each (empty: the play-through is right). Checks the exact k sequence, one HUD
// advance between consecutive steps and none before the first or after the last, one completion, no error
// logged, no tool with input on while off screen or left on at the end, the slot played, and the delays.
std::vector<std::string> CheckPlay(const SessionResult& r, const PlayExpect& e);

}  // namespace shine::autoplay
