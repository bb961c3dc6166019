/*
 * Computes SHA-256 incrementally. Update packs input into a 64-byte buffer and passes each full
 * block to Compress, the only step that changes the eight-word state. Finish pads the message,
 * compresses the last one or two blocks, and reads the state out big-endian. It then resets
 * everything, so the same object can hash a new message. blockUsed_ and totalBytes_ carry the
 * partial block and the message length between calls, and Sha256Hex wraps one Update and one
 * Finish into a hex string.
 */
#include "text/Sha256.h"

#include <algorithm>

namespace qvjx {

namespace {

// The starting state. The constructor and Finish both load it, so a reused hasher begins exactly
// like a new one.
constexpr std::array<std::uint32_t, 8> kInitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// One constant per round of Compress's 64-round loop, indexed by the round number.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Every call here passes n between 2 and 25, so neither shift reaches 32.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

} // namespace

Sha256::Sha256() : state_(kInitialState) {}

void Sha256::Compress(const std::uint8_t* block) {
    // The first 16 schedule words are the block read big-endian: bytes 4t to 4t+3, with the first
    // byte most significant.
    std::array<std::uint32_t, 64> w;
    for (std::size_t t = 0; t < 16; ++t) {
        w[t] = std::uint32_t{block[4 * t]} << 24 | std::uint32_t{block[4 * t + 1]} << 16 |
               std::uint32_t{block[4 * t + 2]} << 8 | std::uint32_t{block[4 * t + 3]};
    }
    // The other 48 words mix earlier ones. Unsigned additions wrap modulo 2^32, as the algorithm
    // needs.
    for (std::size_t t = 16; t < 64; ++t) {
        const std::uint32_t s0 = Rotr(w[t - 15], 7) ^ Rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[t - 2], 17) ^ Rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    // Each round shifts the working words down one slot; only a and e get newly computed values.
    for (std::size_t t = 0; t < 64; ++t) {
        const std::uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        const std::uint32_t ch = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + ch + kRoundConstants[t] + w[t];
        const std::uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + maj;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added to the previous state, not stored in its place, so every block
    // affects the final digest.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

// totalBytes_ counts bytes still waiting in the buffer as well, so Finish encodes the full message
// length.
void Sha256::Update(std::string_view bytes) {
    totalBytes_ += bytes.size();
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    // Bytes left over from an earlier call are topped up first. If this input cannot fill the
    // block, they stay pending and nothing is compressed.
    if (blockUsed_ > 0) {
        const std::size_t n = std::min(left, block_.size() - blockUsed_);
        std::copy_n(p, n, block_.data() + blockUsed_);
        blockUsed_ += n;
        p += n;
        left -= n;
        if (blockUsed_ < block_.size()) {
            return;
        }
        Compress(block_.data());
        blockUsed_ = 0;
    }
    // Whole blocks straight from the caller's bytes: a catalogue is hashed without a copy.
    for (; left >= block_.size(); left -= block_.size(), p += block_.size()) {
        Compress(p);
    }
    // The tail, shorter than a block, is buffered. This keeps blockUsed_ between 0 and 63, so
    // Finish's write at blockUsed_ stays in range.
    std::copy_n(p, left, block_.data());
    blockUsed_ = left;
}

std::array<std::uint8_t, 32> Sha256::Finish() {
    const std::uint64_t bits = totalBytes_ * 8;
    // The 0x80 marker, zeros up to 8 bytes short of a block end, then the length in bits: a
    // message that leaves fewer than 9 free bytes spills into one more block.
    block_[blockUsed_++] = 0x80;
    // With 56 bytes buffered, the marker makes 57, which is above 56. The rest of the block is
    // zeroed and compressed, and the length goes into a second block of zeros. With 55 bytes
    // buffered, the marker makes 56 and everything fits in one block.
    if (blockUsed_ > block_.size() - 8) {
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(blockUsed_), block_.end(), 0);
        Compress(block_.data());
        blockUsed_ = 0;
    }
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(blockUsed_), block_.end() - 8, 0);
    // The length is stored big-endian: i = 0 puts the lowest byte at index 63.
    for (std::size_t i = 0; i < 8; ++i) {
        block_[block_.size() - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    Compress(block_.data());

    std::array<std::uint8_t, 32> digest;
    // Each state word is emitted most significant byte first; k = 0 shifts right by 24.
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            digest[4 * i + k] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * k));
        }
    }
    state_ = kInitialState;
    blockUsed_ = 0;
    totalBytes_ = 0;
    return digest;
}

std::string Sha256Hex(std::string_view bytes) {
    Sha256 hasher;
    hasher.Update(bytes);
    // Each byte gives its high nibble, then its low one: 0xA5 becomes "a5".
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (const std::uint8_t byte : hasher.Finish()) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}

} // namespace qvjx
