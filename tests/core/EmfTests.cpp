/*
 * Checks the enhanced metafile parser Parse against byte streams built word by word. EmfWriter
 * appends little-endian records, and helpers pack 16-bit points, colours, float bits, UTF-16 text
 * and font and text records, so each test controls every field. An accepted file gives its header
 * and typed records in file order, with points, figure sizes and strings kept in shared pools that
 * PointsOf, CountsOf and TextOf resolve. A refused file gives an error naming the record and the
 * reason, with no records and empty pools. The truncation, huge-count and random-input tests hold
 * the parser to these rules across many damaged files.
 */
#include "emf/Emf.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace qvjx::emf {
namespace {

using Words = std::vector<std::uint32_t>;

// Stores a signed value as its two's complement word, for example -5 as 0xFFFFFFFB, so negative
// coordinates can sit in a word list.
std::uint32_t W(std::int64_t v) { return static_cast<std::uint32_t>(v); }
std::uint32_t P16(std::int16_t x, std::int16_t y) {
    // x goes in the low half and y in the high half; P16(-3, -4) gives 0xFFFCFFFD.
    return static_cast<std::uint16_t>(x) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(y))
                                               << 16;
}
// Red in the low byte, as COLORREF stores it: Rgb(10, 20, 30) is 0x001E140A.
std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r | g << 8 | b << 16; }
std::uint32_t FloatBits(float f) {
    std::uint32_t u = 0;
    // memcpy copies the float's bits without breaking aliasing rules; 1.0f gives 0x3F800000.
    std::memcpy(&u, &f, sizeof u);
    return u;
}
// UTF-16 text two characters a word, padded with NULs to `chars` characters.
Words Utf16(std::u16string_view s, std::size_t chars) {
    // Rounds up to whole words: "Hi" with 2 characters fills one word, 0x00690048, and "abc"
    // padded to 4 characters fills two, with the last half zero.
    Words out((chars + 1) / 2, 0);
    for (std::size_t i = 0; i < s.size() && i < chars; ++i) {
        out[i / 2] |= static_cast<std::uint32_t>(s[i]) << (16 * (i % 2));
    }
    return out;
}
// Appends `b` to a copy of `a`, so record bodies can be put together from parts with `+`.
Words operator+(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Enhanced metafile bytes written word by word, so that a test can say exactly which field is
// wrong.
class EmfWriter {
public:
    // An 88-byte header: bounds (0,0)-(99,99) pixels, frame 20 x 20 mm, a reference device of
    // 1000 x 800 pixels and 320 x 240 mm.
    EmfWriter& Header(std::uint16_t handles = 6, std::uint32_t signature = 0x464D4520) {
        // After bounds and frame come the signature, version 0x10000, byte and record counts left
        // 0, the handle count in the low 16 bits, no description or palette, and the device sizes:
        // 20 words, 88 bytes with type and size.
        return Record(EMR_HEADER, {0, 0, 99,      99, 0, 0, 2000, 2000, signature, 0x10000,
                                   0, 0, handles, 0,  0, 0, 1000, 800,  320,       240});
    }
    EmfWriter& Record(std::uint32_t type, const Words& words) {
        // The size field counts type and size too: the three words of Eof make a 20-byte record.
        return Sized(type, W(8 + 4 * words.size()), words);
    }
    // A record whose size field says `size`, whatever follows.
    EmfWriter& Sized(std::uint32_t type, std::uint32_t size, const Words& words) {
        // Writes the size as given even when it disagrees with the words that follow, so refusals
        // of bad sizes can be built.
        Put(type);
        Put(size);
        for (std::uint32_t w : words) {
            Put(w);
        }
        return *this;
    }
    // No palette entries, the palette offset 16, and the trailing size word repeating the record's
    // 20 bytes.
    EmfWriter& Eof() { return Record(EMR_EOF, {0, 16, 20}); }
    EmfWriter& Bytes(std::initializer_list<std::uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }

    std::vector<std::uint8_t> bytes;

private:
    void Put(std::uint32_t w) {
        // Least significant byte first, as the format stores every word.
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
        }
    }
};

// The bounding rectangle that opens every poly and text record; the parser does not use it in any
// check shown here.
const Words kBounds = {0, 0, 10, 10};

// A font record: height, width, escapement, orientation, weight, then italic, underline,
// strike-out and character set bytes, four precision bytes, and the face name.
Words Font(std::uint32_t handle, std::int32_t height, std::int32_t escapement, std::int32_t weight,
           bool italic, std::u16string_view face) {
    // One word holds italic in its low byte, with underline, strike-out and character set left 0,
    // and one word of precision bytes is 0; with the 16 words of a 32-character face the record is
    // 104 bytes.
    return Words{handle,    W(height),        0, W(escapement), W(escapement),
                 W(weight), italic ? 1u : 0u, 0} +
           Utf16(face, 32);
}

