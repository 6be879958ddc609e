#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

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

// Another local user may plant links in a folder they can write: under the name a writer with
// one fixed temporary name would use, and under a name that looks like a leftover.
TEST_F(AtomicFileTest, PlantedLinksAreNeitherWrittenThroughNorRemoved) {
  const std::filesystem::path victim = folder_.Path() / "victim";
  WriteBytes(victim, "the player's other file");
  std::filesystem::create_symlink(victim, folder_.Path() / "data.bin.tmp");
  std::filesystem::create_symlink(victim, folder_.Path() / "data.bin.tmp-planted");

  ASSERT_TRUE(WriteFileAtomically(Target(), "content"));
  EXPECT_EQ(ReadBytes(Target()), "content");
  EXPECT_EQ(ReadBytes(victim), "the player's other file");
  EXPECT_THAT(FileNamesIn(folder_.Path()),
              ElementsAre("data.bin", "data.bin.tmp", "data.bin.tmp-planted", "victim"));
}

// Two writers at once (the first one's file held open and locked, as a live writer holds it)
// never share a temporary file; once neither lives, the next write removes both.
TEST_F(AtomicFileTest, EveryWriteHasATemporaryFileOfItsOwn) {
  const auto crashedWrite = [&] {
    ScopedWriteCrashForTesting crash(3);
    EXPECT_FALSE(WriteFileAtomically(Target(), "never renamed"));
  };
  crashedWrite();
  ASSERT_THAT(FileNamesIn(folder_.Path()), SizeIs(1));
  const int live = ::open((folder_.Path() / FileNamesIn(folder_.Path())[0]).c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  crashedWrite();
  EXPECT_THAT(FileNamesIn(folder_.Path()), SizeIs(2));
  ::close(live);

  ASSERT_TRUE(WriteFileAtomically(Target(), "content"));
  EXPECT_THAT(FileNamesIn(folder_.Path()), ElementsAre("data.bin"));
}

// A temporary file that a live writer still holds open and locked is not a leftover.
TEST_F(AtomicFileTest, TemporaryFileOfALiveWriterIsLeftAlone) {
  const std::filesystem::path other = folder_.Path() / "data.bin.tmp-0123456789abcdef";
  WriteBytes(other, "half written");
  const int fd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  ASSERT_TRUE(WriteFileAtomically(Target(), "content"));
  EXPECT_TRUE(std::filesystem::exists(other));
  ::close(fd);
}

}  // namespace
}  // namespace engine
