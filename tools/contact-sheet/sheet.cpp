/*
 * Plays one level through autoplay::PlayLevel while gathering pictures of it, and works out which
 * levels there are to play. CaptureLevel hooks two callbacks into the session: one queues a
 * picture when a step is reported, the other runs after a frame and takes the pictures that are
 * due, so both share the queue and the current frame number. Strip joins the pictures into one
 * image. FindTemplates and FindPackTemplates both rely on JobFor to turn a file name into a slot
 * and a sheet name.
 */
#include "tools/contact-sheet/sheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/io/pack.h"
#include "shell/game_manager.h"
#include "shell/level_pack.h"
#include "shell/ui/ui_manager.h"

namespace fs = std::filesystem;

namespace shine::sheet {

namespace {

// A picture asked for but not yet taken; it is due at the end of the first frame numbered dueFrame
// or later.
struct Pending {
    std::string label;
    int dueFrame = 0;
};

// The start picture shows the level as it opens: once the camera has kept still for kStartStill seconds (and
// no earlier than kStartEarliest), at the latest at the first step's event.
constexpr float kStartEarliest = 1.0f, kStartStill = 0.5f;

// A picture due while the level's fade covers the screen would be a blank: it waits for the fade to lift
// (showing what the fade brought in), at most kFadeHold seconds.
constexpr float kFadeHold = 4.0f, kCoveredAlpha = 0.1f;

// With no UI manager or no fade image the screen counts as uncovered, so pictures are then never
// held back.
bool ScreenCovered() {
    const UI_Manager* ui = UI_Manager::instance.Get();
    const eng::ui::Image* fade = ui ? ui->Fade_Img.Get() : nullptr;
    return fade && fade->isActiveAndEnabled() && fade->color.a >= kCoveredAlpha;
}

}  // namespace

Capture CaptureLevel(const CaptureOptions& options) {
    Capture c;
    autoplay::SessionOptions o;
    o.level = options.level;
    o.templatePath = options.templatePath;
    o.packsRoot = options.packsRoot;
    o.offscreen = true;
    o.drawEachFrame = false;  // only the pictures are looked at
    o.width = options.width;
    o.height = options.height;
    o.quiet = true;
    o.seed = options.seed;

    // Pictures leave this queue from the front. The callbacks below hold it and the other locals
    // by reference, so they must not be called once this function has returned.
    std::vector<Pending> pending;
    bool started = false;
    eng::Vec3 lastCam{};
    // Differs from any real camera size, so the first frame with a camera counts as a movement.
    float lastSize = -1;
    int stillSince = 0;
    bool ended = false;
    int frameNow = 0;
    std::string shotFailure;
    // At 60 frames a second, 0.9 s gives 54 frames after frameNow; a negative delay counts as
    // none.
    auto due = [&](float seconds) { return frameNow + std::max(0, static_cast<int>(std::lround(seconds * o.fps))); };
    // A new event makes every earlier picture due at the end of this frame: each shows its own step's state.
    auto dueNow = [&] {
        // Taking the minimum keeps a due frame that has already passed, so a picture held back by
        // the fade does not start its wait again.
        for (Pending& p : pending) p.dueFrame = std::min(p.dueFrame, frameNow);
    };
    auto start = [&] {
        started = true;
        // Goes to the front so that the strip opens with it, whatever is already waiting.
        pending.insert(pending.begin(), {"start", frameNow});
    };
    o.onStepEvent = [&](int step) {
        // A step can come before the camera has settled; the start picture then becomes due at
        // once.
        if (!started) start();
        dueNow();
        pending.push_back({"step " + std::to_string(step), due(options.afterStep)});
    };
    o.afterFrame = [&](int frame, eng::Engine& engine) {
        frameNow = frame;
        if (eng::Camera* cam = eng::Camera::main()) {
            const eng::Vec3 p = cam->transform().position();
            if (p != lastCam || cam->orthographicSize != lastSize) stillSince = frame;
            lastCam = p;
            lastSize = cam->orthographicSize;
        }
        // Frames count from 0, so frame + 1 is the number played. At 60 frames a second the
        // earliest start is frame 59, and only if the camera last changed at frame 29 or before.
        if (!started && frame + 1 >= static_cast<int>(kStartEarliest * o.fps) &&
            frame - stillSince >= static_cast<int>(kStartStill * o.fps))
            start();
        GameManager* gm = GameManager::instance.Get();
        // isComplete can stay true over many frames; the flag lets the end picture be queued once.
        if (!ended && gm && gm->isComplete) {
            ended = true;
            dueNow();
            pending.push_back({"end", due(options.afterEnd)});
        }
        // The hold is measured from the front picture's due frame and blocks the whole queue,
        // which keeps the pictures in order. Once it runs out, the loop below takes them even
        // under the fade.
        if (ScreenCovered() && !pending.empty() && pending.front().dueFrame <= frame &&
            frame - pending.front().dueFrame < static_cast<int>(kFadeHold * o.fps))
            return;
        while (!pending.empty() && pending.front().dueFrame <= frame) {
            Picture p{pending.front().label, {}};
            // Removed before rendering, so a picture that fails is dropped and the loop still
            // moves on; only the first failure is remembered.
            pending.erase(pending.begin());
            eng::RenderSystem* rs = eng::RenderSystem::Current();
            if (!rs || !rs->RenderToImage(p.image) || p.image.empty()) {
                if (shotFailure.empty()) shotFailure = "no picture for " + p.label;
                continue;
            }
            if (options.atPicture) options.atPicture(p, engine);
            c.pictures.push_back(std::move(p));
        }
    };
    c.result = autoplay::PlayLevel(o);
    // Pictures still waiting when play stopped are taken from nothing: name them.
    for (const Pending& p : pending)
        if (shotFailure.empty()) shotFailure = "play stopped before the picture " + p.label;
    // The first cause that applies is reported: a failed session outranks logged errors, and a
    // missing picture is named only when the play itself was fine.
    if (!c.result.failure.empty()) {
        c.failure = c.result.failure;
        if (c.result.stuckStep) c.failure += " (stuck on step " + std::to_string(c.result.stuckStep) + ")";
    } else if (!c.result.errors.empty()) {
        c.failure = "errors were logged: " + c.result.errors.front();
    } else if (!c.result.ok()) {
        c.failure = "completion ran " + std::to_string(c.result.completeCalls) + " times";
    } else if (!shotFailure.empty()) {
        c.failure = shotFailure;
    }
    return c;
}

eng::Image Strip(const std::vector<Picture>& pictures, int gap) {
    if (pictures.empty()) return {};
    const int w = pictures.front().image.width(), h = pictures.front().image.height();
    const int n = static_cast<int>(pictures.size());
    // Gaps lie only between pictures: three of 540 px with a gap of 6 make 1632 px, the last
    // starting at x = 1092.
    eng::Image out(n * w + (n - 1) * gap, h, {59, 68, 81, 255});
    for (int i = 0; i < n; ++i) {
        const eng::Image& img = pictures[static_cast<size_t>(i)].image;
        const int x0 = i * (w + gap);
        for (int y = 0; y < std::min(h, img.height()); ++y)
            for (int x = 0; x < std::min(w, img.width()); ++x) {
                eng::Rgba8 px = img.at(x, y);
                px.a = 255;  // the frame is opaque; what the GL read back as alpha is no part of the picture
                out.at(x0 + x, y) = px;
            }
    }
    return out;
}

// Cuts off "Level" and ".json", reads the leading digits as the slot and lowercases the rest.
// Level7_Classic.json leaves "7_Classic", hence slot 7 and suffix "_classic". Each early return
// hands back the untouched job, whose slot 0 means no match.
SheetJob JobFor(const std::string& fileName) {
    SheetJob job;
    const std::string prefix = "Level", ext = ".json";
    if (fileName.size() <= prefix.size() + ext.size() || fileName.rfind(prefix, 0) != 0 ||
        fileName.compare(fileName.size() - ext.size(), ext.size(), ext) != 0)
        return job;
    const std::string stem = fileName.substr(prefix.size(), fileName.size() - prefix.size() - ext.size());
    int slot = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), slot);
    // Digits too large for an int are reported through ec, and a minus sign gives a slot below 1;
    // both are refused here.
    if (ec != std::errc() || slot <= 0 || slot > 999) return job;
    std::string suffix(end, stem.data() + stem.size());
    if (!suffix.empty()) {
        if (suffix[0] != '_' || suffix.size() == 1) return job;
        for (char& ch : suffix) {
            // The cast matters: isalnum and tolower are undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return job;
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    char name[32];
    std::snprintf(name, sizeof name, "level%02d", slot);
    job.slot = slot;
    job.sheetName = name + suffix + ".png";
    return job;
}

std::vector<SheetJob> FindTemplates(const std::string& levelsDir) {
    std::vector<SheetJob> jobs;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened yields an empty list instead
    // of an exception.
    for (const auto& e : fs::directory_iterator(levelsDir, ec)) {
        if (!e.is_regular_file()) continue;
        SheetJob job = JobFor(e.path().filename().string());
        if (!job.slot) continue;
        job.templatePath = e.path().string();
        jobs.push_back(std::move(job));
    }
    // Directory order is unspecified; sorting makes runs repeatable, and the sheet name settles
    // the order of several templates sharing a slot.
    std::sort(jobs.begin(), jobs.end(), [](const SheetJob& a, const SheetJob& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.sheetName < b.sheetName;
    });
    return jobs;
}

std::vector<SheetJob> FindPackTemplates(const std::string& packsRoot, std::string& error) {
    std::vector<SheetJob> jobs;
    auto pack = eng::io::AssetPack::Open(kLevelPack, packsRoot);
    if (!pack) {
        error = pack.error();
        return jobs;
    }
    const std::string folder = "Assets/BundledLevels/";
    for (const std::string& entry : pack.value().EntryNames()) {
        if (entry.rfind(folder, 0) != 0) continue;
        const fs::path leaf = entry.substr(folder.size());
        if (leaf.extension() != ".prefab") continue;
        // JobFor expects a .json name, so the prefab's stem is given that ending: Level7.prefab is
        // parsed as Level7.json.
        SheetJob job = JobFor(leaf.stem().string() + ".json");
        // Only the pack's own name for a level counts: the game asks for nothing else.
        if (!job.slot || entry != LevelPackEntry(job.slot)) continue;
        jobs.push_back(std::move(job));  // no template file: the slot plays its pack entry
    }
    std::sort(jobs.begin(), jobs.end(), [](const SheetJob& a, const SheetJob& b) { return a.slot < b.slot; });
    return jobs;
}

}  // namespace shine::sheet
