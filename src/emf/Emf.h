#pragma once

// Enhanced metafiles (EMF), as the sketch files use them: a parser from the bytes of a file to
// its header and a list of drawing records, for a player to draw.
//
// The file is untrusted input. Every record is checked against its own declared size before a
// field is read, and every count or offset against the bytes the record really holds, so a
// damaged file is refused with the record and the reason, never read past its end, and never
// makes the parser allocate more than the bytes it holds justify (points, figure sizes and
// strings go into three shared pools that grow with what was read, never with what a count
// claims).
//
// A file without an EMR_EOF record is refused: a sketch cut short would otherwise draw half a
// picture without anyone noticing. Records after EMR_EOF are not read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qvjx::emf {

// Larger files are refused before a byte is read; sketches are a few kilobytes.
inline constexpr std::size_t kMaxEmfBytes = 16u * 1024u * 1024u;

// Record types, with the names of the public format documentation.
enum : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_SETBRUSHORGEX = 13,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPPERFLAGS = 16,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ARC = 45,
    EMR_LINETO = 54,
    EMR_SETARCDIRECTION = 57,
    EMR_SETMITERLIMIT = 58,
    EMR_BEGINPATH = 59,
    EMR_GDICOMMENT = 70,
    EMR_BITBLT = 76,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_EXTCREATEPEN = 95,
    EMR_SETICMMODE = 98,
    EMR_CREATECOLORSPACEW = 122, // the highest type the format defines
};

// Map modes, background modes, fill modes.
enum : std::uint32_t {
    MM_TEXT = 1,
    MM_LOMETRIC = 2,
    MM_HIMETRIC = 3,
    MM_LOENGLISH = 4,
    MM_HIENGLISH = 5,
    MM_TWIPS = 6,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8,
};
enum : std::uint32_t { TRANSPARENT = 1, OPAQUE = 2 };
enum : std::uint32_t { ALTERNATE = 1, WINDING = 2 };

// Text alignment flags: TA_CENTER includes the TA_RIGHT bit and TA_BASELINE the TA_BOTTOM bit.
enum : std::uint32_t {
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
// EXTTEXTOUT options.
enum : std::uint32_t { ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4, ETO_NO_RECT = 0x100 };
// The text record's graphics mode: in the advanced mode the escapement turns with the mapping.
enum : std::uint32_t { GM_COMPATIBLE = 1, GM_ADVANCED = 2 };

// Pen styles: the line style in the low bits, end cap, join and type above it.
enum : std::uint32_t {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    PS_USERSTYLE = 7,
    PS_ALTERNATE = 8,
    PS_STYLE_MASK = 0xF,
    PS_ENDCAP_ROUND = 0x000,
    PS_ENDCAP_SQUARE = 0x100,
    PS_ENDCAP_FLAT = 0x200,
    PS_ENDCAP_MASK = 0xF00,
    PS_JOIN_ROUND = 0x0000,
    PS_JOIN_BEVEL = 0x1000,
    PS_JOIN_MITER = 0x2000,
    PS_JOIN_MASK = 0xF000,
    PS_GEOMETRIC = 0x10000,
};
enum : std::uint32_t { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
// Hatch styles; the two diagonals are named for a y-down device: HS_FDIAGONAL runs from the
// upper left to the lower right as seen on the screen, HS_BDIAGONAL from the lower left up.
enum : std::uint32_t {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

// Stock objects: handles with the top bit set, not in the file's object table.
enum : std::uint32_t {
    STOCK_OBJECT = 0x80000000u,
    WHITE_BRUSH = STOCK_OBJECT + 0,
    LTGRAY_BRUSH = STOCK_OBJECT + 1,
    GRAY_BRUSH = STOCK_OBJECT + 2,
    DKGRAY_BRUSH = STOCK_OBJECT + 3,
    BLACK_BRUSH = STOCK_OBJECT + 4,
    NULL_BRUSH = STOCK_OBJECT + 5,
    WHITE_PEN = STOCK_OBJECT + 6,
    BLACK_PEN = STOCK_OBJECT + 7,
    NULL_PEN = STOCK_OBJECT + 8,
    OEM_FIXED_FONT = STOCK_OBJECT + 10,
    ANSI_FIXED_FONT = STOCK_OBJECT + 11,
    ANSI_VAR_FONT = STOCK_OBJECT + 12,
    SYSTEM_FONT = STOCK_OBJECT + 13,
    DEVICE_DEFAULT_FONT = STOCK_OBJECT + 14,
    DEFAULT_PALETTE = STOCK_OBJECT + 15,
    SYSTEM_FIXED_FONT = STOCK_OBJECT + 16,
    DEFAULT_GUI_FONT = STOCK_OBJECT + 17,
    DC_BRUSH = STOCK_OBJECT + 18,
    DC_PEN = STOCK_OBJECT + 19,
};

// "EMR_POLYGON16"; "EMR_(unused)" for a number inside the format's range that names no record;
// "unknown" outside it.
const char* RecordName(std::uint32_t type);

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};
struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const Size&) const = default;
};
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
};
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Color&) const = default;
};
// A slice of one of the pools of ParseResult.
struct Range {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool operator==(const Range&) const = default;
};

