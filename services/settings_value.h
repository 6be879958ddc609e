#pragma once

#include <string>
#include <string_view>

// The application's setting `key` (a dotted path) as text; empty when it is missing, not a
// text, or no application is installed.
std::string ReadSetting(std::string_view key);