// EXTTEXTOUTW with the rectangle, the string at byte 76 and the advances after it.
Words TextOut(std::int32_t x, std::int32_t y, std::u16string_view s, std::uint32_t options) {
    const std::uint32_t chars = W(s.size());
    // The fixed part before the string is 76 bytes; the string is padded to whole words, so
    // "Hello" (5 characters, 12 bytes) puts the advances at 88.
    const std::uint32_t dxAt = 76 + 4 * ((chars + 1) / 2);
    // Scales of 1.0, the reference point, character count, string offset 76, options, the
    // rectangle (1, 2, 3, 4) and the advances' offset, then the string and one advance of 7 per
    // character.
    return kBounds + Words{GM_COMPATIBLE,
                           FloatBits(1.0f),
                           FloatBits(1.0f),
                           W(x),
                           W(y),
                           chars,
                           76,
                           options,
                           1,
                           2,
                           3,
                           4,
                           dxAt} +
           Utf16(s, s.size()) + Words(chars, 7);
}

// A file with one record of every kind the sketches use, a harmless setting in between, and
// bytes after the end that must not be read.
std::vector<std::uint8_t> GoodFile() {
    EmfWriter w;
    // Among the values: a polygon coordinate of -100000 that needs 32 bits, negative 16-bit
    // points, a poly-polygon whose figure sizes 3 and 2 add up to its 5 points, and a restore with
    // a relative level of -1.
    w.Header()
        .Record(EMR_SETMAPMODE, {MM_ISOTROPIC})
        .Record(EMR_SETWINDOWEXTEX, {200, 200})
        .Record(EMR_SETWINDOWORGEX, {W(-5), 7})
        .Record(EMR_SETVIEWPORTEXTEX, {100, W(-100)})
        .Record(EMR_SETVIEWPORTORGEX, {3, 4})
        .Record(EMR_SETBKMODE, {TRANSPARENT})
        .Record(EMR_SETTEXTALIGN, {TA_CENTER | TA_BASELINE})
        .Record(EMR_SETTEXTCOLOR, {Rgb(10, 20, 30)})
        .Record(EMR_SETPOLYFILLMODE, {WINDING})
        .Record(EMR_CREATEPEN, {1, PS_DASH, 25, 0, Rgb(255, 0, 0)})
        .Record(EMR_EXTCREATEPEN, {2, 0, 0, 0, 0, PS_GEOMETRIC | PS_DASHDOT | PS_ENDCAP_FLAT, 12,
                                   BS_SOLID, Rgb(0, 0, 255), 0, 0})
        .Record(EMR_CREATEBRUSHINDIRECT, {3, BS_HATCHED, Rgb(0, 128, 0), HS_DIAGCROSS})
        .Record(EMR_EXTCREATEFONTINDIRECTW, Font(4, -120, 900, 700, true, u"Arial"))
        .Record(EMR_SELECTOBJECT, {1})
        .Record(EMR_SELECTOBJECT, {NULL_BRUSH})
        .Record(EMR_SETMITERLIMIT, {10})
        .Record(EMR_SAVEDC, {})
        .Record(EMR_RECTANGLE, {1, 2, 3, 4})
        .Record(EMR_ELLIPSE, {5, 6, 7, 8})
        .Record(EMR_POLYGON, kBounds + Words{3, W(-100000), 5, 7, 8, 9, W(-10)})
        .Record(EMR_POLYLINE16, kBounds + Words{2, P16(1, 2), P16(-3, -4)})
        .Record(EMR_POLYBEZIER16, kBounds + Words{4, P16(0, 0), P16(1, 1), P16(2, 2), P16(3, 3)})
        .Record(EMR_POLYPOLYGON16,
                kBounds + Words{2, 5, 3, 2, P16(0, 0), P16(9, 0), P16(9, 9), P16(1, 1), P16(2, 2)})
        .Record(EMR_MOVETOEX, {10, 20})
        .Record(EMR_LINETO, {30, 40})
        .Record(EMR_RESTOREDC, {W(-1)})
        .Record(EMR_EXTTEXTOUTW, TextOut(50, 60, u"Hi", ETO_OPAQUE))
        .Record(EMR_DELETEOBJECT, {1})
        .Eof()
        .Bytes({0xDE, 0xAD, 0xBE, 0xEF, 0x01});
    // Moves the bytes out so the writer's buffer is not copied.
    return std::move(w.bytes);
}

// The good file's size without the bytes after its end.
std::size_t GoodFileEnd() { return GoodFile().size() - 5; }

// Parses a whole byte vector; the truncation and limit tests call Parse on spans and vectors
// directly.
ParseResult ParseBytes(const std::vector<std::uint8_t>& bytes) { return Parse(bytes); }

template <typename T> const T& As(const ParseResult& r, std::size_t i) {
    // at() and std::get both throw on a wrong place or a wrong record kind, so a mismatch fails
    // the test with an exception instead of reading a wrong alternative.
    return std::get<T>(r.records.at(i).data);
}

