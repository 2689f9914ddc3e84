#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace roam::server {

/// 128 unguessable bits as hexadecimal text.
std::string RandomToken();

/// Six unguessable digits.
std::string RandomCode();

/// An unguessable number from 0 to `count` - 1.
uint32_t RandomBelow(uint32_t count);

/// A one-way hash, as hexadecimal text.
std::string HashSecret(std::string_view secret);

/// Compares in a time that does not depend on where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace roam::server
