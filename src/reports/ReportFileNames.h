#pragma once

// The file names the save and print dialogs propose for a report: built from the selected
// combination, so that reports of different designs do not overwrite one another.

#include <string>
#include <string_view>

namespace qvjx {

enum class ReportKind {
    Design,          // the text report and the printed summary
    CombinationList, // the export and the printed combination table
};

// "<combination> report" or "<combination> list", without an extension; "QVN JX Stresses
// report" / "... list" while no combination is selected. `combinationName` is UTF-8.
std::string ProposedReportName(std::string_view combinationName, ReportKind kind);

// The text as a file name that Linux, Windows and macOS file systems all take: path
// separators, the characters Windows reserves ("\/:*?\"<>|") and control characters become
// "-", runs of blanks one blank, and blanks and dots at either end go (a leading dot hides a
// file, Windows drops a trailing one). Other characters, accented letters included, stay.
std::string FileSystemSafeName(std::string_view text);

} // namespace qvjx
