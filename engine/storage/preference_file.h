#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The preference store's file: magic "SGPF", a format version byte, a nonce, then the values
// sealed with libsodium's secretbox (encrypted and authenticated) under a key hashed from the
// settings' secret. The values inside are one CBOR map of key to int, float, bool or text.
// Nothing here throws or logs.
using PreferenceValue = std::variant<int, float, bool, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;
using PreferenceKey = std::array<unsigned char, 32>;  // crypto_secretbox_KEYBYTES

// False when libsodium cannot start; nothing can be sealed or opened then.
bool PreferenceCryptoReady();
PreferenceKey PreferenceKeyFromSecret(std::string_view secret);

// The whole file for `values`, under a fresh random nonce.
std::string SealPreferences(const PreferenceValues& values, const PreferenceKey& key);
// Fills `values` from a whole file and answers empty, or answers what is wrong with it ("is
// truncated", "fails authentication (...)"...) and leaves `values` as it was.
std::string_view OpenPreferences(std::string_view file, const PreferenceKey& key,
                                 PreferenceValues& values);

// The values inside the seal, both ways. Decoding refuses (none) anything but a map of text keys
// to integers that fit an int, floats, booleans and texts.
std::vector<std::uint8_t> EncodePreferenceValues(const PreferenceValues& values);
std::optional<PreferenceValues> DecodePreferenceValues(std::span<const std::uint8_t> bytes);

}  // namespace engine
