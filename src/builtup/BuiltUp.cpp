#include "builtup/BuiltUp.h"

#include <cmath>

#include "text/Cp1252.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

using LD = long double;

// Table names are Windows-1252 bytes and so is `name`; an empty fragment would be found in
// every name and is taken as no name at all.
bool Matches(const String11& fragment, std::string_view name) {
    const std::string_view f = fragment.view();
    return !f.empty() && name.find(f) != std::string_view::npos;
}

// The last matching entry of a list, or nullptr.
template <typename Entry>
const Entry* LastMatch(const std::vector<Entry>& entries, std::string_view name) {
    const Entry* found = nullptr;
    for (const Entry& e : entries) {
        if (Matches(e.Name, name)) {
            found = &e;
        }
    }
    return found;
}

} // namespace

int IntermediaryColumns(int count) {
    if (count <= 0) {
        return 0;
    }
    return count / 3 + (count % 3 != 0 ? 1 : 0);
}

std::vector<std::string> IntermediaryItems(const BuiltUpTables& tables) {
    std::vector<std::string> items;
    items.reserve(tables.Intermediary.size());
    for (const BuiltUpIntermediaryEntry& e : tables.Intermediary) {
        items.push_back(" " + Cp1252ToUtf8(e.Name.view()));
    }
    return items;
}

std::string ComposeBuiltUpName(std::string_view qvItem, std::string_view thickItem,
                               std::string_view solutionItem, std::string_view intermediaryItem) {
    std::string name = "QV";
    name += qvItem;
    name += thickItem;
    name += '-';
    name += solutionItem;
    name += " /";
    name += intermediaryItem;
    return name;
}

std::string BuiltUpPropertiesCaption(std::string_view combinationName) {
    std::string caption = "   ";
    caption += combinationName;
    caption += ' ';
    return caption;
}

BuiltUpSystem ComputeBuiltUp(const BuiltUpTables& tables, std::string_view combinationName) {
    BuiltUpSystem s;
    const std::string name = Utf8ToCp1252(combinationName);
    const BuiltUpKingEntry* king = LastMatch(tables.King, name);
    const BuiltUpIntermediaryEntry* jx = LastMatch(tables.Intermediary, name);
    if (king == nullptr || jx == nullptr) {
        return s;
    }

    // Summed in extended precision: two 32-bit inertias or widths may not fit 32 bits together.
    const LD I = static_cast<LD>(king->Inertia) + static_cast<LD>(jx->Inertia);
    const LD b = (static_cast<LD>(king->Width) + static_cast<LD>(jx->Width)) / 1000.0L;
    const LD A = king->Area;
    // A width of zero or less would make every per-metre value meaningless and would also
    // reach the wall length and number of systems, which divide by it.
    if (!(b > 0)) {
        return s;
    }

    // Fibre distances are in mm, moduli in cm³: e / 10 is the lever arm in cm; the sheet pile
    // is symmetric, so its outer fibre lies at half its height.
    const LD wxQV = I / (static_cast<LD>(king->Fibre) / 10.0L) / b;
    const LD wxWTYP = I / (static_cast<LD>(king->ConnectorFibre) / 10.0L) / b;
    const LD wxJX = I / (static_cast<LD>(jx->Height) / 20.0L) / b;
    const LD ax = A / b;
    // Checked as the doubles they are stored as: a lever arm of 0 gives an infinite modulus,
    // and a value only an extended number could hold would turn infinite there too.
    for (const LD v : {wxQV, wxWTYP, wxJX, ax}) {
        if (!std::isfinite(static_cast<double>(v))) {
            return s;
        }
    }

    s.valid = true;
    s.I = I;
    s.b = b;
    s.A = A;
    s.WxQV = wxQV;
    s.WxWTYP = wxWTYP;
    s.WxJX = wxJX;
    s.Ax = ax;
    s.section.SelectedWelQV = static_cast<double>(wxQV);
    s.section.SelectedWelWTYP = static_cast<double>(wxWTYP);
    s.section.SelectedWelJX = static_cast<double>(wxJX);
    s.section.SelectedAx = static_cast<double>(ax);
    s.SelectedWidthSys = static_cast<double>(b);
    return s;
}

std::optional<double> BuiltUpKingPileArea(const BuiltUpTables& tables,
                                          std::string_view combinationName) {
    const BuiltUpKingEntry* king = LastMatch(tables.King, Utf8ToCp1252(combinationName));
    if (king == nullptr || !std::isfinite(king->SectionArea) || !(king->SectionArea > 0)) {
        return std::nullopt;
    }
    return king->SectionArea;
}

BuiltUpTexts BuiltUpDisplayTexts(const BuiltUpSystem& system, bool metric, NumberFormat fmt) {
    BuiltUpTexts t;
    t.massJX60 = kBuiltUpMassText;
    t.massJX100 = kBuiltUpMassText;
    if (!system.valid) {
        t.widthStatus = kBuiltUpWidthNotAvailable;
        t.Ax = kNotAvailable;
        t.Ix = kNotAvailable;
        t.SxQV = kNotAvailable;
        t.SxWTYP = kNotAvailable;
        return t;
    }

    const LD b = system.b;
    if (metric) {
        t.widthStatus = " System width b = " + FormatFixed(b, 2, fmt) + " m";
        t.Ax = FormatFixed(system.A / b, 1, fmt);
        t.Ix = FormatFixed(system.I / b, 0, fmt);
        t.SxQV = FormatFixed(system.WxQV, 0, fmt);
        t.SxWTYP = FormatFixed(system.WxWTYP, 0, fmt);
    } else {
        t.widthStatus = " System width b = " + FormatFixed(b / kMetresPerFoot, 2, fmt) + " ft";
        t.Ax = FormatFixed(system.A / (b * kAreaPerImperial), 2, fmt);
        t.Ix = FormatFixed(system.I / (b * kInertiaPerImperial), 1, fmt);
        t.SxQV = FormatFixed(system.WxQV / kModulusPerImperial, 1, fmt);
        t.SxWTYP = FormatFixed(system.WxWTYP / kModulusPerImperial, 1, fmt);
    }
    return t;
}

} // namespace qvjx
