/*
 * Turns text with colour tags into runs of a single colour. ParseRichText scans from left to right
 * with a stack of colours whose top is the current one, while plainStart marks the beginning of
 * the text not yet appended. An accepted tag first flushes that text in the colour that held
 * before it, then pushes or pops a colour. A rejected tag is stepped over, so it stays in the
 * pending text and comes out literally.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// The usual web names, as colour tags have always accepted them.
constexpr NamedColor kNamedColors[] = {
    {"red", Color::FromBytes(255, 0, 0)},       {"green", Color::FromBytes(0, 128, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},      {"yellow", Color::FromBytes(255, 255, 0)},
    {"white", Color::FromBytes(255, 255, 255)}, {"black", Color::FromBytes(0, 0, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},  {"purple", Color::FromBytes(128, 0, 128)},
    {"cyan", Color::FromBytes(0, 255, 255)},    {"aqua", Color::FromBytes(0, 255, 255)},
    {"magenta", Color::FromBytes(255, 0, 255)}, {"fuchsia", Color::FromBytes(255, 0, 255)},
    {"grey", Color::FromBytes(128, 128, 128)},  {"gray", Color::FromBytes(128, 128, 128)},
    {"lime", Color::FromBytes(0, 255, 0)},      {"brown", Color::FromBytes(165, 42, 42)},
    {"maroon", Color::FromBytes(128, 0, 0)},    {"navy", Color::FromBytes(0, 0, 128)},
    {"olive", Color::FromBytes(128, 128, 0)},   {"silver", Color::FromBytes(192, 192, 192)},
    {"teal", Color::FromBytes(0, 128, 128)},    {"lightblue", Color::FromBytes(173, 216, 230)},
    {"darkblue", Color::FromBytes(0, 0, 160)},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter for bytes above 127, as in UTF-8 text: std::tolower is undefined for
    // negative values other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
  // An even length is what makes digits[i + 1] valid below. Six digits leave alpha at 255, eight
  // set it; "ff8000" gives 255, 128, 0 and 255.
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexDigit(digits[i]);
    const int low = HexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Appends to the last run when the colour matches, so runs stay as few as possible.
void Append(std::vector<TextRun>& runs, std::string_view text, const Color& color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text.append(text);
  } else {
    runs.push_back({std::string(text), color});
  }
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  if (value.starts_with('#')) return ParseHex(value.substr(1));
  for (const NamedColor& named : kNamedColors) {
    if (EqualsIgnoringCase(value, named.name)) return named.color;
  }
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const Color& base) {
  std::vector<TextRun> runs;
  // The base colour at the bottom is never popped, so back() is always valid and a size above one
  // means that a tag is open.
  std::vector<Color> stack{base};
  constexpr std::string_view kOpen = "<color=";
  constexpr std::string_view kClose = "</color>";
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    std::size_t tagLength = 0;
    if (rest.size() >= kClose.size() && EqualsIgnoringCase(rest.substr(0, kClose.size()), kClose)) {
      if (stack.size() > 1) tagLength = kClose.size();
    } else if (rest.size() > kOpen.size() &&
               EqualsIgnoringCase(rest.substr(0, kOpen.size()), kOpen)) {
      // A '<' before the '>' means this '<' does not start a well-formed tag. Looking no
      // further than the next '<' keeps the whole parse linear: each character is looked at by
      // the one tag start before it.
      const std::size_t end = rest.find_first_of("<>", kOpen.size());
      if (end != std::string_view::npos && rest[end] == '>') {
        if (auto color = ParseTagColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
          // Flushed before the push, because the pending text belongs to the outer colour. In
          // "a<color=red>b</color>c" this appends "a" in the base colour; the closing tag then
          // appends "b" in red, and the final Append adds "c" in the base colour again.
          Append(runs, text.substr(plainStart, i - plainStart), stack.back());
          stack.push_back(*color);
          tagLength = end + 1;
        }
      }
    }
    if (tagLength == 0) {
      ++i;  // not a tag we know: the '<' stays as text
      continue;
    }
    // Only accepted tags get here, and the second character tells a closing tag from an opening
    // one, which has already flushed and pushed above. The pop comes after the flush so that the
    // enclosed text keeps its colour.
    if (rest[1] == '/') {
      Append(runs, text.substr(plainStart, i - plainStart), stack.back());
      stack.pop_back();
    }
    i += tagLength;
    plainStart = i;
  }
  // The text after the last accepted tag, in whatever colour is still on top; this is how an
  // unclosed tag colours the rest.
  Append(runs, text.substr(plainStart), stack.back());
  return runs;
}

}  // namespace engine
