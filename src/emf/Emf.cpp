/*
 * Parses an enhanced metafile's bytes into a ParseResult. Parse walks the file record by record,
 * checking each record's type and size against the bytes left, and hands each record to a Parser
 * wrapped in a RecordBytes that refuses any read past that record. The Parser reads the header
 * from record 0, then turns every later record into a typed entry of out.records, appending
 * points, figure sizes and UTF-16 text to shared pools that the entries reference by Range, and it
 * counts the types it does not draw. A failed check throws a Refusal, which Parse catches in one
 * place and turns into out.error, prefixed with the record's position and name, while it empties
 * the records and pools; Finish must run after the last record to build the list of unsupported
 * types.
 */
#include "emf/Emf.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>

namespace qvjx::emf {

namespace {

// Indexed by record type number: entry 0 is what RecordName returns for codes outside the format,
// and the types follow in order. The size 123 is EMR_CREATECOLORSPACEW + 1, which RecordName and
// Where use to bound their lookups.
constexpr std::array<const char*, 123> kRecordNames = {
    "unknown",
    "EMR_HEADER",
    "EMR_POLYBEZIER",
    "EMR_POLYGON",
    "EMR_POLYLINE",
    "EMR_POLYBEZIERTO",
    "EMR_POLYLINETO",
    "EMR_POLYPOLYLINE",
    "EMR_POLYPOLYGON",
    "EMR_SETWINDOWEXTEX",
    "EMR_SETWINDOWORGEX",
    "EMR_SETVIEWPORTEXTEX",
    "EMR_SETVIEWPORTORGEX",
    "EMR_SETBRUSHORGEX",
    "EMR_EOF",
    "EMR_SETPIXELV",
    "EMR_SETMAPPERFLAGS",
    "EMR_SETMAPMODE",
    "EMR_SETBKMODE",
    "EMR_SETPOLYFILLMODE",
    "EMR_SETROP2",
    "EMR_SETSTRETCHBLTMODE",
    "EMR_SETTEXTALIGN",
    "EMR_SETCOLORADJUSTMENT",
    "EMR_SETTEXTCOLOR",
    "EMR_SETBKCOLOR",
    "EMR_OFFSETCLIPRGN",
    "EMR_MOVETOEX",
    "EMR_SETMETARGN",
    "EMR_EXCLUDECLIPRECT",
    "EMR_INTERSECTCLIPRECT",
    "EMR_SCALEVIEWPORTEXTEX",
    "EMR_SCALEWINDOWEXTEX",
    "EMR_SAVEDC",
    "EMR_RESTOREDC",
    "EMR_SETWORLDTRANSFORM",
    "EMR_MODIFYWORLDTRANSFORM",
    "EMR_SELECTOBJECT",
    "EMR_CREATEPEN",
    "EMR_CREATEBRUSHINDIRECT",
    "EMR_DELETEOBJECT",
    "EMR_ANGLEARC",
    "EMR_ELLIPSE",
    "EMR_RECTANGLE",
    "EMR_ROUNDRECT",
    "EMR_ARC",
    "EMR_CHORD",
    "EMR_PIE",
    "EMR_SELECTPALETTE",
    "EMR_CREATEPALETTE",
    "EMR_SETPALETTEENTRIES",
    "EMR_RESIZEPALETTE",
    "EMR_REALIZEPALETTE",
    "EMR_EXTFLOODFILL",
    "EMR_LINETO",
    "EMR_ARCTO",
    "EMR_POLYDRAW",
    "EMR_SETARCDIRECTION",
    "EMR_SETMITERLIMIT",
    "EMR_BEGINPATH",
    "EMR_ENDPATH",
    "EMR_CLOSEFIGURE",
    "EMR_FILLPATH",
    "EMR_STROKEANDFILLPATH",
    "EMR_STROKEPATH",
    "EMR_FLATTENPATH",
    "EMR_WIDENPATH",
    "EMR_SELECTCLIPPATH",
    "EMR_ABORTPATH",
    "EMR_(unused)",
    "EMR_GDICOMMENT",
    "EMR_FILLRGN",
    "EMR_FRAMERGN",
    "EMR_INVERTRGN",
    "EMR_PAINTRGN",
    "EMR_EXTSELECTCLIPRGN",
    "EMR_BITBLT",
    "EMR_STRETCHBLT",
    "EMR_MASKBLT",
    "EMR_PLGBLT",
    "EMR_SETDIBITSTODEVICE",
    "EMR_STRETCHDIBITS",
    "EMR_EXTCREATEFONTINDIRECTW",
    "EMR_EXTTEXTOUTA",
    "EMR_EXTTEXTOUTW",
    "EMR_POLYBEZIER16",
    "EMR_POLYGON16",
    "EMR_POLYLINE16",
    "EMR_POLYBEZIERTO16",
    "EMR_POLYLINETO16",
    "EMR_POLYPOLYLINE16",
    "EMR_POLYPOLYGON16",
    "EMR_POLYDRAW16",
    "EMR_CREATEMONOBRUSH",
    "EMR_CREATEDIBPATTERNBRUSHPT",
    "EMR_EXTCREATEPEN",
    "EMR_POLYTEXTOUTA",
    "EMR_POLYTEXTOUTW",
    "EMR_SETICMMODE",
    "EMR_CREATECOLORSPACE",
    "EMR_SETCOLORSPACE",
    "EMR_DELETECOLORSPACE",
    "EMR_GLSRECORD",
    "EMR_GLSBOUNDEDRECORD",
    "EMR_PIXELFORMAT",
    "EMR_DRAWESCAPE",
    "EMR_EXTESCAPE",
    "EMR_(unused)",
    "EMR_SMALLTEXTOUT",
    "EMR_FORCEUFIMAPPING",
    "EMR_NAMEDESCAPE",
    "EMR_COLORCORRECTPALETTE",
    "EMR_SETICMPROFILEA",
    "EMR_SETICMPROFILEW",
    "EMR_ALPHABLEND",
    "EMR_SETLAYOUT",
    "EMR_TRANSPARENTBLT",
    "EMR_(unused)",
    "EMR_GRADIENTFILL",
    "EMR_SETLINKEDUFIS",
    "EMR_SETTEXTJUSTIFICATION",
    "EMR_COLORMATCHTOTARGETW",
    "EMR_CREATECOLORSPACEW",
};

// The smallest header record accepted, and also the least offset at which a header's description
// or pixel format may start; Parse refuses shorter files before reading anything.
constexpr std::uint32_t kHeaderMinBytes = 88;
constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
// The highest stock handle UsedHandle accepts; any handle with the STOCK_OBJECT bit set and a
// larger value is refused.
constexpr std::uint32_t kLastStockObject = DC_PEN;
// The face name is a fixed array of this many UTF-16 units.
constexpr std::size_t kFaceNameChars = 32;

// Thrown inside the parser only, caught in Parse: it keeps the record code straight without a
// check after every field.
struct Refusal {
    std::string reason;
};

// Never returns, so a case in ReadRecord that calls it needs no break, and code after a check may
// assume the check passed.
[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// One record's bytes. Every read is checked against the record, so a check forgotten in the
// code below refuses the file instead of reading a neighbour's bytes.
class RecordBytes {
public:
    // Holds a view only: the bytes belong to the caller's span, which must outlive this object.
    explicit RecordBytes(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint64_t size() const { return m_bytes.size(); }

    std::uint8_t U8(std::uint64_t at) const {
        Check(at, 1);
        return m_bytes[at];
    }
    std::uint16_t U16(std::uint64_t at) const {
        Check(at, 2);
        // Assembles the value little-endian, lowest-addressed byte first; for example, bytes 0x34
        // 0x12 give 0x1234.
        return static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
    }
    std::uint32_t U32(std::uint64_t at) const {
        Check(at, 4);
        return static_cast<std::uint32_t>(m_bytes[at]) |
               static_cast<std::uint32_t>(m_bytes[at + 1]) << 8 |
               static_cast<std::uint32_t>(m_bytes[at + 2]) << 16 |
               static_cast<std::uint32_t>(m_bytes[at + 3]) << 24;
    }
    // Reinterprets the unsigned bits as two's complement, so 0xFFFFFFFF reads as -1.
    std::int32_t I32(std::uint64_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::int16_t I16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    Point PointL(std::uint64_t at) const { return {I32(at), I32(at + 4)}; }
    Point Point16(std::uint64_t at) const { return {I16(at), I16(at + 2)}; }
    Size SizeL(std::uint64_t at) const { return {I32(at), I32(at + 4)}; }
    Rect RectL(std::uint64_t at) const { return {I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }
    // Only red, green and blue are read from the first three bytes; the fourth byte of the colour
    // field is not read.
    Color ColorRef(std::uint64_t at) const { return {U8(at), U8(at + 1), U8(at + 2)}; }

    // Refuses the record unless it holds at least `bytes` bytes (64-bit, so no count overflows).
    void Need(std::uint64_t bytes, const char* what) const {
        // For example, a record of 12 bytes passes Need(12) and is refused by Need(16).
        if (bytes > m_bytes.size()) {
            Refuse(std::string(what) + ": " + std::to_string(bytes) +
                   " bytes needed, the record has " + std::to_string(m_bytes.size()));
        }
    }

private:
    // at comes from 32-bit offsets and n is at most 4, so the sum cannot wrap in 64 bits; a field
    // that ends exactly at the record's end passes.
    void Check(std::uint64_t at, std::uint64_t n) const {
        if (at + n > m_bytes.size()) {
            Refuse("a field at byte " + std::to_string(at) + " lies past the record's end");
        }
    }

    std::span<const std::uint8_t> m_bytes;
};

// Types listed here are dropped without being counted as unsupported; every other known type that
// reaches ReadRecord's default case is counted.
bool IsNoOp(std::uint32_t type) {
    switch (type) {
    case EMR_SETBRUSHORGEX:     // hatches are drawn aligned to the device anyway
    case EMR_SETMAPPERFLAGS:    // font matching hints
    case EMR_SETSTRETCHBLTMODE: // bitmaps only
    case EMR_SETARCDIRECTION:   // arcs are not drawn
    case EMR_SETMITERLIMIT:     // joins of the sketches are round
    case EMR_GDICOMMENT:        // private data of the writing program
    case EMR_SETICMMODE:        // colour management
        return true;
    default:
        return false;
    }
}

class Parser {
public:
    // Writes straight into the caller's ParseResult, which must outlive the parser; the entries it
    // adds index the pools of that same result.
    explicit Parser(ParseResult& out) : m_out(out) {}

    // Must be called before each record is read, because Add stamps every entry with the current
    // index.
    void SetIndex(std::size_t index) { m_index = static_cast<std::uint32_t>(index); }

    // Must run before any other record, because CreatedHandle later compares handles with
    // h.handles, which is read here.
    void ReadHeader(const RecordBytes& r) {
        r.Need(kHeaderMinBytes, "the header");
        Header& h = m_out.header;
        h.bounds = r.RectL(8);
        h.frame = r.RectL(24);
        // A wrong signature refuses the file even when all sizes check out.
        if (r.U32(40) != kSignature) {
            Refuse("the signature is not \" EMF\"");
        }
        h.version = r.U32(44);
        h.bytes = r.U32(48);
        h.records = r.U32(52);
        h.handles = r.U16(56);
        const std::uint32_t descriptionChars = r.U32(60);
        const std::uint32_t descriptionAt = r.U32(64);
        h.devicePixels = r.SizeL(72);
        h.deviceMillimeters = r.SizeL(80);
        // A zero-length description gets no offset check, so its offset field may hold any value.
        if (descriptionChars != 0) {
            NeedInside(r, descriptionAt, kHeaderMinBytes, 2ull * descriptionChars,
                       "the description");
        }
        // The pixel format fields are read only when the header record reaches 100 bytes; a header
        // of 88 bytes has none and passes.
        if (r.size() >= 100) {
            const std::uint32_t pixelFormatBytes = r.U32(88);
            if (pixelFormatBytes != 0) {
                NeedInside(r, r.U32(92), kHeaderMinBytes, pixelFormatBytes, "the pixel format");
            }
        }
    }

    // False at EMR_EOF.
    bool ReadRecord(std::uint32_t type, const RecordBytes& r) {
        switch (type) {
        case EMR_EOF:
            r.Need(20, "EMR_EOF");
            // The palette at the end of the file is only bounds-checked, never stored: four bytes
            // per entry, and it must lie after the 16-byte fixed part.
            if (const std::uint32_t entries = r.U32(8); entries != 0) {
                NeedInside(r, r.U32(12), 16, 4ull * entries, "the palette");
            }
            return false;
        case EMR_HEADER:
            // Parse sends record 0 to ReadHeader, so a header that reaches this point is always a
            // second one.
            Refuse("a second header");
        // ReadPoly's two flags choose 16-bit points (true) over 32-bit ones, and a list of figures
        // over a single figure.
        case EMR_POLYBEZIER:
            ReadPoly(type, r, Shape::Bezier, false, false);
            break;
        case EMR_POLYGON:
            ReadPoly(type, r, Shape::Polygon, false, false);
            break;
        case EMR_POLYLINE:
            ReadPoly(type, r, Shape::Polyline, false, false);
            break;
        case EMR_POLYBEZIERTO:
            ReadPoly(type, r, Shape::BezierTo, false, false);
            break;
        case EMR_POLYLINETO:
            ReadPoly(type, r, Shape::PolylineTo, false, false);
            break;
        case EMR_POLYPOLYLINE:
            ReadPoly(type, r, Shape::Polyline, false, true);
            break;
        case EMR_POLYPOLYGON:
            ReadPoly(type, r, Shape::Polygon, false, true);
            break;
        case EMR_POLYBEZIER16:
            ReadPoly(type, r, Shape::Bezier, true, false);
            break;
        case EMR_POLYGON16:
            ReadPoly(type, r, Shape::Polygon, true, false);
            break;
        case EMR_POLYLINE16:
            ReadPoly(type, r, Shape::Polyline, true, false);
            break;
        case EMR_POLYBEZIERTO16:
            ReadPoly(type, r, Shape::BezierTo, true, false);
            break;
        case EMR_POLYLINETO16:
            ReadPoly(type, r, Shape::PolylineTo, true, false);
            break;
        case EMR_POLYPOLYLINE16:
            ReadPoly(type, r, Shape::Polyline, true, true);
            break;
        case EMR_POLYPOLYGON16:
            ReadPoly(type, r, Shape::Polygon, true, true);
            break;
        // For the fixed-size records, Need makes sure the one field after the 8 bytes of type and
        // size lies inside the record before it is read.
        case EMR_SETWINDOWEXTEX:
            r.Need(16, "an extent");
            Add(type, SetWindowExt{r.SizeL(8)});
            break;
        case EMR_SETWINDOWORGEX:
            r.Need(16, "an origin");
            Add(type, SetWindowOrg{r.PointL(8)});
            break;
        case EMR_SETVIEWPORTEXTEX:
            r.Need(16, "an extent");
            Add(type, SetViewportExt{r.SizeL(8)});
            break;
        case EMR_SETVIEWPORTORGEX:
            r.Need(16, "an origin");
            Add(type, SetViewportOrg{r.PointL(8)});
            break;
        case EMR_SETMAPMODE:
            r.Need(12, "a mode");
            Add(type, SetMapMode{r.U32(8)});
            break;
        case EMR_SETBKMODE:
            r.Need(12, "a mode");
            Add(type, SetBkMode{r.U32(8)});
            break;
        case EMR_SETPOLYFILLMODE:
            r.Need(12, "a mode");
            Add(type, SetPolyFillMode{r.U32(8)});
            break;
        case EMR_SETTEXTALIGN:
            r.Need(12, "a mode");
            Add(type, SetTextAlign{r.U32(8)});
            break;
        case EMR_SETTEXTCOLOR:
            r.Need(12, "a colour");
            Add(type, SetTextColor{r.ColorRef(8)});
            break;
        case EMR_SETBKCOLOR:
            r.Need(12, "a colour");
            Add(type, SetBkColor{r.ColorRef(8)});
            break;
        case EMR_MOVETOEX:
            r.Need(16, "a point");
            Add(type, MoveTo{r.PointL(8)});
            break;
        case EMR_LINETO:
            r.Need(16, "a point");
            Add(type, LineTo{r.PointL(8)});
            break;
        // SaveDC has no field, so it needs no check beyond the 8 bytes Parse already required.
        case EMR_SAVEDC:
            Add(type, SaveDC{});
            break;
        case EMR_RESTOREDC:
            r.Need(12, "a level");
            Add(type, RestoreDC{r.I32(8)});
            break;
        case EMR_SELECTOBJECT:
            r.Need(12, "a handle");
            // Stock handles are stored unchanged, top bit included, so a player can tell them from
            // object table entries.
            Add(type, SelectObject{UsedHandle(r.U32(8))});
            break;
        case EMR_DELETEOBJECT:
            r.Need(12, "a handle");
            Add(type, DeleteObject{UsedHandle(r.U32(8))});
            break;
        case EMR_CREATEPEN:
            r.Need(28, "a pen");
            // A plain pen has no brush style field, so BS_SOLID is filled in; the 4 bytes at
            // offset 20 are not read.
            Add(type,
                CreatePen{CreatedHandle(r.U32(8)), r.U32(12), r.I32(16), r.ColorRef(24), BS_SOLID});
            break;
        case EMR_EXTCREATEPEN:
            ReadExtPen(type, r);
            break;
        case EMR_CREATEBRUSHINDIRECT:
            r.Need(24, "a brush");
            Add(type, CreateBrush{CreatedHandle(r.U32(8)), r.U32(12), r.ColorRef(16), r.U32(20)});
            break;
        case EMR_EXTCREATEFONTINDIRECTW:
            ReadFont(type, r);
            break;
        case EMR_RECTANGLE:
            r.Need(24, "a rectangle");
            Add(type, Rectangle{r.RectL(8)});
            break;
        case EMR_ELLIPSE:
            r.Need(24, "a rectangle");
            Add(type, Ellipse{r.RectL(8)});
            break;
        case EMR_EXTTEXTOUTW:
            ReadText(type, r);
            break;
        default:
            // A type of 0 or above EMR_CREATECOLORSPACEW refuses the file; a known type with no
            // case here is stepped over by its size.
            if (type == 0 || type > EMR_CREATECOLORSPACEW) {
                Refuse("unknown record type");
            }
            // The bitset keeps each type once while the counter counts every record, so three
            // EMR_BITBLT records give one type and a count of 3.
            if (!IsNoOp(type)) {
                m_unsupported.set(type);
                ++m_out.unsupportedRecords;
            }
            break;
        }
        return true;
    }

    // Walking the bitset upward gives unsupportedTypes its ascending order without duplicates;
    // Parse calls this only after a file is accepted.
    void Finish() {
        for (std::uint32_t t = 0; t < m_unsupported.size(); ++t) {
            if (m_unsupported.test(t)) {
                m_out.unsupportedTypes.push_back(t);
            }
        }
    }

private:
    // Each entry carries the index set by SetIndex, so entries keep their file positions even
    // though the header, EMR_EOF and skipped types leave gaps.
    template <typename T> void Add(std::uint32_t type, T data) {
        m_out.records.push_back(Record{type, m_index, RecordData{std::move(data)}});
    }

    // Refuses unless [at, at + bytes) lies inside the record and after its fixed part.
    static void NeedInside(const RecordBytes& r, std::uint64_t at, std::uint64_t fixedPart,
                           std::uint64_t bytes, const char* what) {
        // Both values are below 2^33, so the sum cannot wrap. For example, a 10-character
        // description at offset 88 in a 100-byte header needs 20 bytes, ends at 108 and is
        // refused.
        if (at < fixedPart || at + bytes > r.size()) {
            Refuse(std::string(what) + " (" + std::to_string(bytes) + " bytes at " +
                   std::to_string(at) + ") lies outside the record of " + std::to_string(r.size()) +
                   " bytes");
        }
    }

    std::uint32_t CreatedHandle(std::uint32_t handle) const {
        // Entry 0 of the object table is the file itself and never a created object; with handles
        // = 4, only 1 to 3 pass.
        if (handle == 0 || handle >= m_out.header.handles) {
            Refuse("object " + std::to_string(handle) + " lies outside the object table of " +
                   std::to_string(m_out.header.handles));
        }
        return handle;
    }

    std::uint32_t UsedHandle(std::uint32_t handle) const {
        // A handle with the STOCK_OBJECT bit goes only to the stock check and is never compared
        // with the object table.
        if ((handle & STOCK_OBJECT) != 0) {
            if (handle > kLastStockObject) {
                Refuse("unknown stock object " + std::to_string(handle & ~STOCK_OBJECT));
            }
            return handle;
        }
        return CreatedHandle(handle);
    }

    // small picks 4-byte points of two int16 over 8-byte ones; several picks the form in which a
    // figure count and one size per figure come before the points.
    void ReadPoly(std::uint32_t type, const RecordBytes& r, Shape shape, bool small, bool several) {
        const std::uint64_t pointBytes = small ? 4 : 8;
        std::uint64_t figures = 1;
        std::uint64_t pointCount = 0;
        std::uint64_t at = 0;
        if (several) {
            r.Need(32, "a figure count");
            figures = r.U32(24);
            pointCount = r.U32(28);
            at = 32;
            // figures comes from 32 bits, so 4 * figures cannot wrap in 64 bits; this check also
            // bounds the loop that reads the sizes below.
            r.Need(at + 4 * figures, "the figure sizes");
        } else {
            r.Need(28, "a point count");
            pointCount = r.U32(24);
            at = 28;
        }
        const std::uint64_t pointsAt = several ? at + 4 * figures : at;
        // Checked before any push_back, so a huge claimed count is refused before the pools grow;
        // for example, 1000 32-bit points in one figure need 28 + 8000 bytes.
        r.Need(pointsAt + pointBytes * pointCount, "the points");

        // The counts and points fit the record, so the pools grow by what was really read.
        Range counts{static_cast<std::uint32_t>(m_out.polyCounts.size()), 0};
        if (several) {
            std::uint64_t sum = 0;
            for (std::uint64_t i = 0; i < figures; ++i) {
                const std::uint32_t n = r.U32(at + 4 * i);
                sum += n;
                m_out.polyCounts.push_back(n);
            }
            // The sizes must add up to the total exactly, so every point belongs to one figure.
            // Sizes already pushed stay behind on a refusal, but Parse empties the pools every
            // time.
            if (sum != pointCount) {
                Refuse("the figure sizes add up to " + std::to_string(sum) + " points, not " +
                       std::to_string(pointCount));
            }
        } else {
            m_out.polyCounts.push_back(static_cast<std::uint32_t>(pointCount));
        }
        counts.count = static_cast<std::uint32_t>(figures);
        // Checks each figure just stored. For a Bézier, 4, 7 and 10 points pass and 5 is refused;
        // for a BezierTo, 0, 3 and 6 points pass.
        for (std::uint64_t i = counts.first; i < counts.first + counts.count; ++i) {
            const std::uint32_t n = m_out.polyCounts[i];
            if (shape == Shape::Bezier && n % 3 != 1) {
                Refuse("a B\xC3\xA9zier of " + std::to_string(n) + " points (not 1 + 3n)");
            }
            if (shape == Shape::BezierTo && n % 3 != 0) {
                Refuse("a B\xC3\xA9zier of " + std::to_string(n) + " points (not 3n)");
            }
        }

        Range points{static_cast<std::uint32_t>(m_out.points.size()),
                     static_cast<std::uint32_t>(pointCount)};
        // Point16 widens each int16 coordinate to int32, so both point sizes share the same pool.
        for (std::uint64_t i = 0; i < pointCount; ++i) {
            const std::uint64_t p = pointsAt + pointBytes * i;
            m_out.points.push_back(small ? r.Point16(p) : r.PointL(p));
        }
        Add(type, Poly{shape, points, counts});
    }

    void ReadExtPen(std::uint32_t type, const RecordBytes& r) {
        // The extended pen's fixed part is 52 bytes; the pattern header, the pattern bits and the
        // dash lengths must all lie after it.
        r.Need(52, "a pen");
        const std::uint32_t handle = CreatedHandle(r.U32(8));
        if (const std::uint32_t bmiBytes = r.U32(16); bmiBytes != 0) {
            NeedInside(r, r.U32(12), 52, bmiBytes, "the pattern header");
        }
        if (const std::uint32_t bitsBytes = r.U32(24); bitsBytes != 0) {
            NeedInside(r, r.U32(20), 52, bitsBytes, "the pattern bits");
        }
        // The dash count at offset 48 is checked against the record's length, but the dash lengths
        // themselves are not stored.
        r.Need(52 + 4ull * r.U32(48), "the dash lengths");
        // Style at 28, width at 32 read as signed, brush style at 36 and colour at 40; the brush
        // style is the field a plain pen lacks.
        Add(type, CreatePen{handle, r.U32(28), static_cast<std::int32_t>(r.U32(32)), r.ColorRef(40),
                            r.U32(36)});
    }

    void ReadFont(std::uint32_t type, const RecordBytes& r) {
        constexpr std::uint64_t kFaceAt = 40;
        // The 40 bytes before the face plus all 64 bytes of the name must fit even when the name
        // is shorter, so a record of 103 bytes is refused.
        r.Need(kFaceAt + 2 * kFaceNameChars, "a font");
        CreateFont f;
        f.handle = CreatedHandle(r.U32(8));
        f.height = r.I32(12);
        f.width = r.I32(16);
        f.escapement = r.I32(20);
        f.orientation = r.I32(24);
        f.weight = r.I32(28);
        f.italic = r.U8(32) != 0;
        f.underline = r.U8(33) != 0;
        f.strikeOut = r.U8(34) != 0;
        f.charSet = r.U8(35);
        f.face.first = static_cast<std::uint32_t>(m_out.text.size());
        // The name stops at the first zero unit or after 32 units, so a name that fills the whole
        // array with no terminator still ends.
        for (std::size_t i = 0; i < kFaceNameChars; ++i) {
            const char16_t c = r.U16(kFaceAt + 2 * i);
            if (c == 0) {
                break;
            }
            m_out.text.push_back(c);
        }
        // The range covers exactly what was pushed, so an empty name gives count 0.
        f.face.count = static_cast<std::uint32_t>(m_out.text.size()) - f.face.first;
        Add(type, f);
    }

    void ReadText(std::uint32_t type, const RecordBytes& r) {
        r.Need(56, "a text");
        Text t;
        t.graphicsMode = r.U32(24);
        t.reference = r.PointL(36);
        const std::uint32_t chars = r.U32(44);
        const std::uint32_t stringAt = r.U32(48);
        t.options = r.U32(52);
        // The rectangle is left out of the record when the options say there is none.
        const bool hasRect = (t.options & ETO_NO_RECT) == 0;
        // Without the rectangle the later fields move up by 16 bytes: the fixed part shrinks from
        // 76 to 60, and the advance offset is read at 56 instead of 72.
        const std::uint64_t fixedPart = hasRect ? 76 : 60;
        r.Need(fixedPart, "a text");
        if (hasRect) {
            t.rect = r.RectL(56);
        }
        const std::uint32_t dxAt = r.U32(hasRect ? 72 : 56);
        if (chars != 0) {
            NeedInside(r, stringAt, fixedPart, 2ull * chars, "the string");
        }
        // A zero advance offset means there are no advances; when present they are only
        // bounds-checked, not stored.
        if (dxAt != 0 && chars != 0) {
            // Horizontal advances, or horizontal and vertical ones.
            const std::uint64_t perChar = (t.options & 0x2000) != 0 ? 8 : 4;
            NeedInside(r, dxAt, fixedPart, perChar * chars, "the character advances");
        }
        t.text.first = static_cast<std::uint32_t>(m_out.text.size());
        t.text.count = chars;
        // The string was checked above to lie inside the record; a character count of zero pushes
        // nothing and leaves an empty range.
        for (std::uint64_t i = 0; i < chars; ++i) {
            m_out.text.push_back(static_cast<char16_t>(r.U16(stringAt + 2 * i)));
        }
        Add(type, t);
    }

    ParseResult& m_out;
    std::uint32_t m_index = 0;
    std::bitset<EMR_CREATECOLORSPACEW + 1> m_unsupported;
};

// Builds the prefix of out.error; a type with no table entry, such as 200, shows as "record 5
// (type 200)".
std::string Where(std::size_t index, std::uint32_t type) {
    return "record " + std::to_string(index) + " (" +
           (type >= 1 && type < kRecordNames.size() ? kRecordNames[type]
                                                    : "type " + std::to_string(type)) +
           ")";
}

} // namespace

// Falls back to entry 0 for any code at or above the table's size.
const char* RecordName(std::uint32_t type) {
    return type < kRecordNames.size() ? kRecordNames[type] : kRecordNames[0];
}

std::span<const Point> ParseResult::PointsOf(Range r) const {
    // Compares count with the room left rather than first + count with the size, so a large Range
    // cannot wrap the sum; a Range that does not fit gives an empty view.
    if (r.first > points.size() || r.count > points.size() - r.first) {
        return {};
    }
    return std::span<const Point>(points).subspan(r.first, r.count);
}

std::span<const std::uint32_t> ParseResult::CountsOf(Range r) const {
    // Same check as PointsOf, against the figure-size pool.
    if (r.first > polyCounts.size() || r.count > polyCounts.size() - r.first) {
        return {};
    }
    return std::span<const std::uint32_t>(polyCounts).subspan(r.first, r.count);
}

std::u16string_view ParseResult::TextOf(Range r) const {
    // Same check again, against the shared UTF-16 pool.
    if (r.first > text.size() || r.count > text.size() - r.first) {
        return {};
    }
    return std::u16string_view(text).substr(r.first, r.count);
}

// Oversized and too-short inputs are refused with an error that has no record prefix; every later
// refusal carries the position held in where.
ParseResult Parse(std::span<const std::uint8_t> bytes) {
    ParseResult out;
    if (bytes.size() > kMaxEmfBytes) {
        // kMaxEmfBytes >> 20 gives the limit in MiB, 16 here.
        out.error = "the file is larger than " + std::to_string(kMaxEmfBytes >> 20) + " MiB";
        return out;
    }
    if (bytes.size() < kHeaderMinBytes) {
        out.error =
            "the file is too short for a header (" + std::to_string(bytes.size()) + " bytes)";
        return out;
    }

    Parser parser(out);
    std::size_t at = 0;
    std::size_t index = 0;
    // Updated before each check, so a refusal names the most specific position known: the bare
    // index before the type is read, then the index with the type's name.
    std::string where;
    try {
        for (;; ++index) {
            where = "record " + std::to_string(index);
            // Reaching the end of the bytes before EMR_EOF has been met is a refusal, not a normal
            // end.
            if (at == bytes.size()) {
                where = "EMR_EOF";
                Refuse("missing: the file ends after " + std::to_string(index) + " records");
            }
            if (bytes.size() - at < 8) {
                Refuse("cut short: " + std::to_string(bytes.size() - at) +
                       " bytes left for its type and size");
            }
            // Only the 8 bytes of type and size are viewed first, so the size can be checked
            // before the full record view is made.
            const RecordBytes head(bytes.subspan(at, 8));
            const std::uint32_t type = head.U32(0);
            where = Where(index, type);
            const std::uint32_t size = head.U32(4);
            if (size < 8) {
                Refuse("its size " + std::to_string(size) + " is less than 8 bytes");
            }
            // For example, a size of 18 is refused here; a size of 20 that runs past the end is
            // refused by the next check.
            if (size % 4 != 0) {
                Refuse("its size " + std::to_string(size) + " is not a multiple of 4");
            }
            // Compared with the bytes left rather than as at + size, so the sum cannot wrap.
            if (size > bytes.size() - at) {
                Refuse("its size " + std::to_string(size) + " runs past the end of the file (" +
                       std::to_string(bytes.size() - at) + " bytes left)");
            }
            const RecordBytes record(bytes.subspan(at, size));
            parser.SetIndex(index);
            // Record 0 must be the header. The false that ReadRecord returns at EMR_EOF ends the
            // loop before at advances, so bytes after EMR_EOF are never read.
            if (index == 0) {
                if (type != EMR_HEADER) {
                    Refuse("the first record is not EMR_HEADER");
                }
                parser.ReadHeader(record);
            } else if (!parser.ReadRecord(type, record)) {
                break;
            }
            at += size;
        }
    } catch (const Refusal& refusal) {
        // On a refusal the drawing output is emptied, the header stays filled as far as it was
        // read, and ok stays false.
        out.error = where + ": " + refusal.reason;
        out.records = {};
        out.points = {};
        out.polyCounts = {};
        out.text = {};
        out.unsupportedRecords = 0;
        return out;
    }
    // Reached only through the break at EMR_EOF.
    parser.Finish();
    out.ok = true;
    return out;
}

} // namespace qvjx::emf
