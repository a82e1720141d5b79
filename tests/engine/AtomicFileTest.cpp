/*
 * Checks ReadWholeFile and WriteFileAtomic against real files in a temporary folder made for each
 * test. The reading side must take a plain file up to a size limit and turn down pipes, folders,
 * looping links and oversized files with a reason, without hanging. The writing side goes through
 * a temporary file at AtomicTempPath(target), so the tests plant links, leftovers and a folder
 * there. They then look at the target, the temporary path and the files around them to see what a
 * success or a failure left behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "engine/AtomicFile.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads on another thread, so a read that blocks fails the test instead of hanging it.
std::optional<std::string> ReadWithin5s(const std::string& path, std::string* error) {
    // The path is captured by value, but error is the caller's pointer and the reader thread
    // writes through it. That is why this function does not return before the thread has finished.
    auto read = std::async(std::launch::async, [path, error] { return ReadWholeFile(path, error); });
    if (read.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return read.get();
    // Unblock a reader stuck on a pipe by becoming its writer, then report the hang.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    // O_NONBLOCK makes this open fail at once when no reader holds the pipe. When one does, open
    // and close together give it end of file.
    if (fd >= 0) ::close(fd);
    read.wait();
    ADD_FAILURE() << "reading " << path << " blocked";
    return std::nullopt;
}

TEST(AtomicFile, ReadsOnlyRegularFilesOfASaneSizeAndNeverBlocks) {
    TempDir dir;
    const std::string good = dir.Write("good", "hello");
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string folder = dir.File("folder");
    fs::create_directory(folder);
    const std::string loop = dir.File("loop");
    // The relative target makes the link point at itself, so resolving it ends in ELOOP, whose
    // system text speaks of symbolic links.
    fs::create_symlink("loop", loop);
    const std::string sparse = dir.File("sparse");
    {
        int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // The cast comes before the shift because 100 << 30 does not fit a 32-bit int.
        ASSERT_EQ(::ftruncate(fd, off_t(100) << 30), 0);  // reports 100 GB, holds nothing
        ::close(fd);
    }
    const std::string overCap = dir.Write("over", std::string(1025, 'x'));

    std::string error;
    auto text = ReadWithin5s(good, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, "hello");

    struct Case {
        std::string path;
        std::string reason;
    };
    const Case refused[] = {
        {pipe, "not a regular file"}, {folder, "not a regular file"},        {loop, "symbolic links"},
        {sparse, "too large"},        {dir.File("missing"), "No such file"},
    };
    for (const Case& c : refused) {
        // Cleared for each case, so a reason left by the one before cannot satisfy the search
        // below.
        error.clear();
        std::optional<std::string> read;
        EXPECT_NO_THROW(read = ReadWithin5s(c.path, &error)) << c.path;
        EXPECT_FALSE(read) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    // The limit is inclusive: 1025 bytes pass with a limit of 1025 and fail with 1024.
    EXPECT_TRUE(ReadWholeFile(overCap, &error, 1025));
    EXPECT_FALSE(ReadWholeFile(overCap, &error, 1024));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(AtomicFile, APlantedTemporaryLinkIsReplacedNotFollowed) {
    TempDir dir;
    const std::string victim = dir.Write("victim", "precious");
    const std::string target = dir.File("data");
    // The first link leads to an existing file, the second to a name that does not exist.
    // Following the first would overwrite "precious", following the second would create "nowhere".
    // In the second round the target also exists already, so the write has to replace it.
    for (const std::string& pointsTo : {victim, dir.File("nowhere")}) {
        fs::remove(AtomicTempPath(target));
        fs::create_symlink(pointsTo, AtomicTempPath(target));
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(target, "fresh", &error)) << error;
        EXPECT_EQ(Slurp(target), "fresh");
        EXPECT_EQ(Slurp(victim), "precious");
        EXPECT_FALSE(fs::exists(dir.File("nowhere")));
        EXPECT_FALSE(fs::exists(fs::symlink_status(AtomicTempPath(target))));
    }
    // A stale temporary file from a crash is simply replaced.
    dir.Write("data.tmp", "half a writ");
    ASSERT_TRUE(WriteFileAtomic(target, "again"));
    EXPECT_EQ(Slurp(target), "again");
}

TEST(AtomicFile, AWriteThatCannotBeMadeFailsWithItsCauseAndKeepsTheOldFile) {
    TempDir dir;
    const std::string target = dir.Write("data", "old");
    // A folder at the temporary path cannot be opened for writing, so the write stops before it
    // reaches the target.
    fs::create_directory(AtomicTempPath(target));
    std::string error;
    int code = 0;
    EXPECT_FALSE(WriteFileAtomic(target, "new", &error, &code));
    EXPECT_EQ(code, EISDIR) << error;
    EXPECT_NE(error.find(AtomicTempPath(target)), std::string::npos) << error;
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_TRUE(fs::is_directory(AtomicTempPath(target))) << "nothing of the player's is removed";

    // More than any reader accepts is refused before anything is written.
    fs::remove(AtomicTempPath(target));
    // Reset because it still holds EISDIR from the failure above.
    code = 0;
    EXPECT_FALSE(WriteFileAtomic(target, std::string(kMaxFileBytes + 1, 'x'), &error, &code));
    EXPECT_EQ(code, EFBIG);
    // A failing EXPECT_EQ would print the file, which could then be longer than kMaxFileBytes.
    EXPECT_TRUE(Slurp(target) == "old");
    EXPECT_FALSE(fs::exists(AtomicTempPath(target)));
}
}  // namespace
