#pragma once

namespace engine {

// Hands the latest writes in the data folder on to lasting storage. In the browser build the
// folder is a copy in memory of the page's IndexedDB storage, so each call starts copying it back
// (in the background: the copy ends between frames; calls made while one runs start one more
// afterwards). Elsewhere a write is lasting once made, and this does nothing.
void SyncDataFolder();

}  // namespace engine
