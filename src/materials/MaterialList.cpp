#include "materials/MaterialList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "text/Cp1252.h"
#include "text/Rounding.h"
#include "text/Trim.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

using GridRow = MaterialGrid::value_type;

// Columns of the grid.
constexpr std::size_t kName = 0;
constexpr std::size_t kMassPerLength = 1;
constexpr std::size_t kLength = 2;
constexpr std::size_t kPieceMass = 3;
constexpr std::size_t kPiecesPerSystem = 4;
constexpr std::size_t kPiecesPerWall = 5;
constexpr std::size_t kTotal = 6;
constexpr std::size_t kGrandTotal = 7;

// Rows below the two header rows.
constexpr std::size_t kFirstContentRow = 2;
constexpr std::size_t kKingPileRow = 2;
constexpr std::size_t kFrontConnectorRow = 3; // WTD, or the YP of a stand-alone king pile
constexpr std::size_t kWtuRow = 4;
constexpr std::size_t kRearYpRow = 5;
constexpr std::size_t kInnerYpRow = 6; // between the two king piles of 24 / 26
constexpr std::size_t kJxRow = 7;
constexpr std::size_t kGrandTotalRow = 8;

// The length fields and marks, in the order of MaterialListInputs and MaterialListUpdate.
enum : std::size_t { QVN, WT, YP, JX };

// Solution codes and king-pile names are looked for in the first characters only, so that
// the JX part of a combination name cannot pass for them.
constexpr std::size_t kHeadLength = 16;

constexpr long double kKingPileMassPerProperty = 0.785L; // section area in cm² -> kg/m
constexpr long double kKgPerMetrePerLbPerFoot = 1.488167L;
constexpr long double kKgPerMetricTon = 1000.0L;
constexpr long double kLbPerNetTon = 2000.0L;

constexpr std::array<int, kMaterialColumns> kColumnWidthsAt96Dpi = {105, 65, 65, 65,
                                                                    50,  50, 80, 85};
constexpr int kRowHeightAt96Dpi = 24;
constexpr long double kReferenceDpi = 96.0L;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [text](std::string_view part) { return Contains(text, part); });
}

std::string_view TrimRightBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) {
        text.remove_suffix(1);
    }
    return text;
}

// How many entries of a table may be read: its count, but never past the shortest of the
// tables that hold its records (a damaged file may disagree with itself).
template <typename... Tables> std::size_t Usable(long long count, const Tables&... tables) {
    if (count <= 0) {
        return 0;
    }
    return std::min({static_cast<std::size_t>(count), tables.size()...});
}

template <typename T> bool InTable(long long index, const std::vector<T>& table) {
    return index >= 0 && static_cast<unsigned long long>(index) < table.size();
}

bool Named(const GridRow& row) { return !row[kName].empty(); }

// A cell's value is what it shows: its text read back with the user's separator. Extended
// precision keeps the binary value as close as possible to the decimal shown.
std::optional<long double> Value(std::string_view cell, NumberFormat fmt) {
    return ParseNumberExtended(TrimBlanks(cell), fmt);
}

std::string MassPerLengthText(long double kgPerMetre, bool metric, NumberFormat fmt) {
    return FormatFloat("%10.2f", metric ? kgPerMetre : kgPerMetre / kKgPerMetrePerLbPerFoot, fmt);
}

struct Section {
    std::string_view name; // Windows-1252
    long double kgPerMetre = 0;
};

void SetSection(GridRow& row, const Section& section, bool metric, NumberFormat fmt) {
    row[kName] = " " + Cp1252ToUtf8(section.name);
    row[kMassPerLength] = MassPerLengthText(section.kgPerMetre, metric, fmt);
}