TEST(EmfParseTest, GoodFileGivesHeaderAndRecordsInOrder) {
    const ParseResult r = ParseBytes(GoodFile());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.error, "");

    EXPECT_EQ(r.header.bounds, (Rect{0, 0, 99, 99}));
    EXPECT_EQ(r.header.frame, (Rect{0, 0, 2000, 2000}));
    EXPECT_EQ(r.header.version, 0x10000u);
    EXPECT_EQ(r.header.handles, 6);
    EXPECT_EQ(r.header.devicePixels, (Size{1000, 800}));
    EXPECT_EQ(r.header.deviceMillimeters, (Size{320, 240}));

    // Every record but the header, the miter limit (read and dropped) and EMR_EOF.
    ASSERT_EQ(r.records.size(), 27u);
    std::vector<std::uint32_t> types;
    for (const Record& rec : r.records) {
        types.push_back(rec.type);
    }
    EXPECT_EQ(types, (std::vector<std::uint32_t>{EMR_SETMAPMODE,
                                                 EMR_SETWINDOWEXTEX,
                                                 EMR_SETWINDOWORGEX,
                                                 EMR_SETVIEWPORTEXTEX,
                                                 EMR_SETVIEWPORTORGEX,
                                                 EMR_SETBKMODE,
                                                 EMR_SETTEXTALIGN,
                                                 EMR_SETTEXTCOLOR,
                                                 EMR_SETPOLYFILLMODE,
                                                 EMR_CREATEPEN,
                                                 EMR_EXTCREATEPEN,
                                                 EMR_CREATEBRUSHINDIRECT,
                                                 EMR_EXTCREATEFONTINDIRECTW,
                                                 EMR_SELECTOBJECT,
                                                 EMR_SELECTOBJECT,
                                                 EMR_SAVEDC,
                                                 EMR_RECTANGLE,
                                                 EMR_ELLIPSE,
                                                 EMR_POLYGON,
                                                 EMR_POLYLINE16,
                                                 EMR_POLYBEZIER16,
                                                 EMR_POLYPOLYGON16,
                                                 EMR_MOVETOEX,
                                                 EMR_LINETO,
                                                 EMR_RESTOREDC,
                                                 EMR_EXTTEXTOUTW,
                                                 EMR_DELETEOBJECT}));
    // Places in the file count the header and the dropped record.
    EXPECT_EQ(r.records.front().index, 1u);
    // Entry 15 is EMR_SAVEDC, the 17th record after the header, because the miter limit at 16 was
    // read and dropped.
    EXPECT_EQ(r.records[15].index, 17u);

    EXPECT_EQ(As<SetMapMode>(r, 0).mode, MM_ISOTROPIC);
    EXPECT_EQ(As<SetWindowExt>(r, 1).extent, (Size{200, 200}));
    EXPECT_EQ(As<SetWindowOrg>(r, 2).origin, (Point{-5, 7}));
    EXPECT_EQ(As<SetViewportExt>(r, 3).extent, (Size{100, -100}));
    EXPECT_EQ(As<SetViewportOrg>(r, 4).origin, (Point{3, 4}));
    EXPECT_EQ(As<SetBkMode>(r, 5).mode, TRANSPARENT);
    EXPECT_EQ(As<SetTextAlign>(r, 6).align, TA_CENTER | TA_BASELINE);
    EXPECT_EQ(As<SetTextColor>(r, 7).color, (Color{10, 20, 30}));
    EXPECT_EQ(As<SetPolyFillMode>(r, 8).mode, WINDING);

    const auto& pen = As<CreatePen>(r, 9);
    EXPECT_EQ(pen.handle, 1u);
    EXPECT_EQ(pen.style, PS_DASH);
    EXPECT_EQ(pen.width, 25);
    EXPECT_EQ(pen.color, (Color{255, 0, 0}));
    const auto& extPen = As<CreatePen>(r, 10);
    EXPECT_EQ(extPen.handle, 2u);
    EXPECT_EQ(extPen.style, PS_GEOMETRIC | PS_DASHDOT | PS_ENDCAP_FLAT);
    EXPECT_EQ(extPen.width, 12);
    EXPECT_EQ(extPen.brushStyle, BS_SOLID);
    EXPECT_EQ(extPen.color, (Color{0, 0, 255}));
    const auto& brush = As<CreateBrush>(r, 11);
    EXPECT_EQ(brush.handle, 3u);
    EXPECT_EQ(brush.style, BS_HATCHED);
    EXPECT_EQ(brush.color, (Color{0, 128, 0}));
    EXPECT_EQ(brush.hatch, HS_DIAGCROSS);
    const auto& font = As<CreateFont>(r, 12);
    EXPECT_EQ(font.handle, 4u);
    EXPECT_EQ(font.height, -120);
    EXPECT_EQ(font.escapement, 900);
    EXPECT_EQ(font.orientation, 900);
    EXPECT_EQ(font.weight, 700);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
    // The face comes from a 32-character field padded with NULs, yet reads back as just the five
    // letters.
    EXPECT_EQ(r.TextOf(font.face), u"Arial");

    EXPECT_EQ(As<SelectObject>(r, 13).handle, 1u);
    EXPECT_EQ(As<SelectObject>(r, 14).handle, NULL_BRUSH);
    EXPECT_EQ(As<Rectangle>(r, 16).box, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(As<Ellipse>(r, 17).box, (Rect{5, 6, 7, 8}));

    const auto& polygon = As<Poly>(r, 18);
    EXPECT_EQ(polygon.shape, Shape::Polygon);
    // Points are copied out of the shared pool; the 32-bit value -100000 survives, which a 16-bit
    // read could not hold.
    EXPECT_EQ(
        std::vector<Point>(r.PointsOf(polygon.points).begin(), r.PointsOf(polygon.points).end()),
        (std::vector<Point>{{-100000, 5}, {7, 8}, {9, -10}}));
    const auto& polyline = As<Poly>(r, 19);
    EXPECT_EQ(polyline.shape, Shape::Polyline);
    ASSERT_EQ(r.PointsOf(polyline.points).size(), 2u);
    EXPECT_EQ(r.PointsOf(polyline.points)[1], (Point{-3, -4})); // 16-bit values keep their sign
    EXPECT_EQ(As<Poly>(r, 20).shape, Shape::Bezier);
    EXPECT_EQ(r.PointsOf(As<Poly>(r, 20).points).size(), 4u);
    const auto& polyPolygon = As<Poly>(r, 21);
    ASSERT_EQ(r.CountsOf(polyPolygon.counts).size(), 2u);
    // The figure sizes come from their own pool, in the order written: 3, then 2.
    EXPECT_EQ(r.CountsOf(polyPolygon.counts)[0], 3u);
    EXPECT_EQ(r.CountsOf(polyPolygon.counts)[1], 2u);
    EXPECT_EQ(r.PointsOf(polyPolygon.points).back(), (Point{2, 2}));

    EXPECT_EQ(As<MoveTo>(r, 22).point, (Point{10, 20}));
    EXPECT_EQ(As<LineTo>(r, 23).point, (Point{30, 40}));
    // The relative level is signed: W(-1) reads back as -1.
    EXPECT_EQ(As<RestoreDC>(r, 24).relative, -1);
    const auto& text = As<Text>(r, 25);
    EXPECT_EQ(text.reference, (Point{50, 60}));
    EXPECT_EQ(text.options, ETO_OPAQUE);
    EXPECT_EQ(text.rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(text.graphicsMode, GM_COMPATIBLE);
    EXPECT_EQ(r.TextOf(text.text), u"Hi");
    EXPECT_EQ(As<DeleteObject>(r, 26).handle, 1u);

    EXPECT_TRUE(r.unsupportedTypes.empty());
    EXPECT_EQ(r.unsupportedRecords, 0u);
}

TEST(EmfParseTest, TextWithoutRectangleHasItsStringAfterTheShorterRecord) {
    // With ETO_NO_RECT the rectangle is left out: the advances' offset sits where it was.
    EmfWriter w;
    w.Header()
        .Record(EMR_EXTTEXTOUTW, kBounds + Words{GM_ADVANCED, 0, 0, 7, 8, 3, 60, ETO_NO_RECT, 68} +
                                     Utf16(u"abc", 4) + Words{1, 1, 1})
        .Eof();
    const ParseResult r = ParseBytes(w.bytes);
    ASSERT_TRUE(r.ok) << r.error;
    const auto& text = As<Text>(r, 0);
    EXPECT_EQ(r.TextOf(text.text), u"abc");
    EXPECT_EQ(text.reference, (Point{7, 8}));
    // With ETO_NO_RECT the record keeps an empty rectangle instead of reading the string's bytes
    // as one.
    EXPECT_EQ(text.rect, (Rect{}));
    EXPECT_EQ(text.graphicsMode, GM_ADVANCED);
}

TEST(EmfParseTest, UnsupportedTypesAreListedOnceInOrderAndHarmlessOnesNot) {
    EmfWriter w;
    w.Header()
        .Record(EMR_BITBLT, Words(20, 0))
        .Record(EMR_SETWORLDTRANSFORM, Words(6, 0))
        .Record(EMR_SETROP2, {13})
        .Record(EMR_SETWORLDTRANSFORM, Words(6, 0))
        .Record(EMR_SETMITERLIMIT, {4})
        .Record(EMR_SETSTRETCHBLTMODE, {3})
        .Record(EMR_GDICOMMENT, {4, 0x12345678})
        .Record(EMR_SETBRUSHORGEX, {0, 0})
        .Record(EMR_SAVEDC, {})
        .Eof();
    const ParseResult r = ParseBytes(w.bytes);
    ASSERT_TRUE(r.ok) << r.error;
    // Each unsupported type appears once however often it occurs, and not in file order:
    // EMR_BITBLT comes first in the file but last here.
    EXPECT_EQ(r.unsupportedTypes,
              (std::vector<std::uint32_t>{EMR_SETROP2, EMR_SETWORLDTRANSFORM, EMR_BITBLT}));
    // Four unsupported records in all, since EMR_SETWORLDTRANSFORM counts twice; the harmless
    // settings and the comment are dropped without being counted.
    EXPECT_EQ(r.unsupportedRecords, 4u);
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0].type, EMR_SAVEDC);
}

