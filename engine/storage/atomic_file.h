#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

// Replaces `target` with `bytes` so that, across a crash or power loss, it holds either its old
// content or the new one, never a mix: writes a temporary file in the same folder, flushes and
// syncs it, renames it over `target`, then syncs the folder. The temporary file has a new random
// name ("<target>.tmp-<hex>"), is created exclusively without following links and is readable
// and writable by its owner only, so two writers never share one and nothing planted in the
// folder is written through. Temporary files of `target` left behind by a writer that died are
// removed by the next write; readers of `target` never see them. `target` itself, when it is a
// link, is replaced rather than followed. The folder must exist. A new file is private to its
// owner. On failure, logs the cause with LogError and returns false; `target` is then as it was.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Test seam: while one is alive, every write stops after `bytes` bytes of the temporary file and
// returns false, as if the process had died there: `target` keeps its old content and the partial
// temporary file stays behind. Nothing is logged.
class ScopedWriteCrashForTesting {
 public:
  explicit ScopedWriteCrashForTesting(std::size_t bytes);
  ~ScopedWriteCrashForTesting();
  ScopedWriteCrashForTesting(const ScopedWriteCrashForTesting&) = delete;
  ScopedWriteCrashForTesting& operator=(const ScopedWriteCrashForTesting&) = delete;
};

}  // namespace engine
