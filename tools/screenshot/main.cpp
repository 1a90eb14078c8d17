// build/screenshot --scene N --out FILE.png [--frames K] [--size WxH] [--data-dir DIR]
// Loads a scene through SDL's offscreen GL driver, advances K frames and writes the last one as a PNG.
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
#include "engine/core/template.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/ui_system.h"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Renders a scene offscreen and writes it as a PNG"};
    std::string scene, out, size = "540x960";
    int frames = 1;
    app.add_option("--scene", scene, "build index or scene file")->required();
    app.add_option("--out", out, "PNG file to write")->required();
    app.add_option("--frames", frames, "frames to advance first")->check(CLI::Range(1, 100000));
    app.add_option("--size", size, "WIDTHxHEIGHT of the picture");
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "folder for the save file and preferences of game scenes");
    CLI11_PARSE(app, argc, argv);

    eng::ScreenshotOptions options;
    options.frames = frames;
    if (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
        options.height <= 0 || options.width > 8192 || options.height > 8192) {
        std::fprintf(stderr, "screenshot: --size wants WIDTHxHEIGHT, got \"%s\"\n", size.c_str());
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
    eng::TemplateLoader::SetPrefabSource([](const std::string& path) -> std::optional<nlohmann::ordered_json> {
        auto d = eng::io::Resources().Load(path);
        if (!d) return std::nullopt;
        return nlohmann::ordered_json(*d.value());
    });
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
