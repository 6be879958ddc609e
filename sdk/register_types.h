#pragma once

namespace sdk {

// Makes the stand-in SDKs' behaviours known to data files and dumps (the leaderboard screen).
// Call once at start; calling again does no harm.
void RegisterSdkTypes();

}  // namespace sdk
