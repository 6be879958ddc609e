#include "engine/storage/data_folder_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace engine {
namespace {

// The page mounts IndexedDB storage over the data folder before the program starts (see
// web/storage.js); FS.syncfs(false, ...) writes what changed in memory back to it.
// clang-format off
EM_JS(void, StartDataFolderSync, (), {
  if (Module.dataFolderSync) {
    Module.dataFolderSync.again = true;
    return;
  }
  Module.dataFolderSync = {again: false};
  function run() {
    FS.syncfs(false, function(error) {
      if (error) err('the data folder could not be saved to the browser: ' + error);
      if (Module.dataFolderSync.again) {
        Module.dataFolderSync.again = false;
        run();
      } else {
        Module.dataFolderSync = null;
      }
    });
  }
  run();
});
// clang-format on

}  // namespace

void SyncDataFolder() {
  StartDataFolderSync();
}

}  // namespace engine
#else

namespace engine {

void SyncDataFolder() {}

}  // namespace engine
#endif
