// Which sheet a template gets, and the strip the pictures make.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tools/contact-sheet/sheet.h"

namespace fs = std::filesystem;
using shine::sheet::JobFor;

TEST(ContactSheet, TemplateNamesGiveSlotAndSheet) {
    struct Case {
        const char* file;
        int slot;
        const char* sheet;
    } cases[] = {
        {"Level1.json", 1, "level01.png"},
        {"Level1_Classic.json", 1, "level01_classic.png"},
        {"Level41.json", 41, "level41.png"},
        {"Level12_Night_B.json", 12, "level12_night_b.png"},
        {"Level0.json", 0, ""},        // no slot 0
        {"Level.json", 0, ""},
        {"Level3.json.bak", 0, ""},
        {"Level3-old.json", 0, ""},    // only _Name suffixes
        {"Level3_.json", 0, ""},
        {"Level3_../x.json", 0, ""},   // nothing that could leave the sheets folder
        {"level3.json", 0, ""},
        {"Menu.json", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto job = JobFor(c.file);
        EXPECT_EQ(job.slot, c.slot);
        EXPECT_EQ(job.sheetName, c.sheet);
    }
}

TEST(ContactSheet, TemplatesAreFoundBySlotThenName) {
    const fs::path dir = fs::temp_directory_path() / "shine-sheet-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f : {"Level10.json", "Level2_Classic.json", "Level2.json", "notes.txt", "Level1.json"})
        std::ofstream(dir / f) << "{}";
    fs::create_directories(dir / "Level3.json");  // a folder is no template
    std::vector<std::string> names;
    for (auto& j : shine::sheet::FindTemplates(dir.string())) names.push_back(j.sheetName);
    EXPECT_EQ(names, (std::vector<std::string>{"level01.png", "level02.png", "level02_classic.png", "level10.png"}));
    fs::remove_all(dir);
}

TEST(ContactSheet, StripPutsPicturesSideBySideOpaque) {
    std::vector<shine::sheet::Picture> pics = {{"start", eng::Image(4, 3, {255, 0, 0, 10})},
                                               {"end", eng::Image(4, 3, {0, 0, 255, 255})}};
    eng::Image s = shine::sheet::Strip(pics, 2);
    ASSERT_EQ(s.width(), 10);
    ASSERT_EQ(s.height(), 3);
    EXPECT_EQ(s.at(0, 0), (eng::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(s.at(4, 1).a, 255);  // the gap
    EXPECT_NE(s.at(4, 1), s.at(0, 1));
    EXPECT_EQ(s.at(9, 2), (eng::Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(shine::sheet::Strip({}).empty());
}

// Share of a picture's pixels that are near white: a frame taken under the level's fade is all white.
double WhiteShare(const eng::Image& img) {
    int white = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const eng::Rgba8 p = img.at(x, y);
            if (std::min({p.r, p.g, p.b}) > 235) ++white;
        }
    return double(white) / (img.width() * img.height());
}

// Level 35's last step is shown under a fade that lasts past the step's picture time and past the completion:
// its picture, and the end's, wait for the fade to lift instead of showing a blank.
TEST(ContactSheet, APictureDueUnderTheLevelsFadeWaitsForItToLift) {
    shine::sheet::CaptureOptions o;
    o.level = 35;
    o.width = 135;
    o.height = 240;
    auto c = shine::sheet::CaptureLevel(o);
    if (c.result.failure.rfind("no GL context", 0) == 0) GTEST_SKIP() << c.result.failure;
    ASSERT_EQ(c.failure, "");
    ASSERT_EQ(c.pictures.size(), 11u);  // start, nine steps, end
    for (const auto& p : c.pictures) EXPECT_LT(WhiteShare(p.image), 0.5) << p.label << " is a blank";
}
