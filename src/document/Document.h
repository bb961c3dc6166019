#pragma once

// The design document: everything the user has chosen and everything computed from it, as one
// value without a window. The window's handlers change it through the functions here and in the
// other core folders, then show it; the reports, the material list and the export read it.
// Lengths and loads are kept metric whatever the unit system; texts are what the boxes show.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "builtup/BuiltUp.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CombinationTables.h"
#include "design/DesignState.h"
#include "design/Search.h"
#include "materials/ElementLengths.h"
#include "materials/MaterialList.h"
#include "reports/TextReport.h"
#include "text/NumberFormat.h"

namespace qvjx {

// Where the design's king-pile system comes from: a line of the catalogue list, or the
// components chosen on the built-up page.
enum class CatalogueMode { Catalogue, BuiltUp };

// Which of the two wall inputs the user types; the other one follows.
enum class WallMode { WallLength, NumberOfSystems };

// The texts of the input boxes, as shown (UTF-8).
struct InputTexts {
    std::string moment = "0", load = "0", deflection = "0";
    std::string sfmin = "1.50", sfmax = "100.00";
};

// The three steel-grade lists: the chosen item of each (-1 for none), and what an "A 690"
// king pile does to the other two: it holds them at their own "A 690" item and keeps the
// user's choice to give back when it is released.
struct GradeSelection {
    int QV = 0, WTYP = 0, JX = 0;
    int SavedGradeIndexWTYP = 0;
    int SavedGradeIndexJX = 0;
    bool lockedWTYP = false, lockedJX = false;
    // The connector grade is hidden, and cannot be chosen, while the combination has no JX
    // sections; shown again, it can be chosen when the sheet-pile grade can. The built-up
    // page's copy follows the lock only.
    bool jxShown = true;
    bool jxListEnabled = true;
};

// The filters of the combination list, as item indices of their lists (0 is "ALL").
struct SearchFilters {
    int kingPile = 0;
    int form = 0;
    // One entry per item of the sheet-pile list, "ALL" first.
    std::vector<bool> sheetPiles;
    bool sheetPilesEnabled = true;   // a stand-alone form has no sheet piles to choose
    bool sheetPilesMultiple = false; // several sheet piles may be chosen (not "ALL")
    int sortOrder = 0;               // item of kSortOrderTexts
};

// The wall of the material list.
struct WallInput {
    WallMode mode = WallMode::WallLength;
    double LengthWall = 0; // m
    int NbOfSystems = 0;
    double LengthTotalWall = 0;    // m
    double LengthWallAddition = 0; // m, the king pile closing the wall
    std::string lengthText = "0";  // the wall-length box
    std::string systemsText = "0"; // the number-of-systems box
    std::string totalText = "0";   // the total wall length shown
};

// The element-length fields: their texts in the current unit (QVN, WT, YP, JX) and which of
// them the selected system has.
struct LengthFields {
    std::array<std::string, 4> texts = {"0", "0", "0", "0"};
    bool wtAndJxEnabled = true;
    bool ypEnabled = true;
    bool ypMarkShown = false; // its ok / no mark
};

// The properties of the system the design checks.
struct SelectedCombination {
    std::string name;     // the list's selected combination, Windows-1252, at most 30 characters
    std::string fullName; // its whole name, UTF-8
    SectionProperties section;
    double Ix = 0;
    double WidthSys = 0;
    double WidthNom = 0;
    std::string solution; // "12", "14", "24", "26", "C1", "C23" or empty
};

struct Document {
    // ---- The catalogue ------------------------------------------------------------------------
    Catalogue catalogue;
    CombinationTables combinations;
    // The list orders of `combinations`, prepared once by SetCombinationTables. Tables put in
    // by hand have none, and their lists are sorted on each search instead.
    SortOrders sortOrders;
    // The component tables of the built-up page (shipped empty).
    BuiltUpTables builtUpTables;

    // ---- Modes --------------------------------------------------------------------------------
    bool MetricUnits = false; // set from the settings at start-up
    DesignMode designMode = DesignMode::Combination;
    CatalogueMode catalogueMode = CatalogueMode::Catalogue;
    // The design page can be turned off in the settings; the built-up system turns it off too.
    bool designPageEnabled = true;
    // The design modes can be changed (and an input change searches again in the Sfmin mode)
    // only while the design page is the one in use.
    bool designModesAvailable = true;
    // The built-up page can be used; it is until the catalogue is chosen after it.
    bool builtUpPageEnabled = true;
    // The material list page can be used: there is a system to list.
    bool materialListAvailable = true;

