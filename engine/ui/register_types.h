#pragma once

namespace engine {

// Makes the UI types known to data files (rect transforms, canvases, graphics, widgets).
// Call once at start; calling again does no harm.
void RegisterUiTypes();

}  // namespace engine