TEST(EmfParseTest, StockObjectsNeedNoObjectTable) {
    EmfWriter w;
    // An object table of size 0 still accepts stock handles, because they are not looked up in the
    // table, even when deleted.
    w.Header(0)
        .Record(EMR_SELECTOBJECT, {WHITE_BRUSH})
        .Record(EMR_SELECTOBJECT, {DC_PEN})
        .Record(EMR_DELETEOBJECT, {BLACK_PEN})
        .Eof();
    const ParseResult r = ParseBytes(w.bytes);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.records.size(), 3u);
}

struct RefusalCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    // Made by a function so each case builds its bytes freshly when run.
    const char* error; // a part of the expected reason, with the record it names
};

// The header comes first and EMR_EOF last, so the record under test is always record 1 in the
// error text.
std::vector<std::uint8_t> WithRecord(std::uint32_t type, const Words& words) {
    EmfWriter w;
    w.Header().Record(type, words).Eof();
    return std::move(w.bytes);
}

const RefusalCase kRefusals[] = {
    {"empty", [] { return std::vector<std::uint8_t>{}; },
     "the file is too short for a header (0 bytes)"},
    {"shorter than a header", [] { return std::vector<std::uint8_t>(87, 0); },
     "too short for a header (87 bytes)"},
    {"larger than the limit",
     [] {
         std::vector<std::uint8_t> b = GoodFile();
         // One byte over kMaxEmfBytes is refused from the size alone, before any record is read.
         b.resize(kMaxEmfBytes + 1);
         return b;
     },
     "larger than 16 MiB"},
    {"first record not a header",
     [] {
         EmfWriter w;
         // 22 words make a record long enough for a header, so only its type can cause the
         // refusal.
         w.Record(EMR_SAVEDC, Words(22, 0)).Eof();
         return w.bytes;
     },
     "record 0 (EMR_SAVEDC): the first record is not EMR_HEADER"},
    {"bad signature",
     [] {
         EmfWriter w;
         // A signature one off from the good value.
         w.Header(6, 0x464D4521).Eof();
         return w.bytes;
     },
     "record 0 (EMR_HEADER): the signature is not \" EMF\""},
    {"header record too short",
     [] {
         EmfWriter w;
         // 19 words make 84 bytes, four short of the 88 a header needs.
         w.Record(EMR_HEADER, Words(19, 0)).Record(EMR_SAVEDC, Words(10, 0)).Eof();
         return w.bytes;
     },
     "record 0 (EMR_HEADER): the header: 88 bytes needed, the record has 84"},
    {"description outside the header",
     [] {
         EmfWriter w;
         // A description of 8 characters (16 bytes) at offset 80, which begins inside the 88-byte
         // fixed header.
         w.Record(EMR_HEADER, {0, 0, 99, 99, 0, 0,    2000, 2000, 0x464D4520, 0x10000, 0,
                               0, 6, 8,  80, 0, 1000, 800,  320,  240,        0,       0})
             .Eof();
         return w.bytes;
     },
     "record 0 (EMR_HEADER): the description (16 bytes at 80)"},
    {"record size below 8",
     [] {
         EmfWriter w;
         // A size of 4 cannot even cover the type and size words.
         w.Header().Sized(EMR_SAVEDC, 4, {}).Eof();
         return w.bytes;
     },
     "record 1 (EMR_SAVEDC): its size 4 is less than 8 bytes"},
    {"record size not a multiple of 4",
     [] {
         EmfWriter w;
         // 14 passes the minimum of 8 but is not a whole number of words.
         w.Header().Sized(EMR_SETMAPMODE, 14, {1, 0}).Eof();
         return w.bytes;
     },
     "record 1 (EMR_SETMAPMODE): its size 14 is not a multiple of 4"},
    {"record past the end",
     [] {
         EmfWriter w;
         // Only 20 bytes follow the previous record, so a size of 400 cannot fit.
         w.Header().Record(EMR_SAVEDC, {}).Sized(EMR_EOF, 400, {0, 16, 20});
         return w.bytes;
     },
     "record 2 (EMR_EOF): its size 400 runs past the end of the file (20 bytes left)"},
    {"no EOF",
     [] {
         EmfWriter w;
         // The file ends cleanly after the header and one record; without EMR_EOF it is still
         // refused.
         w.Header().Record(EMR_SAVEDC, {});
         return w.bytes;
     },
     "EMR_EOF: missing: the file ends after 2 records"},
    {"ends inside a record's type and size",
     [] {
         EmfWriter w;
         // Four bytes after the last record hold a type but no size.
         w.Header().Record(EMR_SAVEDC, {}).Bytes({14, 0, 0, 0});
         return w.bytes;
     },
     "record 2: cut short: 4 bytes left for its type and size"},
    {"record type 0", [] { return WithRecord(0, {}); }, "record 1 (type 0): unknown record type"},
    {"record type past the format", [] { return WithRecord(123, {}); },
     "record 1 (type 123): unknown record type"},
    {"second header", [] { return WithRecord(EMR_HEADER, Words(20, 0)); },
     "record 1 (EMR_HEADER): a second header"},
    {"mode without its value", [] { return WithRecord(EMR_SETMAPMODE, {}); },
     "record 1 (EMR_SETMAPMODE): a mode: 12 bytes needed, the record has 8"},
    {"truncated 16-bit points",
     [] {
         // 10 points of 16 bits need 8 + 16 + 4 + 40 = 68 bytes; the record has 7 words after type
         // and size, 36 bytes.
         return WithRecord(EMR_POLYGON16, kBounds + Words{10, 1, 2});
     },
     "record 1 (EMR_POLYGON16): the points: 68 bytes needed, the record has 36"},
    {"truncated 32-bit points",
     [] {
         // Two 32-bit points need 8 + 16 + 4 + 16 = 44 bytes; the record has 40.
         return WithRecord(EMR_POLYLINE, kBounds + Words{2, 1, 2, 3});
     },
     "record 1 (EMR_POLYLINE): the points: 44 bytes needed, the record has 40"},
    {"count beyond any file",
     [] {
         // 0xFFFFFFFF points of 4 bytes plus the 28-byte fixed part make 17179869208, which the
         // message shows in full, so the sum did not wrap to 32 bits.
         return WithRecord(EMR_POLYBEZIER16, kBounds + Words{0xFFFFFFFF, 1});
     },
     "the points: 17179869208 bytes needed, the record has 32"},
    {"figure count beyond any file",
     [] {
         // The figure sizes alone need 4 × 0xFFFFFFFF + 32 bytes, refused before any point is
         // read.
         return WithRecord(EMR_POLYPOLYGON16, kBounds + Words{0xFFFFFFFF, 1, 1});
     },
     "record 1 (EMR_POLYPOLYGON16): the figure sizes: 17179869212 bytes needed"},
    {"figure sizes that do not add up",
     [] {
         return WithRecord(EMR_POLYPOLYLINE16,
                           kBounds + Words{2, 3, 2, 2, P16(0, 0), P16(1, 1), P16(2, 2)});
     },
     "record 1 (EMR_POLYPOLYLINE16): the figure sizes add up to 4 points, not 3"},
    {"figure sizes that overflow 32 bits",
     [] {
         return WithRecord(EMR_POLYPOLYLINE16,
                           kBounds + Words{2, 1, 0x80000000u, 0x80000001u, P16(0, 0)});
     },
     "the figure sizes add up to 4294967297 points, not 1"},
    {"Bezier without whole segments",
     [] {
         // A Bézier needs a start point plus three per segment; 3 points leave no whole segment.
         return WithRecord(EMR_POLYBEZIER16, kBounds + Words{3, P16(0, 0), P16(1, 1), P16(2, 2)});
     },
     "record 1 (EMR_POLYBEZIER16): a B\xC3\xA9zier of 3 points (not 1 + 3n)"},
    {"string past the record",
     [] {
         Words t = TextOut(0, 0, u"Hello", 0);
         // Word 10 of the text body is the string's offset; 5000 lies far past the record.
         t[10] = 5000; // the string's offset
         return WithRecord(EMR_EXTTEXTOUTW, t);
     },
     "record 1 (EMR_EXTTEXTOUTW): the string (10 bytes at 5000) lies outside the record"},
    {"string inside the fixed part",
     [] {
         Words t = TextOut(0, 0, u"Hello", 0);
         // Offset 40 points into the 76-byte fixed part, where the string cannot be.
         t[10] = 40;
         return WithRecord(EMR_EXTTEXTOUTW, t);
     },
     "the string (10 bytes at 40) lies outside the record"},
    {"absurd character count",
     [] {
         Words t = TextOut(0, 0, u"Hello", 0);
         // Word 9 is the character count; at 2 bytes each the string would need 4294967294 bytes.
         t[9] = 0x7FFFFFFF; // the character count
         return WithRecord(EMR_EXTTEXTOUTW, t);
     },
     "the string (4294967294 bytes at 76)"},
    {"advances past the record",
     [] {
         Words t = TextOut(0, 0, u"Hello", 0);
         // Cutting two words leaves the record at 100 bytes, but the five advances need 88 + 20 =
         // 108.
         t.resize(t.size() - 2); // two of the five advances cut off
         return WithRecord(EMR_EXTTEXTOUTW, t);
     },
     "the character advances (20 bytes at 88)"},
    {"text record too short", [] { return WithRecord(EMR_EXTTEXTOUTW, Words(10, 0)); },
     "record 1 (EMR_EXTTEXTOUTW): a text: 56 bytes needed, the record has 48"},
    {"font record too short",
     [] {
         Words f = Font(1, -10, 0, 400, false, u"Arial");
         // One face word short: 100 bytes where 104 are needed.
         f.resize(f.size() - 1);
         return WithRecord(EMR_EXTCREATEFONTINDIRECTW, f);
     },
     "record 1 (EMR_EXTCREATEFONTINDIRECTW): a font: 104 bytes needed, the record has 100"},
    {"pen dash lengths past the record",
     [] {
         // The 11th word is the dash-length count: 1000 entries need 52 + 4000 = 4052 bytes.
         return WithRecord(EMR_EXTCREATEPEN, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1000});
     },
     "record 1 (EMR_EXTCREATEPEN): the dash lengths: 4052 bytes needed"},
    {"pen pattern past the record",
     [] {
         // Offset 52 with 40 bytes puts the pattern header right after the 52-byte record's end.
         return WithRecord(EMR_EXTCREATEPEN, {1, 52, 40, 0, 0, 0, 1, 0, 0, 0, 0});
     },
     "the pattern header (40 bytes at 52) lies outside the record of 52 bytes"},
    {"palette past the end record",
     [] {
         EmfWriter w;
         // Three palette entries of 4 bytes at offset 16 need 28 bytes, but EMR_EOF's record is
         // 20.
         w.Header().Record(EMR_EOF, {3, 16, 32});
         return w.bytes;
     },
     "record 1 (EMR_EOF): the palette (12 bytes at 16) lies outside the record of 20 bytes"},
    {"created object 0",
     [] {
         // Handle 0 is refused even though it is less than the table size of 6.
         return WithRecord(EMR_CREATEBRUSHINDIRECT, {0, 0, 0, 0});
     },
     "record 1 (EMR_CREATEBRUSHINDIRECT): object 0 lies outside the object table of 6"},
    {"created object beyond the table",
     [] {
         // With a table of 6, the handle equal to the size is already outside.
         return WithRecord(EMR_CREATEPEN, {6, 0, 1, 0, 0});
     },
     "record 1 (EMR_CREATEPEN): object 6 lies outside the object table of 6"},
    {"selected object beyond the table", [] { return WithRecord(EMR_SELECTOBJECT, {70000}); },
     "record 1 (EMR_SELECTOBJECT): object 70000 lies outside the object table of 6"},
    {"deleted object beyond the table", [] { return WithRecord(EMR_DELETEOBJECT, {0x7FFFFFFF}); },
     "record 1 (EMR_DELETEOBJECT): object 2147483647 lies outside"},
    {"unknown stock object", [] { return WithRecord(EMR_SELECTOBJECT, {0x80000020u}); },
     "record 1 (EMR_SELECTOBJECT): unknown stock object 32"},
};

