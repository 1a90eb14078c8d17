#include "tools/autoplay/session.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <set>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/registration.h"
#include "engine/audio/backend.h"
#include "engine/audio/mixer.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/io/background_writer.h"
#include "engine/io/file.h"
#include "engine/io/pack.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/render/device.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_system.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kit/basic_drag.h"
#include "platform/main_thread.h"
#include "platform/services.h"
#include "shell/coins_manager.h"
#include "shell/game_manager.h"
#include "shell/level_pack.h"
#include "shell/shell_types.h"
#include "shell/pad_loader.h"
#include "shell/level_data.h"
#include "shell/save_data.h"
#include "shell/save_system.h"
#include "shell/statics.h"
#include "shell/ui/ui_manager.h"

namespace fs = std::filesystem;

namespace shine::autoplay {

namespace {

const char* const kScenes[] = {"Splash", "Menu", "Game"};
constexpr int kGameScene = 2;
constexpr int kSlots = 41;
constexpr int kVariantCoins = 1000;  // enough to buy a coin variant in every popup

std::optional<nlohmann::ordered_json> ReadJson(const std::string& path) {
    auto text = eng::io::ReadFile(path);
    if (!text) {
        eng::log::Error(path + ": " + text.error());
        return std::nullopt;
    }
    auto doc = nlohmann::ordered_json::parse(text.value(), nullptr, false);
    if (doc.is_discarded()) {
        eng::log::Error(path + " is not valid JSON");
        return std::nullopt;
    }
    return doc;
}

std::string MakeTempDir(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("shine-") + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// A save with slots 1..level open and `level` to play, and coins to buy variants with.
void WriteSave(const std::string& dataDir, int level, int coins) {
    SaveDataFields d;
    d.levelToPlay = level;
    d.totalCoins = coins;
    const int slots = std::max(level, kSlots);
    d.AllLevels.resize(static_cast<size_t>(slots));
    for (int i = 0; i < slots; ++i)
        d.AllLevels[static_cast<size_t>(i)].levelStatus = i < level ? LevelStatus::Unlocked : LevelStatus::Locked;
    auto st = eng::io::WriteFileAtomic(dataDir + "/SaveData.json", eng::ToJson(d).dump(2));
    if (!st.ok()) eng::log::Error("autoplay: cannot write the save: " + st.error());
}

// An assets folder that is the real one except for Levels/Level<N>, which is the given template.
std::string OverlayAssets(const std::string& templatePath, int level) {
    const fs::path real = eng::io::AssetDir();
    const std::string dir = MakeTempDir("assets");
    if (dir.empty()) return {};
    std::error_code ec;
    for (auto& e : fs::directory_iterator(real, ec))
        if (e.path().filename() != "Levels") fs::create_directory_symlink(fs::absolute(e.path()), dir / e.path().filename(), ec);
    fs::create_directory(fs::path(dir) / "Levels", ec);
    const std::string mine = "Level" + std::to_string(level) + ".json";
    if (fs::exists(real / "Levels"))
        for (auto& e : fs::directory_iterator(real / "Levels", ec))
            if (e.path().filename() != mine) fs::create_symlink(fs::absolute(e.path()), fs::path(dir) / "Levels" / e.path().filename(), ec);
    fs::copy_file(templatePath, fs::path(dir) / "Levels" / mine, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        eng::log::Error("autoplay: cannot use template " + templatePath + ": " + ec.message());
        return {};
    }
    return dir;
}

// A copy of the level pack whose entry for level N is the given template, with its index written anew, as a
// build of the pack with that template would be. Returns the folder holding the copy (a packs root).
std::string OverlayPack(const std::string& templatePath, int level, const std::string& packsRoot) {
    const fs::path real = fs::path(packsRoot.empty() ? eng::io::AssetDir() + "/packs" : packsRoot) / kLevelPack;
    const std::string dir = MakeTempDir("packs");
    if (dir.empty()) return {};
    const fs::path mine = fs::path(dir) / kLevelPack;
    std::error_code ec;
    if (fs::exists(real)) fs::copy(real, mine, fs::copy_options::recursive, ec);
    const fs::path entry = mine / LevelPackEntry(level);
    if (!ec) fs::create_directories(entry.parent_path(), ec);
    if (!ec) fs::copy_file(templatePath, entry, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        eng::log::Error("autoplay: cannot put template " + templatePath + " into the level pack: " + ec.message());
        fs::remove_all(dir, ec);
        return {};
    }
    if (auto written = eng::io::WritePackIndex(mine.string()); !written) {
        eng::log::Error("autoplay: cannot index the level pack: " + written.error());
        fs::remove_all(dir, ec);
        return {};
    }
    return dir;
}

std::string Line(const nlohmann::ordered_json& j) { return j.dump(); }

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The process's resident memory now, from the kernel's page counts.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// How the slot went, and how fast it played: game time against CPU time (the first slot's loading included).
nlohmann::ordered_json ResultLine(const SessionResult& r) {
    nlohmann::ordered_json j;
    j["type"] = "result";
    j["ok"] = r.ok();
    j["level"] = r.levelClass;
    j["slot"] = r.playedSlot;
    j["template"] = r.templateNumber;
    j["completed"] = r.completed;
    j["steps"] = r.stepEvents.size();
    j["hudAdvances"] = r.hudAdvances;
    j["variantPopups"] = r.popups;
    j["variantPresses"] = r.variantPresses;
    if (r.stuckStep) j["stuckStep"] = r.stuckStep;
    if (!r.failure.empty()) j["failure"] = r.failure;
    if (!r.errors.empty()) j["errors"] = r.errors;
    if (!r.toolsLeftOn.empty()) j["toolsLeftOn"] = r.toolsLeftOn;
    j["gameSeconds"] = std::round(r.gameSeconds * 100) / 100;
    j["cpuSeconds"] = std::round(r.cpuSeconds * 1000) / 1000;
    j["realTimeFactor"] = r.realTimeFactor();
    j["peakRssMB"] = std::round(static_cast<double>(r.peakRssKb) / 1024 * 10) / 10;
    j["worstFrameMs"] = std::round(r.worstFrameMs * 10) / 10;
    j["worstFrameStep"] = r.worstFrameStep;
    return j;
}

// Taps the completion panel's Next as a player would, once it is in view and still; false while it is not.
bool PressNext() {
    UI_Manager* ui = UI_Manager::instance.Get();
    eng::Object* root = ui ? &ui->object() : nullptr;
    while (root && root->parent()) root = root->parent();
    eng::Object* next = nullptr;
    std::function<void(eng::Object*)> find = [&](eng::Object* o) {
        if (next || !o) return;
        if (o->name() == "NextButton") next = o;
        for (size_t i = 0; i < o->childCount() && !next; ++i) find(o->child(i));
    };
    find(root);
    auto* rt = next ? next->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rt || !next->activeInHierarchy()) return false;
    for (const eng::Object* o = next; o; o = o->parent())
        if (eng::tween::IsTweening(o)) return false;
    const eng::Rect r = rt->ScreenRect();
    const eng::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    eng::Input::Queue({eng::Input::EventKind::Down, at, 0, false});
    eng::Input::Queue({eng::Input::EventKind::Up, at, 0, false});
    return true;
}

// The save a fresh install starts from is the splash scene's SaveSystem, whose fields hold the defaults (the
// tool variants' unlock states and prices among them): the game scene played directly gets that one.
SaveSystem* SaveFromSplash() {
    auto doc = ReadJson(eng::io::AssetDir() + "/scenes/Splash.json");
    if (doc && doc->contains("objects") && (*doc)["objects"].is_array())
        for (const auto& n : (*doc)["objects"]) {
            if (!n.contains("components") || !n["components"].is_array()) continue;
            for (const auto& c : n["components"])
                if (c.value("type", "") == "SaveSystem") {
                    eng::TemplateLoader loader;
                    eng::Object* o = loader.Instantiate(n, "scenes/Splash.json", nullptr);
                    return o ? o->GetComponent<SaveSystem>() : nullptr;
                }
        }
    eng::log::Error("autoplay: the splash scene has no SaveSystem; the save starts without its defaults");
    return nullptr;
}

// A tool takes presses while its drag is on, it may be dragged and its collider is on.
bool InputOn(const BasicDrag& d) {
    const eng::Collider2D* c = d.thisCollider.Get();
    return d.canDrag && d.isActiveAndEnabled() && (!c || c->isActiveAndEnabled());
}

// Wholly outside the screen: no finger can reach any of it.
bool WhollyOffScreen(const BasicDrag& d) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    eng::Vec3 mn, mx;
    if (const eng::Collider2D* c = d.thisCollider.Get()) {
        auto b = c->bounds();
        mn = {b.min.x, b.min.y, 0};
        mx = {b.max.x, b.max.y, 0};
    } else {
        mn = mx = d.transform().position();
    }
    const eng::Vec3 a = cam->WorldToScreenPoint(mn), b = cam->WorldToScreenPoint(mx);
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return x1 < 0 || x0 > eng::Screen::kWidth || y1 < 0 || y0 > eng::Screen::kHeight;
}

// Random picks must have bought the coin slot (the balance went down) and taken the ad slot, in a level
// with a popup; a fixed slot must have been reported by the HUD. Empty when right.
std::string CheckVariantPicks(const PlayerOptions& o, const SessionResult& r) {
    if (r.popups == 0 || o.variants == VariantPick::First) return {};
    bool coinBought = false, adTaken = false, slotTaken = false;
    int before = r.coinsAtStart >= 0 ? r.coinsAtStart : kVariantCoins;
    for (const TraceEntry& t : r.trace) {
        if (t.kind != "variant") continue;
        const int after = std::atoi(t.what.c_str());
        if (t.index == 1 && after < before) coinBought = true;
        if (t.index == 2) adTaken = true;
        if (t.index == o.variantSlot) slotTaken = true;
        before = after;
    }
    if (o.variants == VariantPick::Slot)
        return slotTaken ? "" : "variants: slot " + std::to_string(o.variantSlot) + " was pressed but never taken";
    if (!coinBought) return "variants random: the coin slot was not bought";
    if (!adTaken) return "variants random: the ad slot was not taken";
    return {};
}

template <class Emit, class Record>
void CheckOffscreenInput(LevelData& level, std::set<std::string>& now, SessionResult& result, Emit& emit,
                         Record& record) {
    std::set<std::string> seen;
    for (BasicDrag* d : level.object().GetComponentsInChildren<BasicDrag>(false)) {
        // A held tool goes where the finger takes it; what counts is a tool armed where no finger can reach.
        if (!InputOn(*d) || d->isDragging || !WhollyOffScreen(*d)) continue;
        const std::string path = d->object().path();
        seen.insert(path);
        if (now.count(path)) continue;
        result.offscreenInput.push_back(path);
        const eng::Vec3 at = d->transform().position();
        emit({{"type", "offscreen"}, {"tool", path}, {"x", at.x}, {"y", at.y}});
        record("offscreen", 0, 0, path);
    }
    now = std::move(seen);
}

}  // namespace

