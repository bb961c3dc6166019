#pragma once

// Catalogue names are fixed-capacity records: a length byte followed by `Capacity`
// single-byte (Windows-1252) characters. Memory and file use the same layout, so a record is
// read and written as its raw bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvjx {

template <std::size_t Capacity> struct FixedString {
    static_assert(Capacity > 0 && Capacity < 256);
    static constexpr std::size_t kCapacity = Capacity;
    static constexpr std::size_t kRecordSize = Capacity + 1;

    std::uint8_t length = 0;
    std::array<char, Capacity> chars{};

    // The used characters; a stored length larger than the capacity is read as the capacity.
    std::string_view view() const {
        return {chars.data(), std::min<std::size_t>(length, Capacity)};
    }
    std::string str() const { return std::string(view()); }

    // Keeps at most `Capacity` bytes of `text`; the unused slots are zeroed.
    static FixedString FromBytes(std::string_view text) {
        FixedString s;
        const std::size_t n = std::min(text.size(), Capacity);
        std::copy_n(text.data(), n, s.chars.data());
        s.length = static_cast<std::uint8_t>(n);
        return s;
    }

    friend bool operator==(const FixedString& a, const FixedString& b) {
        return a.view() == b.view();
    }
};

using String5 = FixedString<5>;
using String10 = FixedString<10>;
using String11 = FixedString<11>;
using String16 = FixedString<16>;
using String30 = FixedString<30>;
using String35 = FixedString<35>;

} // namespace qvjx
