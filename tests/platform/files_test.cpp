// Safe writes against what may lie in the folder beforehand, and appends on a full disk.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/files.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

namespace fs = std::filesystem;

// What lies under the name of this process's first temporary before the write.
enum class Placed { Link, File, Folder };

// A link or a file under the temporary's name is removed, not written through; a folder
// there makes the write fail with the old file kept.
TEST(Files, SafeWritesNeverGoThroughWhatLiesUnderTheTemporaryName) {
    for (Placed placed : {Placed::Link, Placed::File, Placed::Folder}) {
        SCOPED_TRACE(static_cast<int>(placed));
        TempFolder folder;
        const std::string target = folder / "hlcopt.dco", victim = folder / "victim.txt";
        const std::string tmp = target + ".tmp" + std::to_string(::getpid());
        ASSERT_TRUE(WriteWholeFile(victim, std::string_view("keep")));
        ASSERT_TRUE(WriteWholeFile(target, std::string_view("old")));
        switch (placed) {
            case Placed::Link: fs::create_symlink(victim, tmp); break;
            case Placed::File: ASSERT_TRUE(WriteWholeFile(tmp, std::string_view("stale"))); break;
            case Placed::Folder: fs::create_directory(tmp); break;
        }
        const bool written = WriteWholeFile(target, std::string_view("new"));
        EXPECT_EQ(written, placed != Placed::Folder);
        EXPECT_EQ(ReadTextFile(target).value_or(""), written ? "new" : "old");
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(ReadTextFile(victim).value_or(""), "keep");
        EXPECT_EQ(fs::exists(fs::symlink_status(tmp)), placed == Placed::Folder);
    }
}

using Step = bool (*)(const std::string& dir);

[[noreturn]] void runLimited(rlim_t limit, Step step, const std::string& dir) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(step(dir) ? 0 : 1);
}

// Runs `step` in a child process whose file writes stop at `limit` bytes, as on a full
// disk; the child's exit code is the step's answer.
void onFullDisk(rlim_t limit, Step step, const std::string& dir) {
    EXPECT_EXIT(runLimited(limit, step, dir), ::testing::ExitedWithCode(0), "");
}

TEST(Files, FailedWritesOnAFullDiskLeaveTheFilesAsTheyWere) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    const std::string dir = folder.path;
    ASSERT_TRUE(WriteWholeFile(dir + "/old.txt", std::string_view("\r\nA")));
    ASSERT_TRUE(WriteWholeFile(dir + "/opt.dco", std::string_view("old")));
    // a new log: no empty file
    onFullDisk(0, [](const std::string& d) { return !AppendToFile(d + "/errors.txt", "\r\nB") && !FileExists(d + "/errors.txt"); }, dir);
    // an old log: no half line
    onFullDisk(5, [](const std::string& d) { return !AppendToFile(d + "/old.txt", "\r\nzu lang"); }, dir);
    EXPECT_EQ(ReadTextFile(dir + "/old.txt").value_or(""), "\r\nA");
    // a safe write keeps the old file and leaves no temporary
    onFullDisk(2, [](const std::string& d) { return !WriteWholeFile(d + "/opt.dco", std::string_view("neu und lang")); }, dir);
    EXPECT_EQ(ReadTextFile(dir + "/opt.dco").value_or(""), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

}  // namespace
