#pragma once

// Makes the screens' types known to data files: popups and their manager and buttons, scene
// switching, the loading screens and their animation events.
void RegisterScreenTypes();
