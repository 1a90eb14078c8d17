// build/contact-sheet [--level N ...] [--template FILE [--slot N]] [--packs DIR] [--out-dir DIR] [--pictures DIR]
//                     [--jobs J]
// Plays every level template of assets/Levels and every level of the level pack with the scripted player through an offscreen GL context and
// writes its contact sheet, docs/levels/levelNN.png (LevelN_Name.json: levelNN_name.png): a strip of pictures
// at the start, after each step and at the end. Exit 0 only when every level completed with no error logged
// and every picture was taken; a level that fails still gets the pictures it reached.
#include <CLI/CLI.hpp>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "tools/contact-sheet/sheet.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

// Set for the processes RunParallel starts: they end with the process that started them.
constexpr const char* kChildVariable = "SHINE_CONTACT_SHEET_CHILD";

int RunOne(const shine::sheet::SheetJob& job, const std::string& outDir, const std::string& picturesDir,
           const shine::sheet::CaptureOptions& base) {
    shine::sheet::CaptureOptions o = base;
    o.level = job.slot;
    o.templatePath = job.templatePath;
    o.packsRoot = base.packsRoot;
    auto c = shine::sheet::CaptureLevel(o);
    const std::string out = (fs::path(outDir) / job.sheetName).string();
    std::string written;
    if (!c.pictures.empty()) {
        std::error_code ec;
        fs::create_directories(outDir, ec);
        if (std::string e = eng::WritePng(shine::sheet::Strip(c.pictures), out); !e.empty()) {
            std::fprintf(stderr, "contact-sheet: %s\n", e.c_str());
            return 1;
        }
        written = " -> " + out;
    }
    // Each picture on its own too, for a closer look: levelNN-step-3.png.
    if (!picturesDir.empty()) {
        std::error_code ec;
        fs::create_directories(picturesDir, ec);
        const std::string stem = fs::path(job.sheetName).stem().string();
        for (auto& p : c.pictures) {
            std::string label = p.label;
            for (char& ch : label)
                if (ch == ' ') ch = '-';
            const std::string file = (fs::path(picturesDir) / (stem + "-" + label + ".png")).string();
            if (std::string e = eng::WritePng(p.image, file); !e.empty())
                std::fprintf(stderr, "contact-sheet: %s\n", e.c_str());
        }
    }
    std::string labels;
    for (auto& p : c.pictures) labels += (labels.empty() ? "" : ", ") + p.label;
    std::printf("%s (%s, slot %d): %zu pictures [%s]%s%s%s\n", job.sheetName.c_str(),
                c.result.levelClass.empty() ? "no level" : c.result.levelClass.c_str(), job.slot, c.pictures.size(),
                labels.c_str(), written.c_str(), c.failure.empty() ? "" : ": FAILED: ", c.failure.c_str());
    std::fflush(stdout);
    return c.failure.empty() ? 0 : 1;
}

// Each level in a process of its own, `jobs` at a time; the result is the worst exit code.
int RunParallel(const std::vector<shine::sheet::SheetJob>& list, const std::string& outDir,
                const std::string& picturesDir, int jobs, char* self, const shine::sheet::CaptureOptions& base) {
    std::map<pid_t, std::string> running;
    int worst = 0;
    auto reap = [&] {
        int status = 0;
        pid_t pid = wait(&status);
        if (pid <= 0) return;
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) {
            worst = 1;
            if (!WIFEXITED(status)) std::fprintf(stderr, "contact-sheet: %s did not finish\n", running[pid].c_str());
        }
        running.erase(pid);
    };
    for (const auto& job : list) {
        while (static_cast<int>(running.size()) >= jobs) reap();
        // A pack level has no template file: the child plays its slot from the pack.
        std::vector<std::string> args = {self, "--out-dir", outDir, "--after-step", std::to_string(base.afterStep)};
        if (job.templatePath.empty()) args.insert(args.end(), {"--level", std::to_string(job.slot)});
        else args.insert(args.end(), {"--template", job.templatePath, "--slot", std::to_string(job.slot)});
        if (!base.packsRoot.empty()) args.insert(args.end(), {"--packs", base.packsRoot});
        if (!picturesDir.empty()) args.insert(args.end(), {"--pictures", picturesDir});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        setenv(kChildVariable, "1", 1);
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
            std::fprintf(stderr, "contact-sheet: cannot start a process for %s\n", job.sheetName.c_str());
            worst = 1;
            continue;
        }
        running[pid] = job.sheetName;
    }
    while (!running.empty()) reap();
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes a contact sheet of every level, played by the scripted player"};
    std::vector<int> levels;
    std::string templatePath, outDir, picturesDir;
    int slot = 0, jobs = 1;
    shine::sheet::CaptureOptions base;
    app.add_option("--level", levels, "only these level slots (all their templates)")->check(CLI::Range(1, 999));
    auto* tpl = app.add_option("--template", templatePath, "one template file instead")->check(CLI::ExistingFile);
    app.add_option("--slot", slot, "slot to play --template in (default: from its name)")
        ->check(CLI::Range(1, 999))
        ->needs(tpl);
    app.add_option("--packs", base.packsRoot, "folder the asset packs are delivered from (default: assets/packs)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--out-dir", outDir, "folder of the sheets (default: docs/levels of the source tree)");
    app.add_option("--pictures", picturesDir, "also write each picture to this folder");
    app.add_option("--jobs,-j", jobs, "levels played at once, each in a process of its own")->check(CLI::Range(1, 64));
    app.add_option("--after-step", base.afterStep, "seconds after a step's event its picture is taken")
        ->check(CLI::Range(0.0f, 10.0f));
    CLI11_PARSE(app, argc, argv);

    if (std::getenv(kChildVariable)) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // SDL turns SIGTERM into a quit event nobody polls here
        if (getppid() == 1) return 1;  // the parent is already gone
    }
    eng::log::SetStderrEnabled(false);
    if (outDir.empty()) outDir = (fs::path(eng::io::AssetDir()).parent_path() / "docs" / "levels").string();

    std::vector<shine::sheet::SheetJob> list;
    if (!templatePath.empty()) {
        auto job = shine::sheet::JobFor(fs::path(templatePath).filename().string());
        if (slot) job.slot = slot;
        if (!job.slot) {
            std::fprintf(stderr, "contact-sheet: %s is not named LevelN.json or LevelN_Name.json; give --slot\n",
                         templatePath.c_str());
            return 2;
        }
        if (job.sheetName.empty()) job.sheetName = fs::path(templatePath).stem().string() + ".png";
        job.templatePath = templatePath;
        list.push_back(job);
    } else {
        const std::string levelsDir = eng::io::AssetDir() + "/Levels";
        const std::set<int> only(levels.begin(), levels.end());
        for (auto& job : shine::sheet::FindTemplates(levelsDir))
            if (only.empty() || only.count(job.slot)) list.push_back(job);
        std::string packError;
        for (auto& job : shine::sheet::FindPackTemplates(base.packsRoot, packError))
            if (only.empty() || only.count(job.slot)) list.push_back(job);
        if (!packError.empty()) {
            std::fprintf(stderr, "contact-sheet: %s\n", packError.c_str());
            return 1;
        }
        if (list.empty()) {
            std::fprintf(stderr, "contact-sheet: no level templates%s in %s\n", only.empty() ? "" : " of those slots",
                         levelsDir.c_str());
            return 1;
        }
    }
    if (jobs > 1 && list.size() > 1) return RunParallel(list, outDir, picturesDir, jobs, argv[0], base);
    int worst = 0;
    for (const auto& job : list) worst = std::max(worst, RunOne(job, outDir, picturesDir, base));
    return worst;
}
