#include "engine/storage/preference_file.h"

#include <sodium.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The header sits outside the MAC, so it is checked byte for byte instead.
constexpr std::string_view kMagic = "SGPF";
constexpr unsigned char kFormatVersion = 1;
constexpr std::size_t kHeaderSize = kMagic.size() + 1;
constexpr std::size_t kSmallestFile =
    kHeaderSize + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
static_assert(crypto_secretbox_KEYBYTES == std::tuple_size_v<PreferenceKey>);

// Reads the one flat map the store writes, straight into values, without building a document:
// anything nested is refused at its first byte, so no input can make the reader recurse.
class FlatValuesReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  PreferenceValues values;
  bool complete = false;

  bool null() override { return false; }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override {
    return value >= INT_MIN && value <= INT_MAX && Put(static_cast<int>(value));
  }
  bool number_unsigned(
      number_unsigned_t value) override {  // CBOR keeps non-negative integers unsigned
    return value <= INT_MAX && Put(static_cast<int>(value));
  }
  bool number_float(number_float_t value, const string_t&) override {
    // Every float the store writes comes back exactly; a finite double beyond float's range
    // was never one of them.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
    return Put(static_cast<float>(value));
  }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return depth_++ == 0; }
  bool key(string_t& name) override {
    key_ = std::move(name);
    return true;
  }
  bool end_object() override {
    complete = --depth_ == 0;
    return true;
  }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool Put(PreferenceValue value) {
    if (depth_ != 1) return false;
    values.insert_or_assign(std::move(key_), std::move(value));
    return true;
  }

  int depth_ = 0;
  std::string key_;
};

}  // namespace

bool PreferenceCryptoReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

PreferenceKey PreferenceKeyFromSecret(std::string_view secret) {
  PreferenceKey key{};
  crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                     secret.size(), nullptr, 0);
  return key;
}

// Values are kept as CBOR rather than JSON text so any bytes in keys and strings, and every
// float including NaN and infinities, round-trip exactly. CBOR tells integers, floats, booleans
// and strings apart, which is all the type information a value needs.
std::vector<std::uint8_t> EncodePreferenceValues(const PreferenceValues& values) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [name, value] : values) {
    std::visit([&document, &name = name](const auto& v) { document[name] = v; }, value);
  }
  return nlohmann::json::to_cbor(document);
}

std::optional<PreferenceValues> DecodePreferenceValues(std::span<const std::uint8_t> bytes) {
  FlatValuesReader reader;
  const bool parsed = nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &reader,
                                                nlohmann::json::input_format_t::cbor,
                                                /*strict=*/true);
  if (!parsed || !reader.complete) return std::nullopt;
  return std::move(reader.values);
}

std::string SealPreferences(const PreferenceValues& values, const PreferenceKey& key) {
  std::vector<std::uint8_t> plain = EncodePreferenceValues(values);
  std::string file(kSmallestFile + plain.size(), '\0');
  std::memcpy(file.data(), kMagic.data(), kMagic.size());
  file[kMagic.size()] = static_cast<char>(kFormatVersion);
  auto* nonce = reinterpret_cast<unsigned char*>(file.data() + kHeaderSize);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce,
                        key.data());
  sodium_memzero(plain.data(), plain.size());
  return file;
}

std::string_view OpenPreferences(std::string_view file, const PreferenceKey& key,
                                 PreferenceValues& values) {
  if (file.empty()) return "is empty";
  if (file.size() < kHeaderSize || !file.starts_with(kMagic)) return "is not a preferences file";
  if (static_cast<unsigned char>(file[kMagic.size()]) != kFormatVersion) {
    return "has an unknown format version";
  }
  if (file.size() < kSmallestFile) return "is truncated";
  const auto* nonce = reinterpret_cast<const unsigned char*>(file.data() + kHeaderSize);
  const auto* box = nonce + crypto_secretbox_NONCEBYTES;
  const std::size_t boxSize = file.size() - kHeaderSize - crypto_secretbox_NONCEBYTES;
  std::vector<std::uint8_t> plain(boxSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(plain.data(), box, boxSize, nonce, key.data()) != 0) {
    return "fails authentication (damaged, tampered with or sealed under another secret)";
  }
  std::optional<PreferenceValues> decoded = DecodePreferenceValues(plain);
  sodium_memzero(plain.data(), plain.size());
  if (!decoded) return "holds values of an unknown shape";
  values = std::move(*decoded);
  return {};
}

}  // namespace engine
