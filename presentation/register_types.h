#pragma once

// Makes the presentation layer's behaviours known to data files. Call once at start (tests: in
// the fixture), after RegisterFrameworkTypes.
void RegisterPresentationTypes();
