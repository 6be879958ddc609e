#pragma once

// Makes every type that data files may name known to the type registry.
void RegisterAllTypes();
