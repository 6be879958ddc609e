#pragma once

// Makes the framework's component and data asset types known to data files.
void RegisterFrameworkTypes();
