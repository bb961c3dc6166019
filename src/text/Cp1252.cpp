#include "text/Cp1252.h"

#include <array>
#include <cstddef>
#include <optional>

namespace qvjx {
namespace {

// Bytes 0x80..0x9F are where the code page departs from Latin-1; every other byte is the
// code point of the same value.
constexpr char32_t kFirstSpecialByte = 0x80;
constexpr char32_t kFirstLatin1Byte = 0xA0;
constexpr std::array<char32_t, 32> kSpecialBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

char32_t DecodeByte(unsigned char byte) {
    if (byte >= kFirstSpecialByte && byte < kFirstLatin1Byte) {
        return kSpecialBytes[byte - kFirstSpecialByte];
    }
    return byte;
}

std::optional<char> EncodeCodePoint(char32_t codePoint) {
    if (codePoint < kFirstSpecialByte || (codePoint >= kFirstLatin1Byte && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    for (std::size_t i = 0; i < kSpecialBytes.size(); ++i) {
        if (kSpecialBytes[i] == codePoint) {
            return static_cast<char>(kFirstSpecialByte + i);
        }
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Every code point of the code page lies in the Basic Multilingual Plane.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

struct Decoded {
    std::optional<char32_t> codePoint; // empty: malformed
    std::size_t length = 1;
};

// Decodes the sequence at `pos`. A malformed sequence ends at the first byte that cannot
// continue it, so one broken character never swallows the text that follows; overlong
// forms, surrogates and values past U+10FFFF are malformed too.
Decoded DecodeUtf8(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    int continuations = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {std::nullopt, 1};
    }

    std::size_t length = 1;
    for (int i = 0; i < continuations; ++i) {
        if (pos + length >= text.size()) {
            return {std::nullopt, length};
        }
        const auto byte = static_cast<unsigned char>(text[pos + length]);
        if (byte < low || byte > high) {
            return {std::nullopt, length};
        }
        // Only the second byte has the narrowed range.
        low = 0x80;
        high = 0xBF;
        codePoint = (codePoint << 6) | (byte & 0x3F);
        ++length;
    }
    return {codePoint, length};
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        AppendUtf8(out, DecodeByte(static_cast<unsigned char>(byte)));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded decoded = DecodeUtf8(utf8, pos);
        const auto byte = decoded.codePoint ? EncodeCodePoint(*decoded.codePoint) : std::nullopt;
        out += byte.value_or(kCp1252Substitute);
        pos += decoded.length;
    }
    return out;
}

bool IsCp1252Representable(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded decoded = DecodeUtf8(utf8, pos);
        if (!decoded.codePoint || !EncodeCodePoint(*decoded.codePoint)) {
            return false;
        }
        pos += decoded.length;
    }
    return true;
}

} // namespace qvjx
