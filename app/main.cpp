// Shine Shop: the game executable. Opens a portrait window, feeds mouse and touch to the engine's input,
// maps minimise/restore and close (and SIGHUP) to the application hooks (which save), and runs the frame loop
// at the target frame rate.
//
//   shineshop [--data-dir DIR] [--quit-after SECONDS]
#include <SDL.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/registration.h"
#include "platform/overlay_view.h"
#include "platform/services.h"
#include "engine/audio/backend.h"
#include "engine/audio/mixer.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/content_cache.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_system.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "platform/main_thread.h"
#include "shell/application_config.h"
#include "shell/level_pack.h"

namespace {

const char* const kScenes[] = {"Splash", "Menu", "Game"};

std::optional<nlohmann::ordered_json> ReadScene(int index, std::string& name) {
    if (index < 0 || index > 2) return std::nullopt;
    name = kScenes[index];
    std::string path = eng::io::AssetDir() + "/scenes/" + name + ".json";
    auto text = eng::io::ReadFile(path);
    if (!text) {
        eng::log::Error("Scene " + path + ": " + text.error());
        return std::nullopt;
    }
    auto doc = eng::io::ParseOrderedJson(text.value());
    if (!doc) {
        eng::log::Error("Scene " + path + " is not valid JSON: " + doc.error());
        return std::nullopt;
    }
    return std::move(doc).value();
}

double DisplayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// SDL turns SIGINT and SIGTERM into a quit; a closed terminal (SIGHUP) quits the same way, so it saves too.
volatile std::sig_atomic_t g_hangUp = 0;
void OnHangUp(int) { g_hangUp = 1; }

void CatchHangUp() {
    struct sigaction sa {};
    sa.sa_handler = OnHangUp;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGHUP, &sa, nullptr);
}

void SaveEverything() {
    auto st = eng::io::Prefs().Save();
    if (!st.ok()) eng::log::Error("Preferences could not be saved: " + st.error());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shine Shop"};
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "Folder for the save file and preferences");
    double quitAfter = -1;
    app.add_option("--quit-after", quitAfter, "Close the window after this many seconds (quit tests)");
    CLI11_PARSE(app, argc, argv);
    if (!dataDir.empty()) eng::io::SetDataDir(dataDir);
    // One copy per data folder: a second one would write its stale progress over the first's when it quits.
    auto folderLock = eng::io::FolderLock::Acquire(eng::io::DataDir());
    if (!folderLock) {
        const std::string message = "Shine Shop is already running on this data folder (" + folderLock.error() + ")";
        eng::log::Error(message);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Shine Shop", "Shine Shop is already running.", nullptr);
        return 1;
    }

    // One finger: touches do not also arrive as mouse events, and the mouse is not turned into touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // Built sprites and sounds are kept in the data folder, so a level's art is drawn once, not at every start.
    // Entries of older versions are let go once the cache outgrows its cap.
    if (!std::getenv("SHINE_CACHE")) eng::io::SetCacheRoot(eng::io::DataDir() + "/cache");
    if (const auto root = eng::io::CacheRoot(); !root.empty())
        if (const uint64_t gone = eng::io::PruneCache(root, eng::io::kCacheBytes))
            eng::log::Info("Cache: " + std::to_string((gone + (1 << 19)) >> 20) +
                           " MB of sprites and sounds not used lately removed");

    shine::RegisterAllTypes();
    shine::UseGamePrefabs();

    eng::Engine engine;
    shine::ManageSceneAssets(engine);
    eng::GlDeviceOptions options;
    options.width = 540;
    options.height = 960;
    options.resizable = true;
    options.vsync = shine::ApplicationConfig::vSync;
    std::string error;
    auto device = eng::GlDevice::Create(options, &error);
    if (!device) {
        eng::log::Error("No window: " + error);
        return 1;
    }
    SDL_Window* window = device->Window();
    eng::Screen::SetWindowSize(device->Width(), device->Height());
    shine::ApplicationConfig::displayRefreshRate = [window] { return DisplayRefreshRate(window); };

    eng::RenderSystem render(engine, *device);
    // The UI attaches itself to the render system as its overlay and sees the pointer before colliders do.
    eng::ui::UiSystem::Instance().Install(engine);
    eng::Input::Install(engine);
    eng::tween::Install(engine);
    platform::InstallPump(engine);
    platform::InstallOverlayView();

    eng::SdlAudioBackend audio(eng::AudioMixer::Current());
    if (!audio.Open()) eng::log::Warning("No audio device: the game runs silent");

    CatchHangUp();
    engine.SetSceneSource([](int index, std::string& name) { return ReadScene(index, name); });
    engine.LoadSceneNow(0);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto started = last;
    bool running = true;
    bool minimised = false;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    running = false;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    eng::Screen::SetWindowSize(e.window.data1, e.window.data2);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
                    minimised = true;
                    eng::ui::EventSystem::Instance().Cancel();
                    engine.SendAppPause(true);
                    platform::Stand().fallback.NotifyAppState(platform::AppState::Background);
                    SaveEverything();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised) {
                    minimised = false;
                    engine.SendAppPause(false);
                    platform::Stand().fallback.NotifyAppState(platform::AppState::Foreground);
                    SaveEverything();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    engine.SendAppFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    engine.SendAppFocus(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    auto pos = eng::Screen::WindowToVirtual({float(e.button.x), float(e.button.y)});
                    eng::Input::Queue({e.type == SDL_MOUSEBUTTONDOWN ? eng::Input::EventKind::Down
                                                                     : eng::Input::EventKind::Up,
                                       pos, 0, false});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    auto pos = eng::Screen::WindowToVirtual({float(e.motion.x), float(e.motion.y)});
                    eng::Input::Queue({eng::Input::EventKind::Move, pos, 0, false});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Touch coordinates are 0..1 of the window.
                auto pos = eng::Screen::WindowToVirtual({e.tfinger.x * eng::Screen::windowWidth(),
                                                         e.tfinger.y * eng::Screen::windowHeight()});
                auto kind = e.type == SDL_FINGERDOWN ? eng::Input::EventKind::Down
                            : e.type == SDL_FINGERUP ? eng::Input::EventKind::Up
                                                     : eng::Input::EventKind::Move;
                eng::Input::Queue({kind, pos, static_cast<int>(e.tfinger.fingerId), true});
                break;
            }
            default: break;
            }
        }
        if (g_hangUp) running = false;
        if (quitAfter >= 0 && std::chrono::duration<double>(Clock::now() - started).count() >= quitAfter) {
            // What the window manager sends when the window is closed.
            SDL_Event close{};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            close.window.windowID = SDL_GetWindowID(window);
            SDL_PushEvent(&close);
            quitAfter = -1;
        }
        if (!running) break;

        auto now = Clock::now();
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Frame(delta);
        if (engine.quitRequested()) break;

        // Pace to the target frame rate (frames do not wait for vertical sync).
        int fps = eng::Time::targetFrameRate() > 0 ? eng::Time::targetFrameRate() : 60;
        auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (minimised) frameEnd = now + std::chrono::milliseconds(100);
        std::this_thread::sleep_until(frameEnd);
    }

    engine.SendAppQuit();
    SaveEverything();
    audio.Close();
    return 0;
}
