#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// Builds WAV files byte by byte, so tests can also make them wrong on purpose.
class WavBytes {
 public:
  WavBytes& Riff() {
    Text("RIFF");
    Le(0, 4);  // the RIFF size is not checked by readers of ours; Finish fills it in
    Text("WAVE");
    return *this;
  }
  WavBytes& Format(int encoding, int channels, int rate, int bits, int extensibleEncoding = 0) {
    const bool extensible = extensibleEncoding != 0;
    Text("fmt ");
    Le(extensible ? 40 : 16, 4);
    Le(static_cast<std::uint32_t>(encoding), 2);
    Le(static_cast<std::uint32_t>(channels), 2);
    Le(static_cast<std::uint32_t>(rate), 4);
    Le(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Le(static_cast<std::uint32_t>(channels * bits / 8), 2);
    Le(static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
      Le(22, 2);  // extension size
      Le(static_cast<std::uint32_t>(bits), 2);
      Le(0, 4);  // channel mask
      Le(static_cast<std::uint32_t>(extensibleEncoding), 2);
      for (int i = 0; i < 14; ++i)
        bytes_.push_back(0);  // rest of the sub-format identifier
    }
    return *this;
  }
  // A chunk readers must skip; odd sizes get the pad byte.
  WavBytes& Chunk(const std::string& id, const std::string& body) {
    Text(id);
    Le(static_cast<std::uint32_t>(body.size()), 4);
    Text(body);
    if (body.size() % 2) bytes_.push_back(0);
    return *this;
  }
  WavBytes& Data(const std::vector<std::uint8_t>& body, std::uint32_t claimedSize = 0) {
    Text("data");
    Le(claimedSize ? claimedSize : static_cast<std::uint32_t>(body.size()), 4);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    return *this;
  }
  WavBytes& Int16Data(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> body;
    for (std::int16_t s : samples) {
      const auto u = static_cast<std::uint16_t>(s);
      body.push_back(static_cast<std::uint8_t>(u & 0xFF));
      body.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return Data(body);
  }
  std::vector<std::uint8_t> Finish() {
    std::vector<std::uint8_t> out = bytes_;
    if (out.size() >= 8) {
      const auto size = static_cast<std::uint32_t>(out.size() - 8);
      for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    return out;
  }
  std::string FinishText() {
    const auto out = Finish();
    return {out.begin(), out.end()};
  }

 private:
  void Text(const std::string& text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  void Le(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::test
