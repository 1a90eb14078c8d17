/*
 * Checks how a resource name becomes a file under the assets folder and how ResourceCache shares
 * parsed documents. The fixture puts a file just outside that folder, so an escaping path would
 * find something real. A document stays cached until ReleaseUnused finds that no caller holds it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "temp_dir.h"

namespace eng::io {
namespace {
using test::TempDir;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetStderrEnabled(false);
        dir.Write("assets/Levels/Level7.json", R"({"name": "Level7"})");
        // The same name exists with and without .json, so the result shows which one is tried
        // first.
        dir.Write("assets/Levels/Level7", R"({"name": "plain"})");
        dir.Write("assets/scenes/Game.scene", R"({"name": "Game"})");
        dir.Write("assets/broken.json", "{");
        dir.Write("secret.json", R"({"name": "outside"})");
    }
    void TearDown() override { log::SetStderrEnabled(true); }
    std::string Root() const { return dir / "assets"; }
    TempDir dir;
};

TEST_F(ResourcesTest, ResolvePrefersJsonThenPathAsGiven) {
    EXPECT_EQ(ResolveResource("Levels/Level7", Root()).value(), Root() + "/Levels/Level7.json");
    // There is no Game.scene.json, so the lookup falls back to the path as given.
    EXPECT_EQ(ResolveResource("scenes/Game.scene", Root()).value(), Root() + "/scenes/Game.scene");
    auto missing = ResolveResource("Levels/Level99", Root());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("Levels/Level99"), std::string::npos);
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    for (const std::string& path :
         std::vector<std::string>{"../secret", "Levels/../../secret", "/etc/passwd", dir / "secret", ""}) {
        auto r = ResolveResource(path, Root());
        ASSERT_FALSE(r) << path;
        // The message must come from the path check and not from a failed lookup, since
        // secret.json does exist.
        EXPECT_NE(r.error().find("refused"), std::string::npos) << r.error();
    }
    ResourceCache cache(Root());
    EXPECT_FALSE(cache.Load("../secret"));
}

TEST_F(ResourcesTest, CacheSharesDocumentsUntilReleased) {
    ResourceCache cache(Root());
    JsonDoc a = cache.Load("Levels/Level7").value();
    JsonDoc b = cache.Load("Levels/Level7").value();
    // Equal pointers mean that the second Load gave back the cached document instead of a new one.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ((*a)["name"], "Level7");
    {
        JsonDoc game = cache.Load("scenes/Game.scene").value();
        EXPECT_EQ(cache.CachedCount(), 2u);
    }
    EXPECT_EQ(cache.ReleaseUnused(), 1);  // the scene nobody holds
    EXPECT_EQ(cache.CachedCount(), 1u);
    // Dropping one of two holders is not enough; the document can go only after b is reset too.
    a.reset();
    EXPECT_EQ(cache.ReleaseUnused(), 0);  // b still holds the level
    b.reset();
    EXPECT_EQ(cache.ReleaseUnused(), 1);
    EXPECT_EQ(cache.CachedCount(), 0u);
}

TEST_F(ResourcesTest, BadJsonIsAnErrorNamingTheResource) {
    ResourceCache cache(Root());
    auto r = cache.Load("broken");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("broken"), std::string::npos) << r.error();
    // A failed load leaves no entry behind.
    EXPECT_EQ(cache.CachedCount(), 0u);
    EXPECT_EQ(dir.Read("assets/broken.json"), "{");  // app assets are never moved
}

}  // namespace
}  // namespace eng::io