struct Header {
    Rect bounds; // device pixels, inclusive
    Rect frame;  // 0.01 mm, inclusive
    std::uint32_t version = 0;
    std::uint32_t bytes = 0;   // as declared; the parser goes by the record sizes
    std::uint32_t records = 0; // as declared
    std::uint16_t handles = 0; // object table size, entry 0 (the file itself) included
    Size devicePixels;         // the reference device
    Size deviceMillimeters;
};

// The drawing records. Handles of created objects are checked to lie inside the object table;
// selected and deleted ones too, or to be a known stock object.
struct SetMapMode {
    std::uint32_t mode = 0;
};
struct SetWindowExt {
    Size extent;
};
struct SetWindowOrg {
    Point origin;
};
struct SetViewportExt {
    Size extent;
};
struct SetViewportOrg {
    Point origin;
};
struct SetBkMode {
    std::uint32_t mode = 0;
};
struct SetTextAlign {
    std::uint32_t align = 0;
};
struct SetTextColor {
    Color color;
};
struct SetBkColor {
    Color color;
};
struct SetPolyFillMode {
    std::uint32_t mode = 0;
};
// EMR_CREATEPEN and EMR_EXTCREATEPEN (which adds the brush style of the line).
struct CreatePen {
    std::uint32_t handle = 0;
    std::uint32_t style = 0;
    std::int32_t width = 0; // logical units; 0: one device pixel
    Color color;
    std::uint32_t brushStyle = BS_SOLID;
};
struct CreateBrush {
    std::uint32_t handle = 0;
    std::uint32_t style = 0;
    Color color;
    std::uint32_t hatch = 0;
};
struct CreateFont {
    std::uint32_t handle = 0;
    std::int32_t height = 0; // logical units; negative: character height, positive: cell height
    std::int32_t width = 0;
    std::int32_t escapement = 0; // tenths of a degree, counter-clockwise
    std::int32_t orientation = 0;
    std::int32_t weight = 0; // 0: default, 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    Range face; // in ParseResult::text
};
struct SelectObject {
    std::uint32_t handle = 0;
};
struct DeleteObject {
    std::uint32_t handle = 0;
};
struct SaveDC {};
struct RestoreDC {
    std::int32_t relative = 0; // negative: levels back; positive: that saved state
};
struct Rectangle {
    Rect box;
};
struct Ellipse {
    Rect box;
};
enum class Shape : std::uint8_t { Polygon, Polyline, PolylineTo, Bezier, BezierTo };
// Every polygon, polyline and Bézier record, 16- or 32-bit, one figure or several. A Bézier
// holds 1 + 3n points, a Bézier from the current position 3n.
struct Poly {
    Shape shape = Shape::Polyline;
    Range points; // in ParseResult::points
    Range counts; // in ParseResult::polyCounts: the points of each figure, in order
};
struct MoveTo {
    Point point;
};
struct LineTo {
    Point point;
};
// EMR_EXTTEXTOUTW.
struct Text {
    Point reference;
    std::uint32_t options = 0;
    Rect rect;  // ETO_OPAQUE / ETO_CLIPPED rectangle; all zero with ETO_NO_RECT
    Range text; // in ParseResult::text, UTF-16
    std::uint32_t graphicsMode = GM_COMPATIBLE;
};

using RecordData =
    std::variant<SetMapMode, SetWindowExt, SetWindowOrg, SetViewportExt, SetViewportOrg, SetBkMode,
                 SetTextAlign, SetTextColor, SetBkColor, SetPolyFillMode, CreatePen, CreateBrush,
                 CreateFont, SelectObject, DeleteObject, SaveDC, RestoreDC, Rectangle, Ellipse,
                 Poly, MoveTo, LineTo, Text>;

struct Record {
    std::uint32_t type = 0;  // the EMR_* number in the file
    std::uint32_t index = 0; // the place in the file, the header being 0
    RecordData data;
};

struct ParseResult {
    bool ok = false;
    std::string error; // why the file was refused: "record 7 (EMR_POLYGON16): ..."
    Header header;     // filled as far as it was read
    // The drawing records in file order, without the header and EMR_EOF; empty when refused.
    std::vector<Record> records;
    std::vector<Point> points;
    std::vector<std::uint32_t> polyCounts;
    std::u16string text;
    // Record types of the file that the player does not draw, ascending, each once; and how
    // many records they were. Harmless settings (miter limit, stretch mode, comments, ...) are
    // read as supported and dropped.
    std::vector<std::uint32_t> unsupportedTypes;
    std::uint32_t unsupportedRecords = 0;

    std::span<const Point> PointsOf(Range r) const;
    std::span<const std::uint32_t> CountsOf(Range r) const;
    std::u16string_view TextOf(Range r) const;
};

ParseResult Parse(std::span<const std::uint8_t> bytes);

} // namespace qvjx::emf
