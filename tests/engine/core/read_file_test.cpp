// Reading a file only when it is a regular file of bounded size: special files are refused
// without blocking or reading forever, and every failure says which path and why.
#include "engine/core/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace {

using engine::ReadFailure;
using engine::ReadRegularFile;
using testing_support::TempFolder;
using testing_support::WriteBytes;

TEST(ReadRegularFile, ReadsAWholeFileUpToTheLimit) {
  TempFolder folder;
  const auto file = folder.Path() / "text";
  WriteBytes(file, "0123456789");
  // The limit is inclusive: ten bytes pass with a limit of 10.
  const auto exact = ReadRegularFile(file, 10);
  ASSERT_TRUE(exact) << exact.error;
  EXPECT_EQ(exact.bytes, "0123456789");
  EXPECT_TRUE(exact.error.empty());

  WriteBytes(file, "");
  // An empty file is a success without bytes, so a caller has to test the result itself and not
  // whether `bytes` is empty.
  const auto empty = ReadRegularFile(file, 10);
  ASSERT_TRUE(empty) << empty.error;
  EXPECT_EQ(empty.bytes, "");
}

TEST(ReadRegularFile, ALinkReadsAsTheFileItPointsTo) {
  TempFolder folder;
  WriteBytes(folder.Path() / "target", "kept");
  std::filesystem::create_symlink(folder.Path() / "target", folder.Path() / "link");
  // Links are followed, and it is the target's type that counts: this one reads, while a link to a
  // device is refused further down.
  EXPECT_EQ(ReadRegularFile(folder.Path() / "link", 100).bytes, "kept");
}

// One path that must be refused. `make` sets it up inside the given folder and returns it, and
// `message` is only a part of the expected error text. As a plain function pointer, `make` cannot
// capture, so the folder comes in as its argument.
struct Refusal {
  const char* name;
  std::filesystem::path (*make)(const std::filesystem::path& folder);
  ReadFailure failure;
  const char* message;
};

// googletest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.name;
}

class ReadRegularFileRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ReadRegularFileRefuses, WithOneLineNamingThePath) {
  TempFolder folder;
  const std::filesystem::path path = GetParam().make(folder.Path());
  // The limit of 16 is tied to the table below: the oversized case writes 17 bytes and its message
  // names 16, so these have to change together.
  const auto result = ReadRegularFile(path, 16);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.failure, GetParam().failure);
  EXPECT_TRUE(result.bytes.empty());
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // error begins with the path and a colon.
  EXPECT_EQ(result.error.rfind(path.string() + ": ", 0), 0u) << result.error;
  EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
  EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRegularFileRefuses,
    ::testing::Values(
        Refusal{"Missing", [](const std::filesystem::path& folder) { return folder / "absent"; },
                ReadFailure::Missing, "No such file"},
        Refusal{"UnderAFile",
                [](const std::filesystem::path& folder) {
                  // "plain" is a file, so a path below it cannot be resolved. The system's error
                  // differs from that of an absent file, but the failure is still Missing.
                  WriteBytes(folder / "plain", "x");
                  return folder / "plain" / "below";
                },
                ReadFailure::Missing, "Not a directory"},
        Refusal{"Folder", [](const std::filesystem::path& folder) { return folder; },
                ReadFailure::NotRegularFile, "is not a regular file"},
        Refusal{"FifoWithoutWriter",
                [](const std::filesystem::path& folder) {
                  // Nobody opens this fifo for writing. An ordinary blocking open for reading
                  // would wait for a writer, and the test would hang instead of failing.
                  const auto fifo = folder / "fifo";
                  ::mkfifo(fifo.c_str(), 0600);
                  return fifo;
                },
                ReadFailure::NotRegularFile, "is not a regular file"},
        Refusal{"DeviceZero",
                [](const std::filesystem::path&) { return std::filesystem::path("/dev/zero"); },
                ReadFailure::NotRegularFile, "is not a regular file"},
        Refusal{"LinkToDeviceZero",
                [](const std::filesystem::path& folder) {
                  // The link lies in the folder but its target never ends, so reading it until the
                  // end of the file would not finish.
                  std::filesystem::create_symlink("/dev/zero", folder / "zero");
                  return folder / "zero";
                },
                ReadFailure::NotRegularFile, "is not a regular file"},
        Refusal{"LargerThanTheLimit",
                [](const std::filesystem::path& folder) {
                  WriteBytes(folder / "big", std::string(17, 'x'));
                  return folder / "big";
                },
                ReadFailure::TooLarge, "is larger than 16 bytes"},
        Refusal{"NameTooLong",
                [](const std::filesystem::path& folder) { return folder / std::string(300, 'n'); },
                ReadFailure::Unreadable, "File name too long"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ReadRegularFile, AFileWithoutReadPermissionIsUnreadable) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempFolder folder;
  const auto file = folder.Path() / "locked";
  WriteBytes(file, "secret");
  // Whether the file can be found depends on its folder, not on its own mode, so the failure is
  // Unreadable and not Missing.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const auto result = ReadRegularFile(file, 100);
  EXPECT_EQ(result.failure, ReadFailure::Unreadable);
  EXPECT_NE(result.error.find("Permission denied"), std::string::npos) << result.error;
}

}  // namespace
