#pragma once
// A level's contact sheet: the level played by the scripted player through an offscreen GL context, pictured
// as it opens (the camera settled), after each step the game reports, and once the level is complete; the
// pictures side by side in one strip.
#include <functional>
#include <string>
#include <vector>

#include "engine/art/image.h"
#include "tools/autoplay/session.h"

namespace shine::sheet {

struct Picture {
    std::string label;  // "start", "step 3", "end"
    eng::Image image;
};

struct CaptureOptions {
    int level = 1;
    std::string templatePath;  // empty: the slot's shipped template
    std::string packsRoot;     // where the asset packs come from (empty: assets/packs)
    int width = 540, height = 960;
    float afterStep = 0.9f;    // seconds after a step's event (the framing settles); cut short by the next event
    float afterEnd = 1.0f;     // seconds after the completion: the clean object under the celebration
    uint64_t seed = 1;
    // Called as each picture is taken, with the engine in that frame's state (tests measure the scene).
    std::function<void(const Picture& picture, eng::Engine& engine)> atPicture;
};

struct Capture {
    std::vector<Picture> pictures;
    autoplay::SessionResult result;
    // Empty when the level completed cleanly and every picture was taken; else what went wrong.
    std::string failure;
};

Capture CaptureLevel(const CaptureOptions& options);

// The pictures left to right, `gap` px of dark grey between them. All pictures must share one size.
eng::Image Strip(const std::vector<Picture>& pictures, int gap = 6);

// A level template and the sheet it gets: assets/Levels/Level7.json -> slot 7, "level07.png";
// Level7_Classic.json -> slot 7, "level07_classic.png".
struct SheetJob {
    int slot = 0;
    std::string templatePath;
    std::string sheetName;
};
// Every template of a levels folder, by slot and then name; files of other names are left out.
std::vector<SheetJob> FindTemplates(const std::string& levelsDir);
// Every level entry of the level pack under `packsRoot` (empty: assets/packs), by slot; each plays its slot
// from the pack, as the game does (no template file). `error` is set when the pack does not open.
std::vector<SheetJob> FindPackTemplates(const std::string& packsRoot, std::string& error);
// The job of one template file name (no folder); slot 0 when the name is no level template's.
SheetJob JobFor(const std::string& fileName);

}  // namespace shine::sheet
