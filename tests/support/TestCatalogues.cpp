/*
 * Builds the in-memory catalogues that tests start from. A CatalogueShape fixes the group, form
 * and JX counts, and MakeCatalogue fills every table to match it with values derived from each
 * row's index. SyncCounts then sets each stored count from its table's length. Tests that edit
 * tables afterwards call SyncCounts again, so counts and lengths agree before the catalogue is
 * written.
 */
#include "TestCatalogues.h"

#include <numeric>
#include <string>

namespace qvjx::testing {

namespace {

// Turns a std::string into any of the fixed-size name types through that type's FromBytes, so one
// helper serves String5, String10, String11, String16 and String30.
template <typename S> S Name(const std::string& text) { return S::FromBytes(text); }

} // namespace

// Worked through MakeCatalogue: 16 groups x 4 sections x 4 JX forms give 256 JX systems, and the 4
// stand-alone forms x 64 sections add 256 more, so there are 512 system records; 127 is also the
// largest JXCount an int8 holds.
CatalogueShape LargestCatalogueShape() {
    CatalogueShape shape;
    shape.groupSectionCounts.assign(16, 4);
    shape.groupFormCounts.assign(16, 4);
    shape.jxCount = 127;
    shape.formCount = 8;
    shape.jxFormCount = 4;
    return shape;
}

// Each count is cast to the width of its own field. The filter table holds one name per group
// ahead of the king-pile names, so the group count is subtracted: the default shape gives 2 group
// names plus 5 king piles, 7 filter names in all, and a FilterSectionCount of 5.
void SyncCounts(Catalogue& c) {
    c.SectionCount = static_cast<std::int16_t>(c.SectionNames.size());
    c.GradeCountQV = static_cast<std::int8_t>(c.GradeNamesQV.size());
    c.GradeCountWTYP = static_cast<std::int8_t>(c.GradeNamesWTYP.size());
    c.GradeCountJX = static_cast<std::int8_t>(c.GradeNamesJX.size());
    c.KingPileCount = static_cast<std::int8_t>(c.KingPileNames.size());
    c.ConnectorCount = static_cast<std::int8_t>(c.ConnectorNames.size());
    c.JXCount = static_cast<std::int8_t>(c.JXNames.size());
    c.KingPileGroupCount = static_cast<std::int32_t>(c.GroupSectionCounts.size());
    c.FilterSectionCount =
        static_cast<std::int32_t>(c.KingPileFilterNames.size()) - c.KingPileGroupCount;
    c.FormCount = static_cast<std::int32_t>(c.FormNames.size());
    c.SystemCount = static_cast<std::int32_t>(c.SystemNames.size());
}

Catalogue MakeCatalogue(const CatalogueShape& shape) {
    Catalogue c;
    // There are always two sections, whatever the shape; section i holds 10i + v, so the values
    // are 0..4 and 10..14.
    for (int i = 0; i < 2; ++i) {
        c.SectionNames.push_back(Name<String30>("Section " + std::to_string(i)));
        for (int v = 0; v < 5; ++v) {
            c.SectionValues[v].push_back(10.0 * i + v);
        }
    }
    c.HeaderValue1 = 11;
    c.HeaderValue2 = -12;
    c.HeaderValue3 = 13;

    // Yield rows start at 355 and climb by 35 per grade; row 1 is row 0 divided by 6.89714, so the
    // first grade gets 355 and about 51.47.
    auto grades = [](std::vector<String11>& names, GradeYieldTable& fy,
                     std::initializer_list<const char*> list) {
        double mpa = 355.0;
        for (const char* n : list) {
            names.push_back(Name<String11>(n));
            fy[0].push_back(mpa);
            fy[1].push_back(mpa / 6.89714);
            mpa += 35.0;
        }
    };
    grades(c.GradeNamesQV, c.GradeFyQV, {"S 355 GP", "S 390 GP", "A 690"});
    grades(c.GradeNamesWTYP, c.GradeFyWTYP, {"S 355 JR", "A 690"});
    grades(c.GradeNamesJX, c.GradeFyJX, {"S 355 GP", "S 430 GP", "A 690"});

    const std::size_t groups = shape.groupSectionCounts.size();
    c.GroupSectionCounts = shape.groupSectionCounts;
    c.GroupFormCounts = shape.groupFormCounts;
    c.GroupAuxCounts.assign(groups, 1);
    const int sectionTotal =
        std::accumulate(shape.groupSectionCounts.begin(), shape.groupSectionCounts.end(), 0);

    for (int f = 0; f < shape.formCount; ++f) {
        c.FormNames.push_back(Name<String5>("-F" + std::to_string(f)));
    }
    c.JXFormCount = shape.jxFormCount;

    for (std::size_t g = 0; g < groups; ++g) {
        c.KingPileFilterNames.push_back(Name<String10>("QVN G" + std::to_string(g)));
    }
    // One king pile per section, at least one per group.
    const int kingPiles = std::max<int>(sectionTotal, static_cast<int>(groups));
    for (int i = 0; i < kingPiles; ++i) {
        const std::string name = "QVN K" + std::to_string(i);
        c.KingPileNames.push_back(Name<String10>(name));
        c.KingPileFilterNames.push_back(Name<String10>(name));
        c.KingPileConnector1.push_back(0);
        c.KingPileConnector2.push_back(1);
        c.KingPileConnector3.push_back(2);
    }
    for (const char* n : {"WTD 150", "WTU 150", "YP 50"}) {
        c.ConnectorNames.push_back(Name<String10>(n));
        c.ConnectorMass.push_back(20.0 + static_cast<double>(c.ConnectorMass.size()));
    }

    for (int j = 0; j < shape.jxCount; ++j) {
        c.JXNames.push_back(Name<String16>("JX " + std::to_string(12 + 2 * j)));
        c.JXHeight.push_back(300.0 + 20.0 * j);
        c.JXArea.push_back(120.0 + 10.0 * j);
        c.JXInertia.push_back(25000.0 + 5000.0 * j);
        c.JXWidth.push_back(1200.0 + 50.0 * j);
        c.JXMass.push_back(150.0 + 10.0 * j);
    }

    int perJX = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        perJX += shape.groupSectionCounts[g] * shape.groupFormCounts[g];
    }
    // With the default shape, 2 x 4 + 3 x 2 = 14 systems serve the JX forms, and (6 - 4) x 5 = 10
    // serve the stand-alone forms, 24 in all; extraSystems appends records past these.
    const int systems =
        perJX + (shape.formCount - shape.jxFormCount) * sectionTotal + shape.extraSystems;
    for (int k = 0; k < systems; ++k) {
        c.SystemNames.push_back(Name<String16>("SYS " + std::to_string(k)));
        c.SysDistFlange.push_back(300.0 + k);
        c.SysDistFlange2.push_back(280.0 + k);
        c.SysDistConnector.push_back(350.0 + k);
        c.SysAreaKingPile.push_back(200.0 + k);
        c.SysAreaScaled1.push_back(40.0 + k % 7);
        c.SysAreaScaled2.push_back(30.0 + k % 5);
        c.SysAreaFixed.push_back(k % 3 == 0 ? 80.0 : 0.0);
        c.SysInertia.push_back(300000.0 + 1000.0 * k);
        c.SysWidth.push_back(700.0 + k);
        c.SysNominalWidth.push_back(710.0 + k);
    }
    SyncCounts(c);
    return c;
}

} // namespace qvjx::testing
