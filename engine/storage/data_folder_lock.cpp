/*
 * Takes an flock on a file in the data folder and ties it to an object's lifetime. The file's
 * content is never read or written; only the lock on its open descriptor counts, so a file left
 * from an earlier run does not block the next.
 */
#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
  const auto fail = [&](int code) {
    error = "cannot lock the data folder '" + folder.string() +
            "': " + std::generic_category().message(code);
    return nullptr;
  };
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) return fail(made.value());
  const std::filesystem::path file = folder / kFileName;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int code = errno;
    ::close(fd);
    if (code != EWOULDBLOCK) return fail(code);
    error = "the data folder '" + folder.string() + "' is in use by another instance of the game";
    return nullptr;
  }
  error.clear();
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor releases the lock; the file stays in place.
DataFolderLock::~DataFolderLock() {
  ::close(fd_);
}

}  // namespace engine