TEST(EmfParseTest, DamagedFilesAreRefusedWithRecordAndReason) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        const ParseResult r = ParseBytes(c.bytes());
        EXPECT_FALSE(r.ok);
        // The expected text only has to appear within the error, so a reason can carry more
        // detail.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // A refusal keeps nothing: no records and empty point and text pools.
        EXPECT_TRUE(r.records.empty());
        EXPECT_TRUE(r.points.empty());
        EXPECT_TRUE(r.text.empty());
    }
}

TEST(EmfParseTest, EveryCutOfAGoodFileIsRefused) {
    // Without EMR_EOF nothing is drawn: a cut at a record boundary is refused as surely as
    // one inside a record.
    const std::vector<std::uint8_t> good = GoodFile();
    const std::size_t end = GoodFileEnd();
    // The good file without its trailing bytes must parse, otherwise every refusal below would
    // prove nothing.
    ASSERT_TRUE(Parse(std::span(good).first(end)).ok);
    // Every shorter prefix, down to 0 bytes, must be refused, including cuts that fall exactly
    // between records.
    for (std::size_t n = 0; n < end; ++n) {
        SCOPED_TRACE(n);
        const ParseResult r = Parse(std::span(good).first(n));
        ASSERT_FALSE(r.ok);
        ASSERT_FALSE(r.error.empty());
        ASSERT_TRUE(r.records.empty());
    }
}

