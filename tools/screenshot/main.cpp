// build/screenshot --scene N --out FILE.png [--frames K] [--size WxH] [--data-dir DIR]
// build/screenshot --level N --time T [--autoplay] [--template FILE] [--packs DIR] --out FILE.png [--size WxH]
//                  [--data-dir DIR [--fresh]]
// Loads a scene through SDL's offscreen GL driver, advances K frames and writes the last one as a PNG. With
// --level it plays the game scene on that level slot for T seconds of game time (the scripted player at the
// controls with --autoplay, else nobody touches the screen) and writes the frame at T.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/art/image.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "tools/screenshot/scene_files.h"
#ifdef SHINE_HAS_REGISTRATION
#include "app/registration.h"
#include <optional>

#include "engine/core/template.h"
#include "engine/io/file.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/ui_system.h"
#include "shell/level_pack.h"
#endif
#ifdef SHINE_HAS_AUTOPLAY
#include "engine/core/log.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"
#include "tools/autoplay/session.h"
#endif

namespace {

#ifdef SHINE_HAS_AUTOPLAY
// The level slot played for `seconds` of game time; the frame at that time is captured.
int ShootLevel(int level, float seconds, bool autoplay, const std::string& templatePath, const std::string& packsRoot,
               const std::string& dataDir, bool fresh, const eng::ScreenshotOptions& size, const std::string& out) {
    eng::log::SetStderrEnabled(false);
    shine::autoplay::SessionOptions o;
    o.level = level;
    o.templatePath = templatePath;
    o.packsRoot = packsRoot;
    o.dataDir = dataDir;
    o.fresh = fresh;
    o.offscreen = true;
    o.drawEachFrame = false;  // only the last frame is pictured
    o.width = size.width;
    o.height = size.height;
    o.play = autoplay;
    o.quiet = true;
    const int frames = std::max(1, static_cast<int>(seconds * o.fps + 0.5f));
    o.maxFrames = frames;
    eng::Image image;
    bool shot = false;
    std::string notLoaded, levelClass;
    o.afterFrame = [&](int frame, eng::Engine&) {
        if (frame + 1 != frames) return;
        // A picture of the error panel or of another slot is not a picture of the level asked for.
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!gm || !gm->currentLevel) {
            notLoaded = "no level loaded";
            return;
        }
        if (gm->currentLevelNo != level) {
            notLoaded = "the game loaded slot " + std::to_string(gm->currentLevelNo);
            return;
        }
        const eng::TypeInfo* type = gm->currentLevel->type();
        levelClass = type ? type->name : "LevelData";
        if (eng::RenderSystem* rs = eng::RenderSystem::Current()) shot = rs->RenderToImage(image);
    };
    auto r = shine::autoplay::PlayLevel(o);
    if (!notLoaded.empty()) r.failure = notLoaded;
    if (!shot) {
        std::fprintf(stderr, "screenshot: level %d not captured at %.2f s%s%s\n", level, seconds,
                     r.failure.empty() ? "" : ": ", r.failure.c_str());
        return 1;
    }
    if (std::string e = eng::WritePng(image, out); !e.empty()) {
        std::fprintf(stderr, "screenshot: %s\n", e.c_str());
        return 1;
    }
    std::printf("level %d (%s): %dx%d at %.2f s -> %s\n", level, levelClass.c_str(), image.width(), image.height(),
                seconds, out.c_str());
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders a scene offscreen and writes it as a PNG"};
    std::string scene, out, size = "540x960";
    int frames = 1;
    int level = 0;
    float seconds = 0;
    bool autoplay = false;
    std::string templatePath;
    auto* sceneOpt = app.add_option("--scene", scene, "build index or scene file");
    auto* levelOpt = app.add_option("--level", level, "level slot to play in the game scene")->check(CLI::Range(1, 1000));
    levelOpt->excludes(sceneOpt);
    app.add_option("--time", seconds, "seconds of game time before the capture (with --level)")
        ->check(CLI::Range(0.0f, 3600.0f))
        ->needs(levelOpt);
    app.add_flag("--autoplay", autoplay, "let the scripted player play (with --level)")->needs(levelOpt);
    app.add_option("--template", templatePath, "level template to play in that slot (with --level)")
        ->check(CLI::ExistingFile)
        ->needs(levelOpt);
    std::string packsRoot;
    app.add_option("--packs", packsRoot, "folder the asset packs are delivered from (with --level)")
        ->check(CLI::ExistingDirectory)
        ->needs(levelOpt);
    app.add_option("--out", out, "PNG file to write")->required();
    app.add_option("--frames", frames, "frames to advance first")->check(CLI::Range(1, 100000));
    app.add_option("--size", size, "WIDTHxHEIGHT of the picture");
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "folder for the save file and preferences of game scenes");
    bool fresh = false;
    app.add_flag("--fresh", fresh, "with --level and --data-dir: replace a save already in that folder");
    CLI11_PARSE(app, argc, argv);

    eng::ScreenshotOptions options;
    options.frames = frames;
    if (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
        options.height <= 0 || options.width > 8192 || options.height > 8192) {
        std::fprintf(stderr, "screenshot: --size wants WIDTHxHEIGHT, got \"%s\"\n", size.c_str());
        return 2;
    }
    if (level > 0) {
#ifdef SHINE_HAS_AUTOPLAY
        return ShootLevel(level, seconds, autoplay, templatePath, packsRoot, dataDir, fresh, options, out);
#else
        std::fprintf(stderr, "screenshot: --level needs the game's registration and the scripted player\n");
        return 2;
#endif
    }
    if (scene.empty()) {
        std::fprintf(stderr, "screenshot: --scene or --level is required\n");
        return 2;
    }
