#include "engine/storage/preference_store.h"

#include <sodium.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

// File layout: magic, format version, nonce, then the secretbox (MAC and the sealed values).
// The header sits outside the MAC, so it is checked byte for byte instead.
constexpr std::string_view kMagic = "SGPF";
constexpr unsigned char kFormatVersion = 1;
constexpr std::size_t kHeaderSize = kMagic.size() + 1;
constexpr std::size_t kSmallestFile =
    kHeaderSize + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
static_assert(crypto_secretbox_KEYBYTES == 32, "key_ in the header is sized for secretbox");

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Values are kept as CBOR (nlohmann) rather than JSON text so any bytes in keys and strings,
// and every float including NaN and infinities, round-trip exactly. CBOR tells integers, floats,
// booleans and strings apart, which is all the type information a value needs.
// (Templates only because the value types are private to PreferenceStore.)
template <typename Values>
std::vector<std::uint8_t> Serialize(const Values& values) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& entry : values) {
    // Not a structured binding: the browser build's clang 14 cannot capture one in a lambda.
    std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
  }
  return nlohmann::json::to_cbor(document);
}

template <typename Value>
std::optional<Value> ParseValue(const nlohmann::json& v) {
  if (v.is_boolean()) return Value(v.get<bool>());
  if (v.is_number_float()) return Value(static_cast<float>(v.get<double>()));
  if (v.is_string()) return Value(v.get<std::string>());
  if (v.is_number_unsigned()) {  // CBOR keeps non-negative integers unsigned
    const auto number = v.get<std::uint64_t>();
    if (number <= INT_MAX) return Value(static_cast<int>(number));
  } else if (v.is_number_integer()) {
    const auto number = v.get<std::int64_t>();
    if (number >= INT_MIN && number <= INT_MAX) return Value(static_cast<int>(number));
  }
  return std::nullopt;
}

template <typename Values>
std::optional<Values> Deserialize(const std::vector<std::uint8_t>& bytes) {
  const nlohmann::json document =
      nlohmann::json::from_cbor(bytes, /*strict=*/true, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, json] : document.items()) {
    auto value = ParseValue<typename Values::mapped_type>(json);
    if (!value) return std::nullopt;
    values.emplace(key, std::move(*value));
  }
  return values;
}

std::string Seal(const std::vector<std::uint8_t>& plain, const unsigned char* key) {
  std::string file(kSmallestFile + plain.size(), '\0');
  std::memcpy(file.data(), kMagic.data(), kMagic.size());
  file[kMagic.size()] = static_cast<char>(kFormatVersion);
  auto* nonce = reinterpret_cast<unsigned char*>(file.data() + kHeaderSize);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce,
                        key);
  return file;
}

// Fills `plain` and answers empty, or answers what is wrong with the file.
std::string_view Unseal(std::string_view file, const unsigned char* key,
                        std::vector<std::uint8_t>& plain) {
  if (file.empty()) return "is empty";
  if (file.size() < kHeaderSize || !file.starts_with(kMagic)) return "is not a preferences file";
  if (static_cast<unsigned char>(file[kMagic.size()]) != kFormatVersion) {
    return "has an unknown format version";
  }
  if (file.size() < kSmallestFile) return "is truncated";
  const auto* nonce = reinterpret_cast<const unsigned char*>(file.data() + kHeaderSize);
  const auto* box = nonce + crypto_secretbox_NONCEBYTES;
  const std::size_t boxSize = file.size() - kHeaderSize - crypto_secretbox_NONCEBYTES;
  plain.resize(boxSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(plain.data(), box, boxSize, nonce, key) != 0) {
    return "fails authentication (damaged, tampered with or sealed under another secret)";
  }
  return {};
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::string secret)
    : file_(std::move(file)) {
  if (secret.empty()) {
    LogError("PreferenceStore: no secret given; values for '" + file_.string() +
             "' will not be saved");
  } else if (!SodiumReady()) {
    LogError("PreferenceStore: libsodium failed to start; values for '" + file_.string() +
             "' will not be saved");
  } else {
    crypto_generichash(key_.data(), key_.size(),
                       reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    persistent_ = true;
    Load();
  }
  sodium_memzero(secret.data(), secret.size());
}

PreferenceStore::~PreferenceStore() {
  sodium_memzero(key_.data(), key_.size());
}

void PreferenceStore::Load() {
  std::error_code error;
  if (std::filesystem::status(file_, error).type() == std::filesystem::file_type::not_found) {
    return;  // first run
  }
  const auto report = [&](std::string_view problem) {
    LogWarning("PreferenceStore: '" + file_.string() + "' " + std::string(problem) +
               "; starting from defaults, it is replaced on the next change");
  };
  const std::optional<std::string> file = ReadWholeFile(file_);
  if (!file) return report("cannot be read");
  std::vector<std::uint8_t> plain;
  if (const std::string_view problem = Unseal(*file, key_.data(), plain); !problem.empty()) {
    return report(problem);
  }
  std::optional<Values> values = Deserialize<Values>(plain);
  sodium_memzero(plain.data(), plain.size());
  if (!values) return report("holds values of an unknown shape");
  values_ = std::move(*values);
}

void PreferenceStore::Save() const {
  if (!persistent_) return;
  if (file_.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
      LogError("PreferenceStore: cannot create the folder of '" + file_.string() +
               "': " + error.message());
      return;
    }
  }
  std::vector<std::uint8_t> plain = Serialize(values_);
  const std::string sealed = Seal(plain, key_.data());
  sodium_memzero(plain.data(), plain.size());
  WriteFileAtomically(file_, sealed);  // logs its own failures
}

template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  Save();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return Get<int>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
  return Get<bool>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, Value(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, Value(value));
}

void PreferenceStore::SetBool(std::string_view key, bool value) {
  Set(key, Value(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, Value(std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  Save();
}

}  // namespace engine
