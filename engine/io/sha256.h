#pragma once
// SHA-256 (FIPS 180-4), for the integrity check of asset-pack entries.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::io {

std::array<std::uint8_t, 32> Sha256(std::string_view data);
// Lower-case hex, 64 characters.
std::string Sha256Hex(std::string_view data);

}  // namespace eng::io
