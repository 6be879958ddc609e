// The program refuses bad input with one clear line on stderr and an exit code: 2 for a bad
// option, 1 for a file or run that cannot be used. Nothing ends in a crash or a hang.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
  int code = -1;
  std::string errors;
};

class ProgramRefusals : public ::testing::Test {
 protected:
  ProgramRefusals()
      : folder_(std::filesystem::temp_directory_path() /
                ("shellgame-refusals-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~ProgramRefusals() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
    return folder_ / name;
  }

  // Runs the program headless in a data folder of this test; `timeout` ends a hang as a failure.
  Outcome Run(const std::string& arguments) {
    const std::string command = "timeout 60 " + std::string(SHELLGAME_BINARY) +
                                " --headless --data-dir " + (folder_ / "data").string() + " " +
                                arguments + " 2>&1 >/dev/null";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
      outcome.errors.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

  // One line, from the program, that contains `part`.
  static void ExpectOneLine(const Outcome& outcome, const std::string& part) {
    EXPECT_EQ(outcome.errors.rfind("shellgame: ", 0), 0u) << outcome.errors;
    EXPECT_EQ(outcome.errors.find('\n'), outcome.errors.size() - 1) << outcome.errors;
    EXPECT_NE(outcome.errors.find(part), std::string::npos) << outcome.errors;
  }

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

TEST_F(ProgramRefusals, SettingsThatCannotBeUsedEndWithOneLineAndCodeOne) {
  const auto huge = Write("huge.json", R"({"ads": {"retryDelay": 1e400}})");
  const auto fifo = folder() / "fifo.json";
  ::mkfifo(fifo.c_str(), 0600);
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {huge.string(), "not valid JSON"},
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {fifo.string(), "is not a regular file"},
      {(folder() / std::string(300, 'n')).string(), "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome outcome = Run("--frames 1 --settings " + c.file);
    EXPECT_EQ(outcome.code, 1);
    ExpectOneLine(outcome, c.message);
  }
}

}  // namespace
