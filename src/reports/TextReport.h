#pragma once

// The text report of the current design: a snapshot of what the window shows (the selected
// combination, its section properties, the inputs, grades, safety factors and, when it has a
// grand total, the material list), as lines of Windows-1252 bytes. The caller ends every line
// with CR LF while writing, so that a failed write keeps the lines before it.

#include <string>
#include <vector>

#include "materials/MaterialList.h"
#include "text/NumberFormat.h"

namespace qvjx {

// Texts are UTF-8, exactly as the controls show them.
struct TextReportInput {
    std::string versionText; // the about box's version caption
    std::string date;        // today, in the user's short date format
    std::string combinationName;
    double SelectedWelQV = 0, SelectedWelWTYP = 0, SelectedAx = 0, SelectedIx = 0;
    bool metric = true;
    std::string moment, momentUnit, load, loadUnit, deflection, deflectionUnit;
    std::string gradeQV, gradeWTYP, gradeJX;
    bool jxGradeVisible = true;
    std::string sfQV, sfWTYP, sfJX, sfMin; // the result labels
    std::string sfminText;                 // the Sfmin box
    bool combinationMode = true;           // MenuSelectCombination is checked
    MaterialGrid grid;                     // the material list as shown
    std::string totalWallLength, totalWallUnit;
    NumberFormat fmt;
};

// The report's lines, Windows-1252, without line ends.
std::vector<std::string> TextReportLines(const TextReportInput& in);

} // namespace qvjx
