// The replay reader over any bytes: it answers a replay or one line of error, and a replay it
// accepts is written back to lines that read as the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/replay/replay_file.h"

namespace {

// The version the seed corpus was recorded by.
constexpr const char* kVersion = "0.1.0";

std::string Written(const Replay& replay) {
  std::ostringstream out;
  WriteReplay(out, replay);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto replay = ReadReplay(bytes, kVersion, error);
  if (!replay) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const std::string once = Written(*replay);
  const auto again = ReadReplay(once, kVersion, error);
  if (!again || Written(*again) != once) std::abort();
  return 0;
}
