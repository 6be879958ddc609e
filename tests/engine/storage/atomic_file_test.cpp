#include "engine/storage/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using testing_support::FileNamesIn;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

class AtomicFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Target() const { return folder_.Path() / "data.bin"; }

  testing_support::TempFolder folder_;
};

TEST_F(AtomicFileTest, WritesExactlyTheBytesGiven) {
  const std::string contents[] = {
      "", "hello", std::string("\0\xff\n\r\x80", 5),
      std::string(300'000, 'x'),  // larger than any stdio buffer
  };
  for (const std::string& content : contents) {
    SCOPED_TRACE(content.size());
    ASSERT_TRUE(WriteFileAtomically(Target(), content));
    EXPECT_EQ(ReadBytes(Target()), content);
    EXPECT_THAT(FileNamesIn(folder_.Path()), ElementsAre("data.bin"));
  }
}

TEST_F(AtomicFileTest, ShorterContentLeavesNothingOfTheOld) {
  ASSERT_TRUE(WriteFileAtomically(Target(), "a long first version of the file"));
  ASSERT_TRUE(WriteFileAtomically(Target(), "short"));
  EXPECT_EQ(ReadBytes(Target()), "short");
}

TEST_F(AtomicFileTest, NewFileIsPrivateToItsOwner) {
  ASSERT_TRUE(WriteFileAtomically(Target(), "secret-ish"));
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(Target()).permissions() & perms::all,
            perms::owner_read | perms::owner_write);
}

class AtomicFileCrashTest : public AtomicFileTest,
                            public ::testing::WithParamInterface<std::size_t> {};

TEST_P(AtomicFileCrashTest, OldContentSurvivesAndTheLeftoverIsCleanedByTheNextWrite) {
  ASSERT_TRUE(WriteFileAtomically(Target(), "old content"));
  {
    ScopedWriteCrashForTesting crash(GetParam());
    EXPECT_FALSE(WriteFileAtomically(Target(), "the new content, never seen whole"));
  }
  EXPECT_EQ(ReadBytes(Target()), "old content");
  EXPECT_THAT(FileNamesIn(folder_.Path()), SizeIs(2));  // the partial temporary file

  // Shorter than the leftover, so a stale tail of it would show.
  ASSERT_TRUE(WriteFileAtomically(Target(), "next"));
  EXPECT_EQ(ReadBytes(Target()), "next");
  EXPECT_THAT(FileNamesIn(folder_.Path()), ElementsAre("data.bin"));
}

INSTANTIATE_TEST_SUITE_P(CrashPoints, AtomicFileCrashTest,
                         ::testing::Values(0, 7, 1000 /* all written, never renamed */));

TEST_F(AtomicFileTest, MissingFolderFailsAndIsLogged) {
  ScopedLogCapture log;
  const std::filesystem::path target = folder_.Path() / "missing" / "data.bin";
  EXPECT_FALSE(WriteFileAtomically(target, "content"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(FileNamesIn(folder_.Path()), ::testing::IsEmpty());
}

TEST_F(AtomicFileTest, FailedRenameLeavesNoTemporaryFileBehind) {
  std::filesystem::create_directories(Target() / "occupied");
  WriteBytes(Target() / "occupied" / "file", "x");
  ScopedLogCapture log;
  EXPECT_FALSE(WriteFileAtomically(Target(), "content"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(FileNamesIn(folder_.Path()), ElementsAre("data.bin"));
  EXPECT_TRUE(std::filesystem::is_directory(Target()));
}

}  // namespace
}  // namespace engine
