#include "reports/ReportFileNames.h"

#include <gtest/gtest.h>

namespace qvjx {
namespace {

TEST(ReportFileNamesTest, BuiltFromTheSelectedCombination) {
    EXPECT_EQ(ProposedReportName("QVN 575 A-12 / JX 12", ReportKind::Design),
              "QVN 575 A-12 - JX 12 report");
    EXPECT_EQ(ProposedReportName("QVN 575 A-12 / JX 12", ReportKind::CombinationList),
              "QVN 575 A-12 - JX 12 list");
    EXPECT_EQ(ProposedReportName("QVN 1075 D-C23", ReportKind::Design), "QVN 1075 D-C23 report");
    // Nothing selected, or nothing left of the name.
    EXPECT_EQ(ProposedReportName("", ReportKind::Design), "QVN JX Stresses report");
    EXPECT_EQ(ProposedReportName(" .. ", ReportKind::CombinationList), "QVN JX Stresses list");
}

TEST(ReportFileNamesTest, OnlyCharactersEveryFileSystemTakes) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"QVN 775 B-26 / JX 20", "QVN 775 B-26 - JX 20"},
        {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
        {"tab\there\nnew\x7Fline", "tab-here-new-line"},
        // Runs of blanks shrink to one; blanks and dots go at both ends.
        {"  QVN   575  ", "QVN 575"},
        {".hidden", "hidden"},
        {"name.", "name"},
        {" . a.b . ", "a.b"},
        // Letters beyond ASCII (UTF-8) stay as they are.
        {"Sp\xC3\xBCndwand \xC3\xA9", "Sp\xC3\xBCndwand \xC3\xA9"},
        {"", ""},
        {" ... ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileSystemSafeName(c.text), c.name);
    }
}

} // namespace
} // namespace qvjx
