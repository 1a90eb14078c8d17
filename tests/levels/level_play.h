#pragma once
// What every level play-through test sets up the same way: the level the game is running, a fresh data
// folder, and the done method of each step called a second time on the frame after the step reported (as
// a template event firing twice would), so a level that reports a step twice is caught.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "kit/camera_follow.h"
#include "levels/common/step_kit.h"
#include "shell/game_manager.h"
#include "kit/basic_drag.h"
#include "levels/common/tool_variants.h"
#include "shell/level_data.h"
#include "shell/ui/ui_manager.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace leveltest {

inline shine::LevelData* CurrentLevel() {
    shine::GameManager* gm = shine::GameManager::instance.Get();
    return gm ? gm->currentLevel.Get() : nullptr;
}

// The running level when it is of class L, else null.
template <class L> L* Current() {
    shine::LevelData* l = CurrentLevel();
    return l && l->type() && l->type()->name == L::StaticTypeName() ? static_cast<L*>(l) : nullptr;
}

// A new empty folder under the system's temporary folder, "shine-<what>-XXXXXX" (empty when it cannot be
// made); the test removes it.
inline std::string FreshDir(const std::string& what) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("shine-" + what + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The usual done method of step k.
inline std::string StepDone(int k) { return "Step" + std::to_string(k) + "Done"; }

// On the frame after step k reported, method(k) is called on the running level (an empty name: nothing),
// before the test's own afterFrame; the test's own onStepEvent still hears every step.
inline void RefireDone(shine::autoplay::SessionOptions& o, std::function<std::string(int k)> method = StepDone) {
    auto pending = std::make_shared<int>(0);
    auto after = std::move(o.afterFrame);
    auto onStep = std::move(o.onStepEvent);
    o.onStepEvent = [pending, onStep](int k) {
        *pending = k;
        if (onStep) onStep(k);
    };
    o.afterFrame = [pending, after, method](int frame, eng::Engine& engine) {
        if (*pending > 0)
            if (shine::LevelData* l = CurrentLevel()) {
                const std::string name = method(*pending);
                if (!name.empty()) eng::InvokeMethod(*l, name);
                *pending = 0;
            }
        if (after) after(frame, engine);
    };
}

// Plays `doc` (an edited copy of a shipped template) in place of the level's template, from a fresh folder
// that is removed afterwards; a folder that cannot be made fails the result.
inline shine::autoplay::SessionResult PlayEdited(shine::autoplay::SessionOptions o, const nlohmann::ordered_json& doc) {
    const std::string dir = FreshDir("edited");
    if (dir.empty()) {
        shine::autoplay::SessionResult r;
        r.failure = "no temporary folder for the edited template";
        return r;
    }
    o.templatePath = dir + "/Edited.json";
    std::ofstream(o.templatePath) << doc.dump();
    auto r = shine::autoplay::PlayLevel(o);
    std::filesystem::remove_all(dir);
    return r;
}

// The paths of the objects under `o` with a camera follower still enabled.
inline void FollowersOn(eng::Object& o, std::vector<std::string>& on) {
    for (auto* f : o.GetComponents<shine::Vorn_CameraFollow>())
        if (f->enabled()) on.push_back(o.path());
    for (eng::Object* c : o.children()) FollowersOn(*c, on);
}

// For a level whose variant panel comes into view only at the tool's first release: Frame, called every frame
// once the level runs, records each open variant step whose panel was in view before any of `tools` was let
// go since the step opened.
class PanelBeforeRelease {
public:
    void Frame(const shine::steps::ToolVariants& variants, const std::vector<const std::vector<eng::Ref<shine::BasicDrag>>*>& tools) {
        shine::UI_Manager* ui = shine::UI_Manager::instance.Get();
        if (!ui) return;
        if (!hooked_) {
            for (const auto* list : tools)
                for (const auto& t : *list)
                    if (shine::BasicDrag* d = t.Get()) d->OnMouseUpEvent.Add({this, "release"}, [this] { released_ = true; });
            hooked_ = true;
        }
        const int open = variants.openSlot();
        if (open != open_) {
            open_ = open;
            released_ = false;
        }
        const bool in = !ui->toolsRect.empty() && ui->toolsRect[0] && ui->toolsRect[0]->anchoredPosition.y > -100;
        if (open >= 0 && !released_ && in) early.push_back(open);
    }
    std::vector<int> early;

private:
    bool hooked_ = false, released_ = false;
    int open_ = -1;
};

// Followers switched on while the camera's framing move still runs (each switch-on looked at once): call See
// with every follower of the level after each frame.
struct FramingWatch {
    std::vector<const shine::Vorn_CameraFollow*> on;
    std::vector<std::string> early;  // paths of followers switched on mid-move
    void See(const shine::Vorn_CameraFollow* f) {
        if (!f) return;
        auto it = std::find(on.begin(), on.end(), f);
        if (f->enabled() && it == on.end()) {
            on.push_back(f);
            if (shine::steps::StepKit::FramingLeft() > 0) early.push_back(f->object().path());
        } else if (!f->enabled() && it != on.end()) {
            on.erase(it);
        }
    }
};

}  // namespace leveltest

// ---- The play-through table (level_play_table.cpp) ----
//
// Every level class is played by one table row: its slot, its template, its k sequence and delays, and the
// done method of each k. The checks every level gets (its class and slot, the play's trace, no error, the
// variant panels used, no camera follower left on) are the table's; what a level checks beyond them it
// registers from its own test file as PlayHooks under its row's name:
//
//     struct Level27Play : leveltest::PlayHooks { ... };
//     LEVEL_PLAY_HOOKS(Level27, Level27Play);
namespace leveltest {

struct PlayHooks {
    virtual ~PlayHooks() = default;
    shine::autoplay::VariantPick pick = shine::autoplay::VariantPick::First;  // set before Options
    // Before the play: the level's own options (its afterFrame and onStepEvent are the table's: use Frame and Step).
    virtual void Options(shine::autoplay::SessionOptions&) {}
    virtual void Frame(int /*frame*/, eng::Engine&) {}
    virtual void Step(int /*k*/) {}
    // After the play, with the errors the play logged: the level's own expectations.
    virtual void End(const shine::autoplay::SessionResult&, const std::vector<std::string>& /*errors*/) {}
};

using PlayHooksMaker = std::unique_ptr<PlayHooks> (*)();

inline std::map<std::string, PlayHooksMaker>& PlayHooksRegistry() {
    static std::map<std::string, PlayHooksMaker> hooks;
    return hooks;
}

// The k sequence and delays of a table row (null: no row has that name), for a level's own tests of edited
// templates.
const shine::autoplay::PlayExpect* PlayRowExpect(const std::string& name);

inline bool RegisterPlayHooks(const char* row, PlayHooksMaker make) {
    return PlayHooksRegistry().emplace(row, make).second;
}

}  // namespace leveltest

#define LEVEL_PLAY_HOOKS(row, Hooks)                                                                         \
    [[maybe_unused]] const bool row##PlayHooksRegistered = ::leveltest::RegisterPlayHooks(                  \
        #row, []() -> std::unique_ptr<::leveltest::PlayHooks> { return std::make_unique<Hooks>(); })
