#pragma once
// One autoplayed level: boots the real game scene (scene 2) on a level slot, headless or in a window, hands
// the created level to the scripted player and runs frames until GameManager::Complete has run, the player
// is stuck, or time runs out. Every analytics event and every HUD advance is reported as one JSON line.
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay/player.h"

namespace eng {
class Engine;
}

namespace shine::autoplay {

struct SessionOptions {
    int level = 1;
    int lastLevel = 0;         // PlayLevels: on through the completion panel's Next up to this slot (0: `level` only)
    std::string templatePath;  // play this template in the slot instead of the shipped one (above 20: as its pack entry)
    std::string packsRoot;     // the folder the asset packs are delivered from (empty: assets/packs)
    std::string dataDir;       // empty: a fresh temporary folder; else locked for the session, like the game does
    bool fresh = false;        // with dataDir: replace a save already there (otherwise the session refuses)
    uint64_t seed = 1;
    bool window = false;       // real window, real speed
    bool offscreen = false;    // draw through an offscreen GL context at fixed steps (pictures of play)
    int width = 540, height = 960;  // offscreen picture size
    bool drawEachFrame = true;  // offscreen: false draws only the pictures taken (RenderToImage)
    bool play = true;          // false: the scripted player never touches the screen; time just passes
    int maxFrames = 0;         // stop after this many frames (0: the player's level timeout)
    float fps = 60;
    PlayerOptions player;
    std::optional<Solution> solution;  // play with these rows instead of the built-in table's (test fixtures)
    // Called after every frame (tests and screenshots); the frame count and the engine.
    std::function<void(int frame, eng::Engine& engine)> afterFrame;
    // Called when the game reports step k done ("<levelName>_Step<k>_Comp"), before the player moves on.
    std::function<void(int step)> onStepEvent;
    // Called with every block the game's mixer renders (interleaved stereo at the mixer's rate), from the frame
    // the game scene starts loading: the play-through's sound as a player would hear it.
    std::function<void(const float* samples, int frames)> onAudio;
    bool quiet = false;        // no JSON lines on stdout
};

// One line of the recorded trace, at a game time (scaled seconds since the engine started).
struct TraceEntry {
    float t = 0;
    std::string kind;  // "level", "step" (k), "hud" (index), "complete", "offscreen" (what), "variant" (k, index, what)
    int k = 0;
    int index = 0;
    std::string what;
};

struct SessionResult {
    bool completed = false;   // GameManager::Complete ran
    int completeCalls = 0;
    int stuckStep = 0;        // 1-based step the player was on when it gave up (0: none)
    std::string failure;
    std::string levelClass;
    int slot = 0;             // the slot asked for
    int playedSlot = 0;       // the slot the game loaded (0: none)
    int templateNumber = 0;   // the template the slot maps to
    std::vector<std::string> stepEvents;  // "<levelName>_StepK_Comp" in order
    std::vector<std::string> analytics;   // every design event id, in order
    int hudAdvances = 0;
    std::vector<std::string> errors;      // errors logged while playing
    std::vector<std::string> toolsLeftOn; // tools whose input was still on at the end
    std::vector<std::string> offscreenInput;  // tools whose input was on while wholly off screen
    std::vector<TraceEntry> trace;
    int popups = 0;                   // variant popups the level opened
    int coinsAtStart = -1;            // the coin balance when the level came (-1: no coins manager)
    std::vector<int> variantPresses;  // slot buttons the player pressed, in order
    double gameSeconds = 0;   // unscaled game time the slot took (the first slot's start-up included)
    double cpuSeconds = 0;    // the process's CPU time meanwhile
    long peakRssKb = 0;       // the largest resident memory seen while it played
    double worstFrameMs = 0;  // the longest frame after the level's first (headless: its logic and drawing lists)
    int worstFrameStep = 0;   // the step the player was on then (one past the last: the completion)
    double realTimeFactor() const { return cpuSeconds > 0 ? std::round(gameSeconds / cpuSeconds * 10) / 10 : 0.0; }
    bool ok() const {
        return completed && completeCalls == 1 && errors.empty() && failure.empty() && playedSlot == slot && slot > 0;
    }
};

SessionResult PlayLevel(const SessionOptions& options, const std::function<void(const std::string&)>& jsonOut = {});
// Plays `level` and then each following slot up to `lastLevel` in one process, as a player pressing Next on
// the completion panel would; stops at the first slot that does not complete. One result per slot reached,
// each also given to jsonOut as a "result" line.
std::vector<SessionResult> PlayLevels(const SessionOptions& options,
                                      const std::function<void(const std::string&)>& jsonOut = {});

}  // namespace shine::autoplay
