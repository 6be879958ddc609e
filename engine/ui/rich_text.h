#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"

namespace engine {

// Splits text with colour tags into runs of one colour each.
//   <color=name>   a colour name (red, green, blue, yellow, white, black, orange, purple, cyan,
//                  aqua, magenta, fuchsia, grey, gray, lime, brown, maroon, navy, olive,
//                  silver, teal, lightblue, darkblue), any letter case, optionally in quotes;
//   <color=#rrggbb> or <color=#rrggbbaa>   hexadecimal, any letter case;
//   </color>       goes back to the colour before the matching opening tag.
// Tags nest. A tag that is unknown or malformed, and a closing tag with nothing open, is kept
// as literal text in the current colour. An opening tag left unclosed colours the rest of the
// text. Text outside any tag has `base`. Empty runs are dropped and neighbouring runs of the
// same colour are joined; an empty text gives no runs. Time is linear in the text's length.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& base);

// A colour name or "#rrggbb" / "#rrggbbaa" as the colour tags accept them; none otherwise.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine
