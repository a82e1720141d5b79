/*
 * Checks how DataFolder::Init settles the folder that Path and File then answer from. A given path
 * is created with its parents, while an empty one leaves the choice to the installed platform,
 * steered here through HOME and XDG_DATA_HOME. Both variables point into the fixture's temporary
 * folder, so the user's real data stays untouched.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/DataFolder.h"
#include "engine/sdl/SdlPlatform.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
  public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // Copied before the change, since setenv may invalidate the pointer getenv returned.
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Not copied, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
  protected:
    TempDir temp;
    // Must stay declared after temp, whose path it reads during construction.
    std::string dir = temp.path.string();
};
}  // namespace

TEST_F(DataFolderTest, ExplicitFolderIsCreatedWithItsParents) {
    const std::string target = dir + "/a/b/c";
    std::string error;
    ASSERT_TRUE(DataFolder::Init(target + "/", &error)) << error;
    EXPECT_EQ(DataFolder::Path(), target);
    EXPECT_EQ(DataFolder::File("prefs.json"), target + "/prefs.json");
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(fs::is_empty(target));  // the write probe is gone
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsReported) {
    std::ofstream(dir + "/plain") << "x";
    // A regular file can be neither the folder nor a parent of it.
    for (const std::string& bad : {dir + "/plain", dir + "/plain/sub"}) {
        std::string error;
        EXPECT_FALSE(DataFolder::Init(bad, &error)) << bad;
        EXPECT_NE(error.find("'" + bad + "'"), std::string::npos) << error;
        EXPECT_EQ(DataFolder::Path(), "");
    }
}

TEST_F(DataFolderTest, UserFolderTreatsAnEmptyXdgDataHomeAsUnset) {
    Platform::Install(std::make_unique<SdlPlatform>());
    EnvOverride home("HOME", dir.c_str());
    {
        // Scoped so that the old value is back before the next override records it.
        EnvOverride xdg("XDG_DATA_HOME", "");
        std::string error;
        ASSERT_TRUE(DataFolder::Init("", &error)) << error;
        EXPECT_EQ(DataFolder::Path(), dir + "/.local/share/Brixora/Brixora");
        EXPECT_TRUE(fs::is_directory(DataFolder::Path()));
    }
    const std::string xdgDir = dir + "/xdg";
    EnvOverride xdg("XDG_DATA_HOME", xdgDir.c_str());
    std::string error;
    ASSERT_TRUE(DataFolder::Init("", &error)) << error;
    EXPECT_EQ(DataFolder::Path(), xdgDir + "/Brixora/Brixora");
    // Leaves no platform behind for tests that expect none.
    Platform::Install(nullptr);
}

TEST_F(DataFolderTest, WithoutAPlatformFolderTheReasonIsGiven) {
    std::string error;
    EXPECT_FALSE(DataFolder::Init("", &error));
    EXPECT_NE(error.find("no folder"), std::string::npos) << error;
    EXPECT_EQ(DataFolder::Path(), "");
}
