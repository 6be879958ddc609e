#include "services/game_services/utf8_text.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at `at`, or 0 when none starts there; `consumed` is
// how many bytes an ill-formed start covers (at least 1).
std::size_t WellFormedLength(const sdk::SavedGameBytes& bytes, std::size_t at,
                             std::size_t& consumed) {
  const std::uint8_t lead = bytes[at];
  consumed = 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range allowed for the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) return 0;
    const std::uint8_t next = bytes[at + i];
    const bool inRange = i == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
    if (!inRange) return 0;
    consumed = i + 1;
  }
  return length;
}

}  // namespace

sdk::SavedGameBytes EncodeUtf8(std::string_view text) {
  return sdk::SavedGameBytes(text.begin(), text.end());
}

std::string DecodeUtf8(const sdk::SavedGameBytes& bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t consumed = 1;
    const std::size_t length = WellFormedLength(bytes, at, consumed);
    if (length > 0) {
      text.append(reinterpret_cast<const char*>(bytes.data() + at), length);
      at += length;
    } else {
      text += kReplacement;
      at += consumed;
    }
  }
  return text;
}
