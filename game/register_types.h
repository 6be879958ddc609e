#pragma once

// Makes the game's behaviour types known to data files. Call once at start (tests: in the
// fixture), after the engine's and the framework's own.
void RegisterGameTypes();
