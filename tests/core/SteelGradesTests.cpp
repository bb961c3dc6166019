/*
 * Checks the text of a steel grade list entry and the A 690 test on such texts. GradeItemText
 * writes the name followed by four blanks, cuts that to fifteen bytes, then appends the yield in
 * the given number format with up to fifteen significant digits. IsA690Item looks for an exact,
 * case-sensitive leading "A 690".
 */
#include "catalogue/SteelGrades.h"

#include <gtest/gtest.h>
#include <string>

#include "units/UnitFactors.h"

namespace qvjx {
namespace {

// The cut in numbers: 13 letters plus four blanks make 17, cut to 15, so two blanks remain. 17
// letters lose their last two and every blank.
TEST(GradeItemTextTest, NameCutWithItsGapThenYield) {
    struct Case {
        std::string name;
        double yield;
        NumberFormat fmt;
        std::string expected;
    };
    const Case cases[] = {
        {"S 355 GP", 355, {'.'}, "S 355 GP    355"},
        {"A 690", 690, {'.'}, "A 690    690"},
        {"ABCDEFGHIJK", 430, {'.'}, "ABCDEFGHIJK    430"},
        {"ABCDEFGHIJKLM", 430, {'.'}, "ABCDEFGHIJKLM  430"},
        {"ABCDEFGHIJKLMNOPQ", 430, {'.'}, "ABCDEFGHIJKLMNO430"},
        {"Gr 50", 344.857, {','}, "Gr 50    344,857"},
        {"Gr 50", 355 / kKsiToMPa, {'.'}, "Gr 50    51.4706095570048"},
        {"S\xE9 1", 235, {'.'}, "S\xE9 1    235"},
        {"", 0, {'.'}, "    0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GradeItemText(c.name, c.yield, c.fmt), c.expected) << c.name;
    }
}

TEST(IsA690ItemTest, ExactPrefix) {
    for (const char* yes : {"A 690", "A 690    690", "A 6900"}) {
        EXPECT_TRUE(IsA690Item(yes)) << yes;
    }
    for (const char* no : {"", "A 69", "a 690", " A 690", "A690", "S 355 GP    355"}) {
        EXPECT_FALSE(IsA690Item(no)) << no;
    }
}

} // namespace
} // namespace qvjx
