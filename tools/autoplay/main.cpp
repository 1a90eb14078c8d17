// build/autoplay --level N [--template PATH] [--packs DIR] [--variants first|random|N] [--data-dir DIR [--fresh]]
//                [--seed S] [--window] [--mix]
// Plays a level of the real game scene with the scripted player. Prints one JSON line per analytics event and
// per HUD advance, then a timing line (game time, CPU time), with --mix a line of the play-through's sound
// (RMS and peak of the whole mix, the loudest second, clipped samples), and a result line. Exit 0 only when the slot asked
// for is the one the game loaded and GameManager::Complete has run (once) with no error logged; otherwise 1,
// naming what went wrong.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/audio/limiter.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tools/autoplay/session.h"

int main(int argc, char** argv) {
    CLI::App app{"Plays a level with the scripted player"};
    shine::autoplay::SessionOptions o;
    app.add_option("--level", o.level, "level slot to play (1-based)")->required()->check(CLI::Range(1, 1000));
    app.add_option("--template", o.templatePath, "level template to play in that slot (above 20: as its pack entry)")
        ->check(CLI::ExistingFile);
    app.add_option("--packs", o.packsRoot, "folder the asset packs are delivered from (default: assets/packs)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", o.dataDir,
                   "folder for the save file and preferences (default: a temporary one); refused while another copy "
                   "uses it");
    app.add_flag("--fresh", o.fresh, "with --data-dir: replace a save already in that folder");
    app.add_option("--seed", o.seed, "seed of the game's random numbers");
    app.add_flag("--window", o.window, "play in a window at real speed");
    std::string variants = "first";
    app.add_option("--variants", variants,
                   "slot pressed on each tool-variant popup: first, random (buys the coin slot and takes the ad "
                   "slot on the first popup, then random slots) or 0-2")
        ->check([](const std::string& v) {
            return v == "first" || v == "random" || v == "0" || v == "1" || v == "2" ? "" : "first, random or 0-2";
        });
    bool mix = false;
    app.add_flag("--mix", mix, "measure the sound of the play-through (RMS and peak in dBFS, clipped samples)");
    CLI11_PARSE(app, argc, argv);
    eng::AudioMeter whole, second, loudest;
    int64_t secondFrames = 0;
    if (mix)
        o.onAudio = [&](const float* samples, int frames) {
            whole.Add(samples, frames * 2);
            second.Add(samples, frames * 2);
            if ((secondFrames += frames) < 48000) return;
            if (second.Rms() > loudest.Rms()) loudest = second;
            second.Reset();
            secondFrames = 0;
        };
    if (variants == "random") o.player.variants = shine::autoplay::VariantPick::Random;
    else if (variants != "first") {
        o.player.variants = shine::autoplay::VariantPick::Slot;
        o.player.variantSlot = std::stoi(variants);
    }
    o.player.seed = o.seed;

    eng::log::SetStderrEnabled(false);
    auto r = shine::autoplay::PlayLevel(o, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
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
    // How fast the level plays: game time against the process's CPU time (loading included).
    const double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    const double game = eng::Time::unscaledTime();
    nlohmann::ordered_json t;
    t["type"] = "timing";
    t["gameSeconds"] = std::round(game * 100) / 100;
    t["cpuSeconds"] = std::round(cpu * 1000) / 1000;
    t["realTimeFactor"] = cpu > 0 ? std::round(game / cpu * 10) / 10 : 0.0;
    std::printf("%s\n", t.dump().c_str());
    if (mix) {
        auto db = [](double v) { return std::round(v * 10) / 10; };
        nlohmann::ordered_json m;
        m["type"] = "mix";
        m["seconds"] = std::round(static_cast<double>(whole.Samples()) / 2 / 48000 * 10) / 10;
        m["rmsDb"] = db(whole.RmsDb());
        m["peak"] = std::round(whole.Peak() * 1000) / 1000;
        m["peakDb"] = db(whole.PeakDb());
        m["loudestSecondRmsDb"] = db(loudest.RmsDb());
        m["clipped"] = whole.Clipped();
        m["clippedShare"] = whole.Samples() ? std::round(1e4 * whole.Clipped() / whole.Samples()) / 1e4 : 0.0;
        std::printf("%s\n", m.dump().c_str());
    }
    std::printf("%s\n", j.dump().c_str());
    if (!r.ok()) {
        std::fprintf(stderr, "autoplay: %s%s\n", r.failure.empty() ? "errors were logged" : r.failure.c_str(),
                     r.stuckStep ? (" (stuck on step " + std::to_string(r.stuckStep) + ")").c_str() : "");
        return 1;
    }
    return 0;
}