    // ---- Inputs -------------------------------------------------------------------------------
    InputTexts texts;
    DesignState design; // loads, yields, Sf band and the last safety factors, metric
    GradeSelection grades;
    SearchFilters filters;

    // ---- The combination list -----------------------------------------------------------------
    std::vector<std::int32_t> ShownCombinations;
    bool searchRun = false;  // the list has been filled once
    bool listEnabled = true; // off while the list explains an empty search
    // The line of the list the design shows; the only record of the selection.
    std::optional<std::size_t> selected;
    // Set by the built-up page: the design checks the built-up system instead of the line.
    bool showsBuiltUp = false;

    // ---- Built-up system ----------------------------------------------------------------------
    std::array<std::string, 4> builtUpChoices; // king pile, thickness, solution, intermediary
    std::string BuiltUpCombinationName;        // UTF-8
    BuiltUpSystem builtUpSystem;

    // ---- Material list ------------------------------------------------------------------------
    ElementLengths elementLengths;
    LengthFields lengthFields;
    WallInput wall;
    bool LengthsValid = false;
    double GrandTotalMass = 0;
    MaterialGrid materialGrid;

    // The combination index of the selected line, if any.
    std::optional<std::int32_t> SelectedIndex() const;
    // The properties of what the design checks: the selected line, or the built-up system (which
    // keeps the line's name, solution, Ix and nominal width).
    SelectedCombination Selected() const;
    // The name the material list and the reports carry: the built-up system's while the design
    // checks it, else the selected line's whole name (UTF-8).
    std::string ShownName() const;

    // The safety factors of what the design checks, stored in `design.factors`.
    const SafetyFactors& ComputeSafetyFactors();
};

// The texts of the filter lists' items the search reads, Windows-1252, blanks trimmed.
std::string KingPileFilterText(const Document& doc);
std::string FormFilterText(const Document& doc);

// Refills the combination list from the filters, the inputs and the sort order, and selects
// its first line when it has one and the design page is on. False when nothing passes.
bool SearchCombinations(Document& doc);

// Sorts the list again in `doc.filters.sortOrder`.
void SortShownCombinations(Document& doc);

// Makes `tables` the document's combinations, with their list orders prepared.
void SetCombinationTables(Document& doc, CombinationTables tables);

} // namespace qvjx

namespace qvjx {

enum class GradeList { QV, WTYP, JX };

// The item texts of a grade list in the current unit system (Windows-1252).
std::vector<std::string> GradeItems(const Document& doc, GradeList list, NumberFormat fmt);

// After the user chose an item of `changed`: an "A 690" king pile holds the two other lists
// at their own "A 690" item; an "A 690" sheet pile or connector takes the king pile to it;
// releasing the king pile gives the held lists their saved choice back. Then the yields.
void ApplyGradeRules(Document& doc, GradeList changed, NumberFormat fmt);

// The selected system has JX sections or not: without, the connector grade is hidden and
// cannot be chosen; with, it can be chosen when the sheet-pile grade can.
void SetConnectorSections(GradeSelection& grades, bool present);

// The first item of each list, as a unit switch and start-up leave them.
void ResetGrades(Document& doc, NumberFormat fmt);

} // namespace qvjx

namespace qvjx {

// The built-up system of `doc.builtUpChoices`, which the design then checks.
void ComputeBuiltUpDesign(Document& doc);

} // namespace qvjx

namespace qvjx {

// What a switch of the unit system does to the document, without a search: the stored lengths
// snapped to what the new system shows (the returned texts go into the length fields, whose
// checks then run), the wall length's text, the loads' texts with the values read back from
// them as the boxes read them, and the grades back at their first items.
ElementLengthTexts SwitchUnits(Document& doc, bool toMetric, NumberFormat fmt);

} // namespace qvjx

namespace qvjx {

// The text report's view of the design, but for the version line and the date.
TextReportInput DesignReportInput(const Document& doc, NumberFormat fmt);

} // namespace qvjx

namespace qvjx {

// The rule of the sheet-pile list after the user changed what it holds (`chosen`, one entry
// per item) at `clickedRow`: "ALL" stands alone; another entry chosen while "ALL" was starts a
// multiple choice with that entry.
void ChooseSheetPiles(SearchFilters& filters, std::vector<bool> chosen, int clickedRow);

} // namespace qvjx