// Lowers the address-space limit of the process for a scope, so that an allocation sized by a
// count the bytes cannot hold fails at once instead of passing unnoticed under overcommit.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t headroom) {
        // Works only if the current limit can be read and the process size found; otherwise the
        // limit stays inactive and the test using it fails its check.
        m_active = getrlimit(RLIMIT_AS, &m_saved) == 0 && CurrentSize() > 0;
        if (m_active) {
            rlimit lowered = m_saved;
            // New soft limit: the present size plus `headroom`, held at the hard limit when one is
            // set.
            lowered.rlim_cur = CurrentSize() + headroom;
            if (m_saved.rlim_max != RLIM_INFINITY && lowered.rlim_cur > m_saved.rlim_max) {
                lowered.rlim_cur = m_saved.rlim_max;
            }
            m_active = setrlimit(RLIMIT_AS, &lowered) == 0;
        }
    }
    ~AddressSpaceLimit() {
        // Puts the saved limit back so later tests run without the lowered limit.
        if (m_active) {
            setrlimit(RLIMIT_AS, &m_saved);
        }
    }
    bool active() const { return m_active; }

private:
    // The first field of /proc/self/statm is the process's total size in pages; 0 when the file
    // cannot be read or parsed.
    static std::size_t CurrentSize() {
        std::FILE* f = std::fopen("/proc/self/statm", "r");
        if (f == nullptr) {
            return 0;
        }
        unsigned long pages = 0;
        const int read = std::fscanf(f, "%lu", &pages);
        std::fclose(f);
        return read == 1 ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
    }

    rlimit m_saved{};
    bool m_active = false;
};

