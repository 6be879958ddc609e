#pragma once

// Makes the framework's registries (popup, prefab, music and sound-effect lists) known to data
// files. The screens above them register theirs with RegisterScreenTypes.
void RegisterFrameworkTypes();
