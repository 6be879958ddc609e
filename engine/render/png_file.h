#pragma once

#include <string>

namespace engine {

class Texture;

// Writes `picture` to `path` as a PNG. The picture is encoded in memory first and the file
// written with every write checked, so a full disk or a file that takes no bytes (/dev/full)
// is a failure, not a truncated picture: false then, with the reason in `error`, and a regular
// file left partly written is removed.
bool WritePngFile(const Texture& picture, const std::string& path, std::string& error);

}  // namespace engine