#ifdef SHINE_HAS_REGISTRATION
    shine::RegisterAllTypes();
#else
    eng::RegisterCoreTypes();
    eng::RegisterRenderTypes();
#endif
    std::string name, error;
    auto doc = shine::screenshot::LoadScene(scene, SHINE_ASSET_DIR, name, error);
    if (!doc) {
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        return 1;
    }
    eng::Engine engine;
    engine.SetSceneSource([&](int, std::string& n) -> std::optional<nlohmann::ordered_json> {
        n = name;
        return doc;
    });
#ifdef SHINE_HAS_REGISTRATION
    // Game scenes: prefab instances, tweens and the interface drawn over the world, as in the game.
    if (!dataDir.empty()) eng::io::SetDataDir(dataDir);
    // The scenes' save system writes there: never alongside a running game on the same folder.
    std::optional<eng::io::FolderLock> folderLock;
    if (!dataDir.empty()) {
        auto lock = eng::io::FolderLock::Acquire(dataDir);
        if (!lock) {
            std::fprintf(stderr, "screenshot: %s\n", lock.error().c_str());
            return 1;
        }
        folderLock.emplace(std::move(lock).value());
    }
    shine::UseGamePrefabs();
    eng::tween::Install(engine);
    eng::ui::UiSystem::Instance().Install(engine);
    engine.AddSystem(eng::FramePhase::Render, [] {
        if (eng::RenderSystem* rs = eng::RenderSystem::Current()) eng::ui::UiSystem::Instance().AttachTo(*rs);
    });
#endif
    engine.LoadSceneNow(0);
    eng::Image image;
    if (!eng::CaptureFrames(engine, options, image, &error)) {
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        return 1;
    }
    if (std::string e = eng::WritePng(image, out); !e.empty()) {
        std::fprintf(stderr, "screenshot: %s\n", e.c_str());
        return 1;
    }
    std::printf("%s: %dx%d after %d frames -> %s\n", name.c_str(), image.width(), image.height(), frames, out.c_str());
    return 0;
}
