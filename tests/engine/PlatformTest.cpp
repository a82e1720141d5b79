#include <gtest/gtest.h>

#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Platform.h"
#include "engine/SaveWriter.h"
#include "support/TempDir.h"

namespace {
// Records what the engine asks of the device.
class RecordingPlatform : public IPlatform {
  public:
    // Both lists belong to the fixture, since the platform object itself is handed over to
    // Platform.
    std::vector<std::string>* opened;
    std::vector<std::string>* written;
    RecordingPlatform(std::vector<std::string>* o, std::vector<std::string>* w) : opened(o), written(w) {}
    std::unique_ptr<IWindow> OpenWindow(int, int, std::string*) override { return nullptr; }
    std::unique_ptr<AudioDevice> OpenAudio() override { return nullptr; }
    std::string UserDataFolder(std::string*) override { return ""; }
    void RunFrameLoop(const std::function<bool()>&) override {}
    void FileWritten(const std::string& path) override { written->push_back(path); }
    bool OpenWebAddress(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
};

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override { Platform::Install(std::make_unique<RecordingPlatform>(&opened, &written)); }
    void TearDown() override { Platform::Install(nullptr); }
    std::vector<std::string> opened, written;
};

// An address needs a lower-case http or https scheme and something after it. Spaces, line breaks
// and other control characters such as 0x7f are refused, and a refused address never reaches the
// device.
TEST_F(PlatformTest, OpenUrlPassesOnlyPlainWebAddressesToTheDevice) {
    const char* refused[] = {"ftp://x.org",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "https://a b.org",
                             "https://a.org\n--flag",
                             "HTTPS://A.ORG",
                             "https://",
                             "",
                             "https://a.org\x7f"};
    for (const char* url : refused) EXPECT_FALSE(Platform::OpenUrl(url)) << url;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Platform::OpenUrl("https://brixora.example/terms"));
    EXPECT_TRUE(Platform::OpenUrl("http://127.0.0.1:8080/"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://brixora.example/terms", "http://127.0.0.1:8080/"}));
}

TEST_F(PlatformTest, EveryCompletedAtomicWriteIsReportedAndAFailedOneIsNot) {
    TempDir dir;
    const std::string file = (dir.path / "prefs.json").string();
    ASSERT_TRUE(WriteFileAtomic(file, "{}"));
    EXPECT_EQ(written, std::vector<std::string>{file});
    // Makes the next write fail partway. The one after it aims at a folder that does not exist.
    // Neither may add to the list, so its size stays at 1.
    SimulateAtomicWriteCrash(0, 1);
    EXPECT_FALSE(WriteFileAtomic(file, "{\"a\":1}"));
    EXPECT_FALSE(WriteFileAtomic((dir.path / "missing" / "x").string(), "{}"));
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(PlatformTest, AppendsAndRemovalsOfTheSaveWriterAreReportedToo) {
    TempDir dir;
    const std::string journal = dir.Write("X2Blocks.journal", "H\n");
    SaveWriter::Submit({{journal, SaveWriter::Op::Append, "C\n"}});
    // The writer works in the background, so the test waits before going on. This keeps the append
    // ahead of the removal and the list complete when it is read.
    SaveWriter::WaitIdle();
    SaveWriter::Submit({{journal, SaveWriter::Op::Remove}});
    SaveWriter::WaitIdle();
    EXPECT_EQ(written, (std::vector<std::string>{journal, journal}));
    SaveWriter::TakeFailures();
}

TEST(NullPlatform, HasNoWindowSoundOrFolderAndEndsItsLoopWhenAsked) {
    IPlatform& p = Platform::Current();
    std::string error;
    EXPECT_EQ(p.OpenWindow(540, 960, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(p.OpenAudio(), nullptr);
    int frames = 0;
    // The counter goes up before the test, so the calls return true, true, false and the loop ends
    // after exactly three.
    p.RunFrameLoop([&] { return ++frames < 3; });
    EXPECT_EQ(frames, 3);
}
}  // namespace
