// build/autoplay --level N|A-B [--template PATH] [--packs DIR] [--variants first|random|N] [--data-dir DIR [--fresh]]
//                [--seed S] [--window] [--mix]
// Plays a level of the real game scene with the scripted player. Prints one JSON line per analytics event and
// per HUD advance, and a result line per slot (with its game time, CPU time, real-time factor and peak
// resident memory); with --mix a line of the play-through's sound (RMS and peak of the whole mix, the loudest
// second, clipped samples). A range A-B plays A and then each next slot in one process, reached by the
// completion panel's Next, and ends with a "range" line. Exit 0 only when every slot asked for is the one the
// game loaded and GameManager::Complete has run (once) with no error logged; otherwise 1, naming what went wrong.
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
    std::string levels;
    app.add_option("--level", levels, "level slot to play (1-based), or a range A-B played one after another")
        ->required()
        ->check([&o](const std::string& v) -> std::string {
            int a = 0, b = 0;
            char dash = 0, extra = 0;
            const int n = std::sscanf(v.c_str(), "%d%c%d%c", &a, &dash, &b, &extra);
            if (n == 1) b = a;
            else if (n != 3 || dash != '-') return "a slot N or a range A-B";
            if (a < 1 || b < a || b > 1000) return "slots from 1 to 1000, A no larger than B";
            o.level = a;
            o.lastLevel = b;
            return "";
        });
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
    const auto runs = shine::autoplay::PlayLevels(o, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (o.lastLevel > o.level) {
        nlohmann::ordered_json range;
        range["type"] = "range";
        range["from"] = o.level;
        range["to"] = o.lastLevel;
        range["played"] = runs.size();
        double largest = 0;
        for (const auto& r : runs) largest = std::max(largest, static_cast<double>(r.peakRssKb) / 1024);
        range["largestPeakRssMB"] = std::round(largest * 10) / 10;
        range["lastPeakRssMB"] = std::round(static_cast<double>(runs.back().peakRssKb) / 1024 * 10) / 10;
        std::printf("%s\n", range.dump().c_str());
    }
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
    for (const auto& r : runs)
        if (!r.ok()) {
            std::fprintf(stderr, "autoplay: slot %d: %s%s\n", r.slot,
                         r.failure.empty() ? "errors were logged" : r.failure.c_str(),
                         r.stuckStep ? (" (stuck on step " + std::to_string(r.stuckStep) + ")").c_str() : "");
            return 1;
        }
    if (static_cast<int>(runs.size()) < o.lastLevel - o.level + 1) return 1;
    return 0;
}
