/*
 * Implements the document's operations: reading what the design checks, filling and sorting the
 * combination list, the steel-grade rules with their "A 690" hold, the built-up computation, the
 * unit switch, the report input and the sheet-pile choice rule. The selection is kept only as
 * `selected`, a row of ShownCombinations, so readers go through SelectedIndex and Selected, and
 * SearchCombinations clears it before refilling the list. ApplyGradeRules ends on every path by
 * recomputing the yields in design.fy, and SwitchUnits relies on ResetGrades to redo them in the
 * new unit system.
 */
#include "document/Document.h"

#include <utility>

#include "catalogue/SteelGrades.h"
#include "design/InputRules.h"
#include "design/PropertyGrid.h"
#include "text/Cp1252.h"
#include "text/Trim.h"
#include "units/UnitFactors.h"
#include "units/UnitSwitch.h"

namespace qvjx {

// A row left past the end of the list, for example after a refill that came out shorter, gives
// nullopt instead of reading out of range.
std::optional<std::int32_t> Document::SelectedIndex() const {
    if (!selected || *selected >= ShownCombinations.size()) {
        return std::nullopt;
    }
    return ShownCombinations[*selected];
}

// The line's values are read by its combination index from the parallel columns of the combination
// tables; with no line selected every field stays empty or zero.
SelectedCombination Document::Selected() const {
    SelectedCombination s;
    if (const auto c = SelectedIndex()) {
        const auto n = static_cast<std::size_t>(*c);
        const std::string_view name = combinations.CombinationNames[n].view();
        // The short name is the first 30 bytes of the Windows-1252 name, and the solution code is
        // taken from that short name.
        s.name = std::string(name.substr(0, 30));
        s.fullName = Cp1252ToUtf8(name);
        s.Ix = combinations.CombProps[CombProp::Ix][n];
        s.section.SelectedWelQV = combinations.CombProps[CombProp::WelQV][n];
        s.section.SelectedWelWTYP = combinations.CombProps[CombProp::WelWTYP][n];
        s.section.SelectedAx = combinations.CombProps[CombProp::Ax][n];
        s.section.SelectedWelJX = combinations.CombProps[CombProp::WelJX][n];
        s.WidthSys = combinations.CombProps[CombProp::WidthSys][n];
        s.WidthNom = combinations.CombProps[CombProp::WidthNom][n];
        s.solution = SolutionCode(s.name);
    }
    // Applied after the line's values so the built-up section and system width replace them, while
    // name, fullName, Ix, WidthNom and solution stay those of the line.
    if (showsBuiltUp) {
        s.section = builtUpSystem.section;
        s.WidthSys = builtUpSystem.SelectedWidthSys;
    }
    return s;
}

std::string Document::ShownName() const {
    return showsBuiltUp ? BuiltUpCombinationName : Selected().fullName;
}

const SafetyFactors& Document::ComputeSafetyFactors() {
    // Selected() supplies the section, so the built-up system's section is used while showsBuiltUp
    // is set; the qualified call reaches the free function, not this member.
    design.factors = qvjx::ComputeSafetyFactors(design.loads, design.fy, Selected().section);
    return design.factors;
}

namespace {

template <class Name> std::string FilterItemText(const std::vector<Name>& names, int item) {
    // Item 0 and any item past the names mean no filter; item k reads names[k-1] because the list
    // shows "ALL" before the catalogue names, so item 2 gives names[1], trimmed.
    if (item <= 0 || static_cast<std::size_t>(item) > names.size()) {
        return "ALL";
    }
    return std::string(TrimBlanks(names[static_cast<std::size_t>(item - 1)].view()));
}

} // namespace

std::string KingPileFilterText(const Document& doc) {
    return FilterItemText(doc.catalogue.KingPileFilterNames, doc.filters.kingPile);
}

std::string FormFilterText(const Document& doc) {
    return FilterItemText(doc.catalogue.FormNames, doc.filters.form);
}

bool SearchCombinations(Document& doc) {
    // Marked even when nothing passes, so an empty result still counts as a search that ran.
    doc.searchRun = true;
    SearchFilter filter;
    filter.kingPileText = KingPileFilterText(doc);
    filter.formText = FormFilterText(doc);
    filter.mode = doc.designMode;
    filter.SfMinRequired = doc.design.SfMinRequired;
    filter.SfMaxRequired = doc.design.SfMaxRequired;
    filter.loads = doc.design.loads;
    filter.fy = doc.design.fy;

    // The list and selection are cleared first because each block below appends its passing
    // combination indices.
    doc.ShownCombinations.clear();
    doc.selected.reset();
    // SearchBlocks narrows the tables to index ranges from the form and sheet-pile filters, so
    // only those ranges are scanned.
    for (const BlockRange& b : SearchBlocks(doc.combinations, doc.catalogue.JXFormCount,
                                            doc.filters.form, doc.filters.sheetPiles)) {
        qvjx::SearchCombinations(doc.combinations, b.first, b.last, filter, doc.ShownCombinations);
    }
    // Sorted before row 0 is chosen, so the line selected is the first in the chosen sort order.
    SortShownCombinations(doc);
    const bool found = !doc.ShownCombinations.empty();
    // With the design page on, the list decides what the design checks: its first line, or
    // nothing at all.
    if (doc.designPageEnabled) {
        // A built-up system checked before gives way to the list here; with the design page off,
        // the selection cleared above stays empty and showsBuiltUp is left as it was.
        doc.showsBuiltUp = false;
        if (found) {
            doc.selected = 0;
        }
    }
    return found;
}

void SortShownCombinations(Document& doc) {
    qvjx::SortShownCombinations(doc.combinations, doc.sortOrders, doc.filters.sortOrder,
                                doc.ShownCombinations);
}

void SetCombinationTables(Document& doc, CombinationTables tables) {
    doc.combinations = std::move(tables);
    // Prepared once per table set so later sorts reuse the orders instead of sorting from scratch.
    doc.sortOrders = PrepareSortOrders(doc.combinations);
}

} // namespace qvjx