std::vector<SessionResult> PlayLevels(const SessionOptions& options,
                                      const std::function<void(const std::string&)>& jsonOut) {
    const int lastLevel = std::max(options.level, options.lastLevel);
    std::vector<SessionResult> results;
    // One result per slot, never moved: the hooks below keep a pointer to the one being played.
    results.reserve(static_cast<size_t>(lastLevel - options.level + 1));
    results.emplace_back();
    SessionResult* res = &results.back();
    auto emit = [&](nlohmann::ordered_json j) {
        j["t"] = std::round(eng::Time::time() * 1000) / 1000;
        if (jsonOut) jsonOut(Line(j));
    };
    auto record = [&](std::string kind, int k, int index, std::string what) {
        res->trace.push_back({eng::Time::time(), std::move(kind), k, index, std::move(what)});
    };
    eng::LogCapture capture;

    const std::string dataDir = options.dataDir.empty() ? MakeTempDir("autoplay") : options.dataDir;
    // The session writes its own save: never alongside a game on the same folder, never over a player's progress
    // unless asked.
    if (dataDir.empty()) {
        res->failure = "no data folder could be made";
        return results;
    }
    auto folderLock = eng::io::FolderLock::Acquire(dataDir);
    if (!folderLock) {
        res->failure = folderLock.error();
        return results;
    }
    if (!options.dataDir.empty() && !options.fresh && eng::io::FileExists(dataDir + "/SaveData.json")) {
        res->failure = "data folder '" + dataDir + "' already holds a save (SaveData.json); pass --fresh to replace it";
        return results;
    }
    eng::io::SetDataDir(dataDir);
    const bool buys = options.player.variants != VariantPick::First;
    WriteSave(dataDir, options.level, buys ? kVariantCoins : 0);
    const std::string previousAssets = eng::io::AssetDir();
    std::string overlay, packOverlay;
    platform::Stand().packs.packsRoot = options.packsRoot;
    if (!options.templatePath.empty()) {
        // Levels above 20 load from the level pack, so that is where the template goes.
        if (options.level > kLastResourceLevel)
            packOverlay = OverlayPack(options.templatePath, options.level, options.packsRoot);
        else
            overlay = OverlayAssets(options.templatePath, options.level);
        if (overlay.empty() && packOverlay.empty()) {
            res->failure = "template " + options.templatePath + " cannot be used";
            return results;
        }
        if (!overlay.empty()) eng::io::SetAssetDir(overlay);
        if (!packOverlay.empty()) platform::Stand().packs.packsRoot = packOverlay;
    }

    RegisterAllTypes();
    InstallShellHooks();  // the game's own on every play: a bare-scene test before may have set others
    UseGamePrefabs();
    eng::Random::Global().Seed(options.seed);

    auto engine = std::make_unique<eng::Engine>();
    ManageSceneAssets(*engine);
    eng::tween::Manager().SetSeed(options.seed);
    std::unique_ptr<eng::RenderDevice> device;
    if (options.window || options.offscreen) {
        eng::GlDeviceOptions gl;
        gl.title = "Shine Shop autoplay";
        if (options.offscreen) {
            gl.offscreen = true;
            gl.vsync = false;
            gl.width = options.width;
            gl.height = options.height;
        }
        std::string error;
        device = eng::GlDevice::Create(gl, &error);
        if (!device) {
            res->failure = (options.window ? "no window: " : "no GL context: ") + error;
            return results;
        }
    } else {
        device = std::make_unique<eng::NullRenderDevice>();
    }
    eng::RenderSystem render(*engine, *device);
    render.SetDrawEachFrame(options.drawEachFrame || !options.offscreen);
    eng::ui::UiSystem::Instance().Install(*engine);
    eng::ui::UiSystem::Instance().AttachTo(render);  // once: Install attaches to the current renderer too
    eng::Input::Install(*engine);
    eng::Input::ClearState();
    eng::tween::Install(*engine);
    platform::InstallPump(*engine);
    eng::NullAudioBackend audio(eng::AudioMixer::Current());
    if (options.onAudio) audio.SetTap(options.onAudio);
    const int audioSystem = eng::AdvanceAudioEachFrame(*engine, audio);

    std::unique_ptr<Player> player;
    int hudIndex = -1;
    Statics::SetBackend([&](const AnalyticsEvent& e) {
        nlohmann::ordered_json j;
        j["type"] = "analytics";
        j["kind"] = e.kind == AnalyticsEvent::Kind::Design ? "design"
                    : e.kind == AnalyticsEvent::Kind::Progression ? "progression" : "ad";
        j["id"] = e.id;
        if (!e.status.empty()) j["status"] = e.status;
        if (e.hasValue) j["value"] = e.value;
        emit(j);
        if (e.kind != AnalyticsEvent::Kind::Design) return;
        res->analytics.push_back(e.id);
        if (e.id.rfind("Playtime_Lvl", 0) == 0) ++res->completeCalls;
        if (player)
            if (int k = player->StepNumberOf(e.id)) {
                res->stepEvents.push_back(e.id);
                record("step", k, 0, e.id);
                player->OnStepEvent(k);
                if (options.onStepEvent) options.onStepEvent(k);
            }
    });

    // What the HUD reports for each pick on its popup, with the balance after it.
    const eng::HandlerKey unlockKey{&results, "autoplay"};
    UI_Manager::OnToolUnlocked.Add(unlockKey, [&](int slot) {
        const int coins = CoinsManager::Instance ? CoinsManager::Instance->currentCoins : -1;
        UI_Manager* ui = UI_Manager::instance.Get();
        const int kind = ui ? ui->selectedTool : -1;
        emit({{"type", "variant"}, {"slot", slot}, {"kind", kind}, {"coins", coins},
              {"step", player ? player->currentStep() : 0}});
        record("variant", player ? player->currentStep() : 0, slot, std::to_string(coins));
    });

    engine->SetSceneSource([](int index, std::string& name) -> std::optional<nlohmann::ordered_json> {
        if (index < 0 || index > 2) return std::nullopt;
        name = kScenes[index];
        return ReadJson(eng::io::AssetDir() + "/scenes/" + name + ".json");
    });
    // The save normally comes with the splash scene and stays; played directly, the game scene gets one here,
    // loaded before the scene's first frame asks which slot to play.
    if (!SaveSystem::Instance) {
        SaveSystem* save = SaveFromSplash();
        if (!save) save = engine->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        engine->KeepAcrossScenes(&save->object());
        save->LoadOrCreate();
    }
    // The level pack is opened at launch by the splash scene's loader; played directly, the game scene gets
    // one here, so levels above 20 load from the pack as in the game (only for them: an offline script would
    // otherwise log the pack's failure in every level).
    bool packLevels = false;
    for (int slot = options.level; slot <= lastLevel; ++slot)
        packLevels = packLevels || GameManager::TemplateForSlot(slot) > kLastResourceLevel;
    if (!PAD_Loader::Instance && packLevels)
        engine->CreateObject("PAD_Loader")->AddComponent<PAD_Loader>()->packsToPreload = {kLevelPack};
    engine->LoadSceneNow(kGameScene);

    const float dt = 1.0f / options.fps;
    const int maxFrames =
        options.maxFrames > 0 ? options.maxFrames : static_cast<int>(options.player.levelTimeout * options.fps);
    // Per played slot: reset when the completion panel's Next brings the following one.
    int wantTemplate = 0;
    int afterComplete = -1;
    int errorPanelFrames = 0;
    size_t errorsBefore = 0;
    double cpuAtStart = 0, gameAtStart = 0;
    std::set<std::string> offscreen;  // tools now on while off screen (reported once per stretch)
    const GameManager* finishedGame = nullptr;  // the game scene of the slot just done, until Next replaces it
    int nextWait = 0;
    int playFrames = 0;  // frames since the slot's level came
    auto beginSlot = [&](int slot) {
        res->slot = slot;
        res->templateNumber = wantTemplate = GameManager::TemplateForSlot(slot);
        afterComplete = -1;
        errorPanelFrames = 0;
        errorsBefore = capture.Errors().size();
        cpuAtStart = CpuSeconds();
        gameAtStart = eng::Time::unscaledTime();
        offscreen.clear();
        hudIndex = -1;
        playFrames = 0;
    };
    // Ends the slot's record; false when the range stops here.
    auto endSlot = [&]() {
        if (options.maxFrames > 0 && res->failure.empty() && !res->completed) {
            res->failure = "stopped after " + std::to_string(options.maxFrames) + " frames";
        } else if (!res->completed && res->failure.empty()) {
            res->failure = "the level did not complete in time";
            res->stuckStep = player ? player->currentStep() : 0;
        }
        if (player) {
            for (const auto& p : player->variantPresses()) res->variantPresses.push_back(p.slot);
            res->popups = player->popupsSeen();
            if (res->failure.empty()) res->failure = CheckVariantPicks(options.player, *res);
        }
        // The level's last writes land, and what they gave is the slot's, before the folder can go.
        eng::io::Writer().Flush();
        if (SaveSystem* save = SaveSystem::Instance.Get()) save->OnFrame();
        (void)eng::io::Prefs().Save();
        const auto& errors = capture.Errors();
        res->errors.assign(errors.begin() + static_cast<std::ptrdiff_t>(std::min(errorsBefore, errors.size())),
                           errors.end());
        res->cpuSeconds = CpuSeconds() - cpuAtStart;
        res->gameSeconds = eng::Time::unscaledTime() - gameAtStart;
        player.reset();
        if (jsonOut) jsonOut(Line(ResultLine(*res)));
        return res->ok() && res->slot < lastLevel;
    };
    beginSlot(options.level);
    cpuAtStart = gameAtStart = 0;  // the first slot's figures include the start-up, as a player waits for it
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool running = true;
    for (int frame = 0; running; ++frame) {
        if (frame >= maxFrames) {
            if (finishedGame) {  // the range never got to its next slot
                const int slot = res->slot + 1;
                results.emplace_back();
                res = &results.back();
                beginSlot(slot);
                res->failure = "the completion panel's Next did not bring slot " + std::to_string(slot);
            }
            break;
        }
        if (options.window) {
            SDL_Event e;
            bool quit = false;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) quit = true;
            if (quit) {
                res->failure = "window closed";
                break;
            }
        }
        GameManager* gm = GameManager::instance.Get();
        if (finishedGame) {
            // Between slots: press Next once the panel is in place, then wait for the next game scene.
            if (gm && gm != finishedGame) {
                finishedGame = nullptr;
                const int slot = res->slot + 1;
                results.emplace_back();
                res = &results.back();
                beginSlot(slot);
                frame = 0;
            } else if (nextWait >= 0 && ++nextWait > static_cast<int>(options.fps / 2)) {
                if (PressNext()) nextWait = -1;
            }
        }
        if (!finishedGame && res->levelClass.empty() && gm && gm->currentLevel) {
            LevelData* lvl = gm->currentLevel.Get();
            res->levelClass = lvl->type() ? lvl->type()->name : "LevelData";
            res->playedSlot = gm->currentLevelNo;
            if (gm->currentLevelNo != res->slot) {
                res->failure = "asked for slot " + std::to_string(res->slot) + ", the game played slot " +
                               std::to_string(gm->currentLevelNo);
                break;
            }
        }
        // A slot whose template did not load shows the level-error panel and never gets a level (a pack level
        // shows it while it downloads, so a moment is allowed).
        if (!finishedGame && res->levelClass.empty() && gm) {
            eng::Object* panel = gm->levelErrorPanel.Get();
            errorPanelFrames = panel && panel->activeInHierarchy() ? errorPanelFrames + 1 : 0;
            if (errorPanelFrames > static_cast<int>(2 * options.fps) || frame > static_cast<int>(20 * options.fps)) {
                res->failure = "slot " + std::to_string(res->slot) + ": level template " +
                               std::to_string(wantTemplate) + " could not be loaded";
                break;
            }
        }
        if (!finishedGame && options.play && !player && gm && gm->currentLevel) {
            LevelData* lvl = gm->currentLevel.Get();
            const Solution* s = options.solution ? &*options.solution : FindSolution(res->levelClass);
            if (!s) {
                res->failure = "no solution for " + res->levelClass;
                break;
            }
            player = std::make_unique<Player>(lvl->object(), lvl->levelName, *s, options.player);
            emit({{"type", "level"}, {"class", res->levelClass}, {"name", lvl->levelName}, {"slot", res->playedSlot},
                  {"template", wantTemplate}});
            record("level", 0, res->playedSlot, res->levelClass);
            // A later slot of a range starts with what the earlier ones left. Random picks buy on every popup:
            // each slot gets what a single slot starts with, the coins and no coin variant bought yet, so that
            // every level's purchase is seen.
            if (options.player.variants == VariantPick::Random && res->playedSlot != options.level) {
                if (SaveDataFields* d = SaveSystem::Data())
                    for (ToolsUnlockData& kind : d->toolsData)
                        for (ToolsData& v : kind.allTools)
                            if (v.unlockType == UnlockType::Coins) v.toolStatus = false;
                if (CoinsManager* coins = CoinsManager::Instance.Get(); coins && coins->currentCoins < kVariantCoins)
                    coins->AddCoins(kVariantCoins - coins->currentCoins);
            }
            if (CoinsManager* coins = CoinsManager::Instance.Get()) res->coinsAtStart = coins->currentCoins;
        }
        if (player) {
            player->Tick(dt);
            if (player->failed()) {
                res->failure = player->failure();
                res->stuckStep = player->currentStep();
                break;
            }
        }
        if (options.window) {
            auto now = Clock::now();
            float real = std::chrono::duration<float>(now - last).count();
            last = now;
            engine->Frame(real > 0 ? real : dt);
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt)));
        } else {
            const auto before = Clock::now();
            engine->Step(1, dt);
            // A hitch a player would feel: any frame of play after the level's first.
            if (player && !finishedGame && ++playFrames > 1) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
                if (ms > res->worstFrameMs) {
                    res->worstFrameMs = ms;
                    res->worstFrameStep = player->currentStep();
                }
            }
        }
        if (options.afterFrame) options.afterFrame(frame, *engine);
        if (frame % 15 == 0) res->peakRssKb = std::max(res->peakRssKb, ResidentKb());
        if (finishedGame) continue;
        if (UI_Manager* ui = UI_Manager::instance.Get()) {
            if (hudIndex >= 0 && ui->currentIndex != hudIndex) {
                ++res->hudAdvances;
                emit({{"type", "hud"}, {"index", ui->currentIndex}, {"step", player ? player->currentStep() : 0}});
                record("hud", 0, ui->currentIndex, {});
            }
            hudIndex = ui->currentIndex;
        }
        if (gm && gm->currentLevel) CheckOffscreenInput(*gm->currentLevel, offscreen, *res, emit, record);
        gm = GameManager::instance.Get();
        if (gm && gm->isComplete && afterComplete < 0) {
            res->completed = true;
            emit({{"type", "complete"}});
            record("complete", 0, 0, {});
            afterComplete = static_cast<int>(2 * options.fps);  // a little more play: late errors count too
            // Tools still switched on when the level ended.
            if (LevelData* lvl = gm->currentLevel.Get())
                for (BasicDrag* d : lvl->object().GetComponentsInChildren<BasicDrag>(false))
                    if (d->canDrag && d->isActiveAndEnabled() && d->thisCollider && d->thisCollider->isActiveAndEnabled())
                        res->toolsLeftOn.push_back(d->object().path());
        }
        // A fixed frame count (pictures) runs on past the completion.
        if (afterComplete >= 0 && afterComplete-- == 0 && options.maxFrames <= 0) {
            res->peakRssKb = std::max(res->peakRssKb, ResidentKb());
            if (!endSlot()) {
                running = false;
                break;
            }
            finishedGame = gm;
            nextWait = 0;
        }
    }
    // A slot left by a failure or by time is recorded like one played to its end.
    if (running) endSlot();
    UI_Manager::OnToolUnlocked.Remove(unlockKey);
    engine->RemoveSystem(audioSystem);
    Statics::SetBackend(nullptr);
    // The next session (a test may play several) builds its own.
    eng::AssetCatalog::ReleasePreloaded();
    eng::AssetCatalog::SetPreloading(false);
    eng::Input::ClearState();
    if (!overlay.empty()) {
        eng::io::SetAssetDir(previousAssets);
        std::error_code ec;
        fs::remove_all(overlay, ec);
    }
    platform::Stand().packs.packsRoot.clear();
    if (!packOverlay.empty()) {
        std::error_code ec;
        fs::remove_all(packOverlay, ec);
    }
    if (options.dataDir.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    return results;
}

SessionResult PlayLevel(const SessionOptions& options, const std::function<void(const std::string&)>& jsonOut) {
    SessionOptions one = options;
    one.lastLevel = 0;
    return PlayLevels(one, jsonOut).front();
}

}  // namespace shine::autoplay
