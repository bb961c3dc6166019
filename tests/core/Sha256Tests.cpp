#include "text/Sha256.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace qvjx {
namespace {

std::string Hex(const std::array<std::uint8_t, 32>& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

// Bytes (31 i + 7) mod 256: every byte value shows up, high bit set included.
std::string Pattern(std::size_t length) {
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) {
        bytes.push_back(static_cast<char>((i * 31 + 7) & 0xFF));
    }
    return bytes;
}

TEST(Sha256Test, PublishedVectors) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
         "m"
         "nopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 20));
        EXPECT_EQ(Sha256Hex(c.message), c.digest);
    }
}

// The padding's edges: 55 bytes leave exactly room for the marker and the length, 56 to 63
// push the length into a second block, 64 fills a block with no room at all. Expected digests
// from the system's sha256sum over the same bytes.
TEST(Sha256Test, LengthsAroundThePaddingBoundaries) {
    struct Case {
        std::size_t length;
        const char* digest;
    };
    const Case cases[] = {
        {1, "ca358758f6d27e6cf45272937977a748fd88391db679ceda7dc7bf1f005ee879"},
        {55, "8aa994584139d128848eeebc4e815639ba5ab6e6e39574195a63ac4f14f7c43b"},
        {56, "ad574708f75c044c9b85de64cb568ee7711ff4f36448c6242f053ba8f6cc2b63"},
        {57, "5b46e502092be01b1100193e089fdda95638c12e19a1d24f308eb2c3d3ae849d"},
        {63, "280ed3e8ff1df845b2e7dfe6ac6cee817bef20e783cc65abc41b818b4d2fe076"},
        {64, "c6ab9724ade5b6a7a1edfffb12f3aa9181351355af8fd08c919952ad211339dd"},
        {65, "788367c73c7ddf4c53f65e68cc0d943e6227ab55b0e78ba63ace822b1c6301c0"},
        {119, "3d610547d68216dedf7435a4fb6260353911f6b3fd3f18805ddb8be285d726fe"},
        {120, "1f80156a804cb7862ad113e8200e9d74499723e7c7854d5f48776d3148e09656"},
        {127, "192409cd280e14b743642ad1343fbd3e82d9305de72c078117745a679210cc3d"},
        {128, "cc548ca2dec1f6fe4f58b2e27aa9c7521607df1130d140b55a4dad0665302356"},
        {129, "81e89a7b2911aaa7795f9e3d4910cb47d6cd2b00d83b8399481527261a1a7519"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Sha256Hex(Pattern(c.length)), c.digest);
    }
}

// Fed in pieces that straddle the block edges in every way, the digest is that of the whole.
TEST(Sha256Test, PiecesGiveTheDigestOfTheWhole) {
    const std::string message = Pattern(200);
    const std::string whole = Sha256Hex(message);
    for (std::size_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 199u}) {
        SCOPED_TRACE(piece);
        Sha256 hasher;
        for (std::size_t at = 0; at < message.size(); at += piece) {
            hasher.Update(std::string_view(message).substr(at, piece));
        }
        EXPECT_EQ(Hex(hasher.Finish()), whole);
    }
    // After Finish the hasher starts over.
    Sha256 reused;
    reused.Update("something else first");
    (void)reused.Finish();
    reused.Update(message);
    EXPECT_EQ(Hex(reused.Finish()), whole);
}

} // namespace
} // namespace qvjx