namespace qvjx {

namespace {

// Holds references into the document's catalogue, so it must not outlive the document it came
// from.
struct GradeTable {
    const std::vector<String11>& names;
    const std::vector<double>& yields;
};

GradeTable Table(const Document& doc, GradeList list) {
    const Catalogue& c = doc.catalogue;
    // Yield column 0 holds the metric values and column 1 the others.
    const std::size_t unit = doc.MetricUnits ? 0 : 1;
    switch (list) {
    case GradeList::QV:
        return {c.GradeNamesQV, c.GradeFyQV[unit]};
    case GradeList::WTYP:
        return {c.GradeNamesWTYP, c.GradeFyWTYP[unit]};
    case GradeList::JX:
        // Any value the switch does not name also falls through to the JX table.
        break;
    }
    return {c.GradeNamesJX, c.GradeFyJX[unit]};
}

int& Chosen(Document& doc, GradeList list) {
    // Returned as a reference so callers can write the chosen item back into doc.grades.
    return list == GradeList::QV     ? doc.grades.QV
           : list == GradeList::WTYP ? doc.grades.WTYP
                                     : doc.grades.JX;
}

bool IsA690(const std::vector<std::string>& items, int i) {
    // An index out of range, including -1 for no choice, counts as not "A 690"; the item is turned
    // into UTF-8 before the test.
    return i >= 0 && static_cast<std::size_t>(i) < items.size() &&
           IsA690Item(Cp1252ToUtf8(items[static_cast<std::size_t>(i)]));
}

int FirstA690(const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (IsA690Item(Cp1252ToUtf8(items[i]))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

double Yield(const Document& doc, GradeList list, int i) {
    const std::vector<double>& values = Table(doc, list).yields;
    if (i < 0 || static_cast<std::size_t>(i) >= values.size()) {
        return 0.0;
    }
    const double value = values[static_cast<std::size_t>(i)];
    return doc.MetricUnits ? value
                           : static_cast<double>(static_cast<long double>(value) * kKsiToMPa);
}

} // namespace

std::vector<std::string> GradeItems(const Document& doc, GradeList list, NumberFormat fmt) {
    const GradeTable t = Table(doc, list);
    std::vector<std::string> items;
    // Stops at the shorter of the name and yield columns, so a name without a yield gives no item.
    for (std::size_t i = 0; i < t.names.size() && i < t.yields.size(); ++i) {
        items.push_back(GradeItemText(t.names[i].view(), t.yields[i], fmt));
    }
    return items;
}

void ApplyGradeRules(Document& doc, GradeList changed, NumberFormat fmt) {
    GradeSelection& g = doc.grades;
    const auto qvItems = GradeItems(doc, GradeList::QV, fmt);
    if (changed == GradeList::QV) {
        if (IsA690(qvItems, g.QV)) {
            // A list without an "A 690" item is skipped and stays free; the saved choice is only
            // overwritten when the list is not already at that item, so holding twice keeps the
            // user's earlier choice.
            for (const GradeList list : {GradeList::WTYP, GradeList::JX}) {
                const int found = FirstA690(GradeItems(doc, list, fmt));
                if (found < 0) {
                    continue;
                }
                int& chosen = Chosen(doc, list);
                if (chosen != found) {
                    (list == GradeList::WTYP ? g.SavedGradeIndexWTYP : g.SavedGradeIndexJX) =
                        chosen;
                }
                chosen = found;
                if (list == GradeList::WTYP) {
                    g.lockedWTYP = true;
                } else {
                    g.lockedJX = true;
                    // The JX list is disabled as well as locked, which is what the release branch
                    // tests to know it was held.
                    g.jxListEnabled = false;
                }
            }
        } else if (g.lockedWTYP || !g.jxListEnabled) {
            // Either list may be the held one: a catalogue can have an "A 690" grade for the
            // sheet piles but none for the connectors. Each held list gets its saved choice
            // back; a list that was never held keeps what the user chose.
            const bool wtypHeld = g.lockedWTYP;
            const bool jxHeld = !g.jxListEnabled;
            g.lockedWTYP = g.lockedJX = false;
            g.jxListEnabled = true;
            if (wtypHeld) {
                g.WTYP = g.SavedGradeIndexWTYP;
            }
            if (jxHeld) {
                g.JX = g.SavedGradeIndexJX;
            }
        }
    } else if (IsA690(GradeItems(doc, changed, fmt), Chosen(doc, changed))) {
        // Choosing "A 690" in the sheet-pile or connector list moves the king pile to its "A 690"
        // item and reruns the king-pile branch, which then holds both lists; when the king-pile
        // list has no such item nothing changes.
        const int found = FirstA690(qvItems);
        if (found >= 0) {
            g.QV = found;
            ApplyGradeRules(doc, GradeList::QV, fmt);
        }
    } else {
        // A held list shows its "A 690" grade, not the user's choice: keep what was saved.
        if (!g.lockedWTYP) {
            // Only lists not held save their current item, since a held list shows the forced item
            // rather than the user's choice.
            g.SavedGradeIndexWTYP = g.WTYP;
        }
        if (g.jxListEnabled) {
            g.SavedGradeIndexJX = g.JX;
        }
    }
    // Reached on every path, so the yields always follow the chosen items in the current unit
    // system.
    doc.design.fy.FyQV = Yield(doc, GradeList::QV, g.QV);
    doc.design.fy.FyWTYP = Yield(doc, GradeList::WTYP, g.WTYP);
    doc.design.fy.FyJX = Yield(doc, GradeList::JX, g.JX);
}

void SetConnectorSections(GradeSelection& grades, bool present) {
    grades.jxShown = present;
    // A locked sheet-pile grade keeps the connector list disabled even when JX sections are
    // present.
    grades.jxListEnabled = present && !grades.lockedWTYP;
}

void ResetGrades(Document& doc, NumberFormat fmt) {
    GradeSelection& g = doc.grades;
    for (const GradeList list : {GradeList::QV, GradeList::WTYP, GradeList::JX}) {
        // -1 marks an empty list, which Yield and GradeText then treat as no choice.
        Chosen(doc, list) = GradeItems(doc, list, fmt).empty() ? -1 : 0;
    }
    // Saved choices go back to 0 so a later release returns the first item rather than an index
    // from the old unit's lists.
    g.SavedGradeIndexWTYP = 0;
    g.SavedGradeIndexJX = 0;
    // Running the rules for each list lets an "A 690" first item take its hold and sets all three
    // yields.
    for (const GradeList list : {GradeList::QV, GradeList::WTYP, GradeList::JX}) {
        ApplyGradeRules(doc, list, fmt);
    }
}

} // namespace qvjx

namespace qvjx {

void ComputeBuiltUpDesign(Document& doc) {
    const auto& c = doc.builtUpChoices;
    doc.BuiltUpCombinationName = ComposeBuiltUpName(c[0], c[1], c[2], c[3]);
    doc.builtUpSystem = ComputeBuiltUp(doc.builtUpTables, doc.BuiltUpCombinationName);
    doc.showsBuiltUp = true;
}

} // namespace qvjx

namespace qvjx {

ElementLengthTexts SwitchUnits(Document& doc, bool toMetric, NumberFormat fmt) {
    // Set first because the wall text, the quantity texts and the grade yields below all read the
    // new system.
    doc.MetricUnits = toMetric;
    ElementLengthTexts lengths = SwitchElementLengths(doc.elementLengths, toMetric, fmt);
    doc.elementLengths = lengths.lengths;
    // The wall-length text is only rewritten while the material list page can be used.
    if (doc.materialListAvailable) {
        doc.wall.lengthText = WallLengthText(doc.wall.LengthWall, toMetric, fmt);
    }
    const std::pair<Quantity, std::string*> inputs[] = {
        {Quantity::Moment, &doc.texts.moment},
        {Quantity::Load, &doc.texts.load},
        {Quantity::Deflection, &doc.texts.deflection},
    };
    DesignLoads& loads = doc.design.loads;
    // Kept in the same order as `inputs`, so entry i pairs a text with its value.
    double* values[] = {&loads.DesignMoment, &loads.DesignLoad, &loads.DesignDeflection};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [q, text] = inputs[i];
        *text = QuantityTextAfterSwitch(q, *values[i], toMetric, fmt);
        const QuantityReading reading = ReadQuantity(q, *text, toMetric, fmt);
        // The texts are made within the new system's limits, so none is refused.
        *values[i] = reading.zero || reading.tooLarge ? 0.0 : reading.value;
    }
    // Besides resetting the items, this recomputes design.fy in the new unit system.
    ResetGrades(doc, fmt);
    return lengths;
}

} // namespace qvjx

namespace qvjx {

namespace {

std::string GradeText(const Document& doc, GradeList list, int chosen, NumberFormat fmt) {
    const std::vector<std::string> items = GradeItems(doc, list, fmt);
    // An empty text for no choice or an item past the end of the list.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= items.size()) {
        return {};
    }
    return Cp1252ToUtf8(items[static_cast<std::size_t>(chosen)]);
}

} // namespace

// Section values come from Selected and the name from ShownName, so a built-up system is reported
// while it is checked; the safety-factor labels use the stored design.factors without recomputing
// them.
TextReportInput DesignReportInput(const Document& doc, NumberFormat fmt) {
    TextReportInput in;
    const SelectedCombination s = doc.Selected();
    in.combinationName = doc.ShownName();
    in.SelectedWelQV = s.section.SelectedWelQV;
    in.SelectedWelWTYP = s.section.SelectedWelWTYP;
    in.SelectedAx = s.section.SelectedAx;
    in.SelectedIx = s.Ix;
    in.metric = doc.MetricUnits;
    const UnitLabelTexts units = UnitLabels(doc.MetricUnits);
    in.moment = doc.texts.moment;
    in.momentUnit = units.moment;
    in.load = doc.texts.load;
    in.loadUnit = units.load;
    in.deflection = doc.texts.deflection;
    in.deflectionUnit = units.deflection;
    in.gradeQV = GradeText(doc, GradeList::QV, doc.grades.QV, fmt);
    in.gradeWTYP = GradeText(doc, GradeList::WTYP, doc.grades.WTYP, fmt);
    in.gradeJX = GradeText(doc, GradeList::JX, doc.grades.JX, fmt);
    in.jxGradeVisible = doc.grades.jxShown;
    const FactorLabelTexts factors = FactorLabels(doc.design.factors, fmt);
    in.sfQV = factors.QV;
    in.sfWTYP = factors.WTYP;
    in.sfJX = factors.JX;
    in.sfMin = factors.Min;
    in.sfminText = doc.texts.sfmin;
    in.combinationMode = doc.designMode == DesignMode::Combination;
    in.grid = doc.materialGrid;
    in.totalWallLength = doc.wall.totalText;
    in.totalWallUnit = units.length;
    in.fmt = fmt;
    return in;
}

} // namespace qvjx

namespace qvjx {

void ChooseSheetPiles(SearchFilters& filters, std::vector<bool> chosen, int clickedRow) {
    // A chosen "ALL" clears every other entry and ends multiple choice; otherwise, when multiple
    // choice was off, it starts and the clicked row is set, so chosen {false,false,false} clicked
    // at row 2 becomes {false,false,true}; already in multiple choice, `chosen` is taken as given.
    if (!chosen.empty() && chosen[0]) {
        filters.sheetPilesMultiple = false;
        chosen.assign(chosen.size(), false);
        chosen[0] = true;
    } else if (!filters.sheetPilesMultiple) {
        filters.sheetPilesMultiple = true;
        if (clickedRow >= 0 && static_cast<std::size_t>(clickedRow) < chosen.size()) {
            chosen[static_cast<std::size_t>(clickedRow)] = true;
        }
    }
    filters.sheetPiles = std::move(chosen);
}

} // namespace qvjx
