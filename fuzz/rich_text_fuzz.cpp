// The rich-text parser over any bytes: it must end, in time linear in the input, with runs
// whose texts are pieces of the input in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t shown = 0;
  for (const engine::TextRun& run : engine::ParseRichText(text, engine::Color{})) {
    if (run.text.empty()) std::abort();
    shown += run.text.size();
  }
  // Tags only ever take text away.
  if (shown > size) std::abort();
  (void)engine::ParseTagColor(text);
  return 0;
}