// The connector that `slots[k]` names. None when the index points outside the connector
// tables: that row is then left empty rather than showing a made-up section.
std::optional<Section> Connector(const Catalogue& c, const std::vector<std::int8_t>& slots,
                                 std::size_t k) {
    if (k >= slots.size()) {
        return std::nullopt;
    }
    const long long index = slots[k];
    if (index < 0 || static_cast<std::size_t>(index) >=
                         Usable(c.ConnectorCount, c.ConnectorNames, c.ConnectorMass)) {
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(index);
    return Section{TrimRightBlanks(c.ConnectorNames[i].view()), c.ConnectorMass[i]};
}

void SetConnectorRow(GridRow& row, const Catalogue& c, const std::vector<std::int8_t>& slots,
                     std::size_t k, std::string_view piecesPerSystem, bool metric,
                     NumberFormat fmt) {
    row.fill({});
    if (const auto connector = Connector(c, slots, k)) {
        SetSection(row, *connector, metric, fmt);
        row[kPiecesPerSystem] = piecesPerSystem;
    }
}

// A blank name would occur in every combination name, so it never identifies a section.
std::optional<std::size_t> FindKingPile(const Catalogue& c, std::string_view head) {
    const std::size_t count = Usable(c.KingPileCount, c.KingPileNames);
    for (std::size_t k = 0; k < count; ++k) {
        const std::string_view name = TrimBlanks(c.KingPileNames[k].view());
        if (!name.empty() && Contains(head, name)) {
            return k;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FindJx(const Catalogue& c, std::string_view name) {
    const std::size_t count = Usable(c.JXCount, c.JXNames);
    for (std::size_t j = 0; j < count; ++j) {
        const std::string_view jx = TrimBlanks(c.JXNames[j].view());
        if (!jx.empty() && name.ends_with(jx)) {
            return j;
        }
    }
    return std::nullopt;
}

bool IsStandAlone(std::string_view name) { return ContainsAny(name, {"-C1", "-C23"}); }

bool HasInnerYp(std::string_view name) { return ContainsAny(name, {"-24", "-26"}); }

// ------------------------------------------------------------------ update steps

std::array<LengthMark, 4> CheckLengths(const MaterialListInputs& in, bool& valid) {
    std::array<LengthMark, 4> marks{};
    const ElementLengths& L = in.lengths;
    const auto mark = [&valid](bool ok) {
        valid = valid && ok;
        return ok ? LengthMark::Ok : LengthMark::No;
    };
    valid = true;
    if (L.LengthQV <= 0) {
        marks[QVN] = marks[WT] = marks[JX] = mark(false);
        if (in.ypMarkVisible) {
            marks[YP] = LengthMark::No;
        }
        return marks;
    }
    marks[QVN] = LengthMark::Ok;
    if (in.wtEnabled) {
        marks[WT] = mark(L.LengthWT > 0 && LengthInOrder(LengthField::WT, L));
        // The JX mark holds the sheet pile to the king pile as well.
        marks[JX] =
            mark(L.LengthJX > 0 && LengthInOrder(LengthField::JX, L) && L.LengthJX <= L.LengthQV);
        if (in.ypMarkVisible) {
            marks[YP] = mark(L.LengthYP > 0 && LengthInOrder(LengthField::YP, L));
        }
    }
    return marks;
}

// The length cells from the field texts. Only rows that hold a section get one, so a row the
// catalogue could not fill (a damaged connector index, the JX row of a built-up wall) stays
// empty.
void FillLengths(MaterialGrid& grid, const MaterialListInputs& in) {
    const auto typed = [&in](std::size_t field) {
        return ParseNumberExtended(in.fieldTexts[field], in.fmt);
    };
    const auto text = [&](std::size_t field) {
        const auto value = typed(field);
        return value ? FormatFloat("%10.2f", *value, in.fmt) : std::string(kNoValue);
    };
    const auto set = [&grid](std::size_t row, std::string length) {
        grid[row][kLength] = Named(grid[row]) ? std::move(length) : std::string();
    };
    // An empty QVN field is a king pile of no length, shown as such.
    set(kKingPileRow, FormatFloat("%10.2f", typed(QVN).value_or(0.0L), in.fmt));
    if (in.wtEnabled) {
        set(kFrontConnectorRow, text(WT));
        set(kWtuRow, text(WT));
        set(kJxRow, text(JX));
        if (in.ypEnabled) {
            set(kRearYpRow, text(YP));
        }
        set(kInnerYpRow, HasInnerYp(in.combinationName) ? text(QVN) : std::string());
    } else {
        set(kFrontConnectorRow, text(QVN));
    }
}

// A length the later columns can use: shown, a number, and not zero at the two decimals the
// column shows.
std::optional<long double> UsableLength(const GridRow& row, NumberFormat fmt) {
    if (row[kLength] == kNoValue) {
        return std::nullopt;
    }
    const auto length = Value(row[kLength], fmt);
    if (!length || RoundHalfEven(*length, 2) == 0) {
        return std::nullopt;
    }
    return length;
}

void FillPieceMasses(MaterialGrid& grid, const MaterialListInputs& in) {
    for (std::size_t r = kFirstContentRow; r < kGrandTotalRow; ++r) {
        GridRow& row = grid[r];
        const auto mass =
            row[kMassPerLength].empty() ? std::nullopt : Value(row[kMassPerLength], in.fmt);
        const auto length = UsableLength(row, in.fmt);
        if (mass && length) {
            const long double perTon = in.metric ? kKgPerMetricTon : kLbPerNetTon;
            row[kPieceMass] = FormatFloat("%10.4f", *mass * *length / perTon, in.fmt);
        } else {
            const std::string filler = row[kMassPerLength].empty() ? "" : kNoValue;
            row[kPieceMass] = row[kPiecesPerWall] = row[kTotal] = filler;
        }
    }
}

// Pieces per wall and their total mass from the pieces per system, or " ---- " when a value
// is missing (a section without a solution code has no pieces per system).
void SetPiecesPerWall(GridRow& row, long double systems, NumberFormat fmt) {
    const auto perSystem = Value(row[kPiecesPerSystem], fmt);
    const auto pieceMass = Value(row[kPieceMass], fmt);
    if (!perSystem || !pieceMass) {
        row[kPiecesPerWall] = row[kTotal] = kNoValue;
        return;
    }
    row[kPiecesPerWall] = FormatFloat("%7.0f", *perSystem * systems, fmt);
    const long double pieces = Value(row[kPiecesPerWall], fmt).value_or(0.0L);
    row[kTotal] = FormatFloat("%10.3f", pieces * *pieceMass, fmt);
}

void FillPiecesPerWall(MaterialGrid& grid, const MaterialListInputs& in) {
    // A wall of n systems closes with one more king pile and its connectors; stand-alone king
    // piles have nothing to close.
    const long double systems =
        static_cast<long double>(in.NbOfSystems) + (IsStandAlone(in.combinationName) ? 0 : 1);
    for (std::size_t r = kFirstContentRow; r < kMaterialRows; ++r) {
        GridRow& row = grid[r];
        if (row[kMassPerLength].empty() || !UsableLength(row, in.fmt)) {
            continue;
        }
        if (in.NbOfSystems < 1) {
            row[kPiecesPerWall] = row[kTotal] = kNoValue;
        } else {
            SetPiecesPerWall(row, systems, in.fmt);
        }
    }
    // The sheet piles only fill the gaps between the king piles: no closing one.
    GridRow& jx = grid[kJxRow];
    if (!Named(jx)) {
        return;
    }
    if (UsableLength(jx, in.fmt) && in.NbOfSystems > 0) {
        SetPiecesPerWall(jx, static_cast<long double>(in.NbOfSystems), in.fmt);
    } else {
        jx[kPiecesPerWall] = jx[kTotal] = jx[kGrandTotal] = kNoValue;
    }
}

void FillTotals(MaterialGrid& grid, bool lengthsValid, NumberFormat fmt) {
    long double subtotal = 0;
    bool complete = true;
    for (std::size_t r = kKingPileRow; r < kJxRow; ++r) {
        const GridRow& row = grid[r];
        if (!Named(row)) {
            continue;
        }
        // A named row without a total (no mass per length) cannot be left out silently.
        const auto total = row[kTotal] == kNoValue ? std::nullopt : Value(row[kTotal], fmt);
        if (total) {
            subtotal += *total;
        } else {
            complete = false;
        }
    }
    std::string& subtotalCell = grid[kKingPileRow][kGrandTotal];
    subtotalCell = complete && lengthsValid ? FormatFloat("%10.3f", subtotal, fmt) : kNoValue;

    GridRow& jx = grid[kJxRow];
    const bool jxNamed = Named(jx);
    if (jxNamed) {
        const auto total = jx[kTotal] == kNoValue ? std::nullopt : Value(jx[kTotal], fmt);
        jx[kGrandTotal] = total && lengthsValid ? FormatFloat("%10.3f", *total, fmt) : kNoValue;
    }

    std::string& grandTotal = grid[kGrandTotalRow][kGrandTotal];
    grandTotal = kNoValue;
    if (jx[kGrandTotal] == kNoValue || subtotalCell == kNoValue || !lengthsValid) {
        return;
    }
    const auto walls = Value(subtotalCell, fmt);
    const auto sheetPiles = jxNamed ? Value(jx[kGrandTotal], fmt) : std::optional(0.0L);
    if (walls && sheetPiles) {
        grandTotal = FormatFloat("%10.3f", *walls + *sheetPiles, fmt);
    }
}

// Mass per wall area. Guarded: a wall of no length has no area, and dividing by it would show
// inf or nan; a dash says there is nothing to show.
std::string WeightPerArea(long double grandTotal, const MaterialListInputs& in) {
    const long double wall = in.LengthTotalWall;
    const long double height = in.lengths.LengthQV;
    const long double area =
        in.metric ? wall * height : (wall / kMetresPerFoot) * (height / kMetresPerFoot);
    if (!(area > 0)) {
        return " -- ";
    }
    const long double perArea = (in.metric ? kKgPerMetricTon : kLbPerNetTon) * grandTotal / area;
    if (!std::isfinite(perArea)) {
        return " -- ";
    }
    return FormatFloat(in.metric ? "%10.1f" : "%10.2f", perArea, in.fmt);
}

} // namespace

void SetMaterialListHeaders(MaterialGrid& grid, bool metric) {
    const char* const tons = metric ? "metric t" : "net t";
    grid[0] = {"Sections", "Weight",  "Length", "Weight",
               "Pieces/",  "Pieces/", "Total",  "Grand Total"};
    grid[1] = {
        "", metric ? "kg/m" : "lb/ft", metric ? "  m" : "  ft", tons, "system", "wall", tons, tons};
}

std::array<int, kMaterialColumns> MaterialListColumnWidths(int pixelsPerInch) {
    std::array<int, kMaterialColumns> widths{};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        widths[i] = Nearest(kColumnWidthsAt96Dpi[i] * static_cast<long double>(pixelsPerInch) /
                            kReferenceDpi);
    }
    return widths;
}

int MaterialListRowHeight(int pixelsPerInch) {
    return Nearest(kRowHeightAt96Dpi * static_cast<long double>(pixelsPerInch) / kReferenceDpi);
}

std::optional<double> CatalogueKingPileArea(const CombinationTables& tables,
                                            std::int32_t combination) {
    const auto& areas = tables.CombProps[kCombPropCount];
    if (!InTable(combination, areas)) {
        return std::nullopt;
    }
    return areas[static_cast<std::size_t>(combination)];
}

MaterialListSections FillMaterialListSections(const Catalogue& catalogue,
                                              std::optional<double> kingPileArea,
                                              std::string_view name, const MaterialGrid& headers,
                                              bool catalogueMode, bool metric, NumberFormat fmt) {
    MaterialListSections out;
    out.grid = headers;
    MaterialGrid& g = out.grid;
    for (std::size_t r = kFirstContentRow; r < kMaterialRows; ++r) {
        g[r].fill({});
    }
    if (name.empty()) {
        return out;
    }
    const std::string_view head = name.substr(0, kHeadLength);
    const auto found = FindKingPile(catalogue, head);
    if (!found) {
        return out;
    }
    out.kingPileFound = true;
    const std::size_t k = *found;
    const Catalogue& c = catalogue;

    // The name is the catalogue's, the mass the wall's own king pile's: without one the cell
    // stays empty, which the totals then report as not computable.
    GridRow& kingPile = g[kKingPileRow];
    kingPile[kName] = " " + Cp1252ToUtf8(TrimBlanks(c.KingPileNames[k].view()));
    if (kingPileArea) {
        kingPile[kMassPerLength] =
            MassPerLengthText(*kingPileArea * kKingPileMassPerProperty, metric, fmt);
    }

    if (Contains(head, "C1")) {
        SetConnectorRow(g[kFrontConnectorRow], c, c.KingPileConnector3, k, "1", metric, fmt);
        kingPile[kPiecesPerSystem] = "1";
    }
    if (Contains(head, "C23")) {
        SetConnectorRow(g[kFrontConnectorRow], c, c.KingPileConnector3, k, " 3", metric, fmt);
        kingPile[kPiecesPerSystem] = " 2";
    }
    const bool standAlone = IsStandAlone(head);
    out.noJxSections = standAlone;
    if (standAlone) {
        out.wtAndJxEnabled = false;
        out.ypEnabled = false;
        out.LengthWallAddition = 0.0;
    }
    if (ContainsAny(head, {"-12", "-14", "-24", "-26"})) {
        out.wtAndJxEnabled = true;
        out.LengthWallAddition = 0.5;
        SetConnectorRow(g[kFrontConnectorRow], c, c.KingPileConnector1, k, " 1", metric, fmt);
        SetConnectorRow(g[kWtuRow], c, c.KingPileConnector2, k, " 1", metric, fmt);
        kingPile[kPiecesPerSystem] = " 1";
        // A built-up wall has no catalogue sheet pile: its row stays empty.
        if (catalogueMode) {
            g[kJxRow][kPiecesPerSystem] = " 1";
        }
    }
    out.ypEnabled = ContainsAny(head, {"-14", "-26"});
    if (*out.ypEnabled) {
        SetConnectorRow(g[kRearYpRow], c, c.KingPileConnector3, k, " 2", metric, fmt);
    }
    if (HasInnerYp(head)) {
        SetConnectorRow(g[kInnerYpRow], c, c.KingPileConnector3, k, " 2", metric, fmt);
        kingPile[kPiecesPerSystem] = " 2";
        out.LengthWallAddition = 1.0;
    }

    if (catalogueMode) {
        const auto j = FindJx(c, name);
        if (j && *j < Usable(c.JXCount, c.JXMass)) {
            SetSection(g[kJxRow], Section{TrimBlanks(c.JXNames[*j].view()), c.JXMass[*j]}, metric,
                       fmt);
        }
    }
    return out;
}

MaterialListUpdate UpdateMaterialList(MaterialGrid& grid, const MaterialListInputs& in) {
    MaterialListUpdate out;
    if (in.combinationName.empty()) {
        return out;
    }
    out.ran = true;
    out.marks = CheckLengths(in, out.LengthsValid);
    FillLengths(grid, in);
    FillPieceMasses(grid, in);
    FillPiecesPerWall(grid, in);
    FillTotals(grid, out.LengthsValid, in.fmt);

    const std::string& grandTotalCell = grid[kGrandTotalRow][kGrandTotal];
    out.GrandTotalMass = ParseNumber(TrimBlanks(grandTotalCell), in.fmt);
    const auto grandTotal = Value(grandTotalCell, in.fmt);
    out.weightPerArea =
        grandTotal && out.LengthsValid ? WeightPerArea(*grandTotal, in) : std::string(" -- ");
    return out;
}

} // namespace qvjx
