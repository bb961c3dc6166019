#pragma once

// SHA-256 (FIPS 180-4). A design file names the catalogue it was made with by this digest, so
// opening it over another catalogue can say so.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvjx {

class Sha256 {
public:
    Sha256();

    // Feeds more of the message; pieces of any size give the digest of their concatenation.
    void Update(std::string_view bytes);

    // The digest of everything fed so far. The hasher is spent afterwards: feeding it again
    // starts a new message.
    std::array<std::uint8_t, 32> Finish();

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// The digest as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace qvjx
