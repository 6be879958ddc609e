#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Holds a data folder for one running program: an exclusive lock (flock) on the file
// "instance.lock" in it, kept until destroyed or until the process ends, however it ends. A
// second program started on the same folder cannot take it, so two never write over each
// other's preferences and saved games.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  // Creates the folder when missing. None when another program holds the folder (`error`: "the
  // data folder '...' is in use by another instance of the game") or the lock cannot be made
  // (`error` names the folder and the cause).
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                 std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
