#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh, empty folder for the running test, removed afterwards: <temp>/shellgame_tests_<pid>/
// <suite>.<test>[.<label>]. The label tells apart two folders of one test.
class TempFolder {
 public:
  explicit TempFolder(std::string_view label = {}) : path_(MakePath(label)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::remove(path_.parent_path(), ignored);  // only goes once empty
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  static std::filesystem::path MakePath(std::string_view label) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the inlined `"." + string`.
    std::string name(test->test_suite_name());
    name.append(".").append(test->name());
    if (!label.empty()) name.append(".").append(label);
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold slashes
    return std::filesystem::temp_directory_path() /
           ("shellgame_tests_" + std::to_string(::getpid())) / name;
  }

  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorted, so tests can compare against a literal list.
inline std::vector<std::string> FileNamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