TEST(EmfParseTest, HugeCountsAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizers reserve address space of their own";
#else
    // Records that claim billions of points, figures or characters in a few bytes: each must
    // be refused from its size alone, within 256 MiB more address space than the test has.
    const std::vector<std::vector<std::uint8_t>> files = {
        WithRecord(EMR_POLYGON, kBounds + Words{0xFFFFFFFF}),
        WithRecord(EMR_POLYLINE16, kBounds + Words{0xFFFFFFFF}),
        WithRecord(EMR_POLYPOLYGON, kBounds + Words{0xFFFFFFFF, 0xFFFFFFFF}),
        WithRecord(EMR_POLYPOLYLINE16, kBounds + Words{1, 0xFFFFFFFF, 0xFFFFFFFF}),
        WithRecord(EMR_EXTTEXTOUTW,
                   kBounds + Words{1, 0, 0, 0, 0, 0xFFFFFFFF, 76, 0, 0, 0, 0, 0, 0}),
        WithRecord(EMR_EXTCREATEPEN, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFFFFFFFF}),
    };
    // 256 MiB more than the process uses now: any allocation sized by these counts would need far
    // more and fail.
    AddressSpaceLimit limit(256u << 20);
    ASSERT_TRUE(limit.active());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        ParseResult r;
        // A failed allocation would throw here, so passing shows the counts were refused before
        // anything was sized by them.
        EXPECT_NO_THROW(r = Parse(files[i]));
        EXPECT_FALSE(r.ok);
        // Each refusal names record 1, the record under test, not the header or the file.
        EXPECT_EQ(r.error.rfind("record 1 (", 0), 0u) << r.error;
    }
