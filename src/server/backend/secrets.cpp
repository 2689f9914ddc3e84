/*
 * Wraps libsodium's randomness, hashing and comparison. The public functions start the library
 * themselves, so callers need no set-up but must expect an exception if it cannot start.
 */
#include "server/backend/secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace roam::server {
namespace {

constexpr size_t kTokenBytes = 16;
constexpr uint32_t kCodeCount = 1'000'000;

void StartSodium() {
    // Runs once, even when several threads arrive together. A result of 1 means already
    // initialized, hence the test for >= 0.
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("no source of randomness");
}

template <size_t Size>
std::string ToHex(const std::array<unsigned char, Size>& bytes) {
    // Two digits for each byte and one place for the closing zero: 16 bytes need 33 characters.
    std::array<char, Size * 2 + 1> text;
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), Size);
}

}  // namespace

std::string RandomToken() {
    StartSodium();
    std::array<unsigned char, kTokenBytes> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    return ToHex(bytes);
}

// A draw of 42 gives "1000042", and cutting the first character leaves "000042".
std::string RandomCode() {
    StartSodium();
    // The leading 1 keeps the code's leading zeros.
    return std::to_string(kCodeCount + randombytes_uniform(kCodeCount)).substr(1);
}

uint32_t RandomBelow(uint32_t count) {
    StartSodium();
    return randombytes_uniform(count);
}

std::string HashSecret(std::string_view secret) {
    StartSodium();
    std::array<unsigned char, crypto_generichash_BYTES> hash;
    // No key or salt goes in, so equal texts give equal hashes and a hash can serve as a lookup
    // key.
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    return ToHex(hash);
}

bool SameSecret(std::string_view a, std::string_view b) {
    StartSodium();
    // The lengths must match first, because sodium_memcmp reads the same number of bytes from
    // both.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace roam::server
