// The program-folder lock: one holder per folder, others refused, free again when released,
// and the folder left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/folder_lock.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

TEST(FolderLock, OneHolderPerFolderUntilReleased) {
    TempFolder a, b;
    auto first = std::make_unique<FolderLock>();
    ASSERT_TRUE(first->acquire(a.path));
    FolderLock second;
    EXPECT_FALSE(second.acquire(a.path)) << "the folder is in use";
    EXPECT_FALSE(second.held());
    FolderLock elsewhere;
    EXPECT_TRUE(elsewhere.acquire(b.path)) << "another folder is free";
    first.reset();
    EXPECT_TRUE(second.acquire(a.path)) << "free again once released";
    EXPECT_TRUE(std::filesystem::is_empty(a.path)) << "nothing is written into the folder";
    FolderLock missing;
    EXPECT_FALSE(missing.acquire(a.path + "/none"));
}