#endif
}

// What must hold for any input: a refusal has a reason and no records; an accepted file's
// records point only into its pools and carry a place in the file after the header.
void ExpectConsistent(const ParseResult& r) {
    if (!r.ok) {
        ASSERT_FALSE(r.error.empty());
        ASSERT_TRUE(r.records.empty());
        return;
    }
    ASSERT_TRUE(r.error.empty());
    // Places must rise strictly, since each record keeps its own position in the file.
    std::uint32_t lastIndex = 0;
    for (const Record& rec : r.records) {
        ASSERT_GT(rec.index, lastIndex);
        lastIndex = rec.index;
        if (const auto* p = std::get_if<Poly>(&rec.data)) {
            ASSERT_EQ(r.PointsOf(p->points).size(), p->points.count);
            ASSERT_EQ(r.CountsOf(p->counts).size(), p->counts.count);
            std::uint64_t sum = 0;
            for (std::uint32_t n : r.CountsOf(p->counts)) {
                sum += n;
            }
            // A Poly's figure sizes must add up to its point count; the sum is 64-bit so huge
            // sizes cannot wrap into a match.
            ASSERT_EQ(sum, p->points.count);
        } else if (const auto* t = std::get_if<Text>(&rec.data)) {
            ASSERT_EQ(r.TextOf(t->text).size(), t->text.count);
        } else if (const auto* f = std::get_if<CreateFont>(&rec.data)) {
            // A face never holds more than its 32-character field.
            ASSERT_LE(f->face.count, 32u);
            ASSERT_EQ(r.TextOf(f->face).size(), f->face.count);
        }
    }
}

TEST(EmfParseTest, RandomByteFlipsNeverBreakTheParser) {
    const std::vector<std::uint8_t> good = GoodFile();
    // A fixed seed so every run makes the same damaged files and a failing round can be repeated.
    std::mt19937 random(20240611);
    // Positions cover the whole file, the trailing bytes after EMR_EOF too.
    std::uniform_int_distribution<std::size_t> at(0, good.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    std::uniform_int_distribution<int> flips(1, 6);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        for (int n = flips(random); n > 0; --n) {
            bytes[at(random)] = static_cast<std::uint8_t>(value(random));
        }
        SCOPED_TRACE(round);
        const ParseResult r = Parse(bytes);
        ExpectConsistent(r);
        accepted += r.ok ? 1 : 0;
    }
    // Flips in coordinates and colours leave the file readable: both paths ran.
    EXPECT_GT(accepted, 100);
    // Both bounds show that the flips reach both the accepting and the refusing paths.
    EXPECT_LT(accepted, 4900);
}

TEST(EmfParseTest, RandomRecordsAfterAGoodHeaderNeverBreakTheParser) {
    std::mt19937 random(7);
    // Types from 0 to 130, known and unknown; bodies of up to 24 words, short and long enough for
    // most fixed parts.
    std::uniform_int_distribution<std::uint32_t> type(0, 130);
    std::uniform_int_distribution<std::uint32_t> words(0, 24);
    std::uniform_int_distribution<std::uint32_t> any;
    for (int round = 0; round < 2000; ++round) {
        EmfWriter w;
        // A table of 8 handles, so the small values below often form valid handles.
        w.Header(8);
        for (int n = 0; n < 12; ++n) {
            Words body(words(random));
            for (std::uint32_t& x : body) {
                // Small values are counts and handles that fit; large ones test the limits.
                x = any(random) % 2 == 0 ? any(random) % 16 : any(random);
            }
            w.Record(type(random), body);
        }
        w.Eof();
        SCOPED_TRACE(round);
        // No assertion on `ok`: whatever the parser decides, the result must keep the rules
        // ExpectConsistent checks.
        ExpectConsistent(Parse(w.bytes));
    }
}

} // namespace
} // namespace qvjx::emf
