/*
 * Checks that a data folder has one holder at a time, and that a refusal leaves a message naming
 * its cause in the caller's string.
 */
#include "engine/storage/data_folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(DataFolderLock, OneHolderAtATimeAndFreeAgainOnceReleased) {
  testing_support::TempFolder folder;
  const std::filesystem::path data = folder.Path() / "made" / "on demand";
  std::string error;
  auto first = DataFolderLock::Acquire(data, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(std::filesystem::is_directory(data));

  // The second attempt comes from the same process, so the lock has to be refused between two
  // handles of one process too.
  EXPECT_FALSE(DataFolderLock::Acquire(data, error));
  EXPECT_THAT(error, HasSubstr("is in use by another instance"));
  EXPECT_THAT(error, HasSubstr(data.string()));

  // Destroying the holder is what gives the lock back.
  first.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(data, error)) << error;
}

TEST(DataFolderLock, FolderThatCannotBeMadeIsNamedWithTheCause) {
  testing_support::TempFolder folder;
  testing_support::WriteBytes(folder.Path() / "file", "a file where the folder should be");
  std::string error;
  EXPECT_FALSE(DataFolderLock::Acquire(folder.Path() / "file" / "data", error));
  EXPECT_THAT(error, HasSubstr("cannot lock the data folder"));
}

}  // namespace
}  // namespace engine
