#pragma once

// The section catalogue exactly as the data file holds it, and the combination tables derived
// from it once at start-up. Both are plain values owned by the main window and never change
// after loading.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/FixedString.h"

namespace qvjx {

// A yield table: index 0 holds the MPa values, index 1 the ksi values of the same grades.
using GradeYieldTable = std::array<std::vector<double>, 2>;

struct Catalogue {
    // Header.
    std::int16_t SectionCount = 0;
    std::int16_t HeaderValue1 = 0; // kept, never used
    std::int16_t HeaderValue2 = 0; // kept, never used
    std::int16_t HeaderValue3 = 0; // kept, never used
    std::int8_t GradeCountQV = 0;
    std::int8_t GradeCountWTYP = 0;
    std::int8_t GradeCountJX = 0;
    std::int8_t KingPileCount = 0;
    std::int8_t ConnectorCount = 0;
    std::int8_t JXCount = 0;

    // General section list: loaded and kept, read by nothing.
    std::vector<String30> SectionNames;
    std::array<std::vector<double>, 5> SectionValues; // SectionValues1 .. SectionValues5

    // Steel grades.
    std::vector<String11> GradeNamesQV;
    GradeYieldTable GradeFyQV;
    std::vector<String11> GradeNamesWTYP;
    GradeYieldTable GradeFyWTYP;
    std::vector<String11> GradeNamesJX;
    GradeYieldTable GradeFyJX;

    // King-pile groups, filter texts and solution forms.
    std::int32_t KingPileGroupCount = 0;
    std::int32_t FilterSectionCount = 0;
    std::int32_t FormCount = 0;
    std::vector<String5> FormNames;
    std::int32_t JXFormCount = 0;
    std::vector<String10> KingPileFilterNames; // groups first, then king-pile sections
    std::vector<std::int16_t> GroupSectionCounts;
    std::vector<std::int16_t> GroupAuxCounts; // kept, never used
    std::vector<std::int16_t> GroupFormCounts;

    // King-pile sections and connectors.
    std::vector<String10> KingPileNames; // trimmed at load
    std::vector<std::int8_t> KingPileConnector1;
    std::vector<std::int8_t> KingPileConnector2;
    std::vector<std::int8_t> KingPileConnector3;
    std::vector<String10> ConnectorNames;
    std::vector<double> ConnectorMass; // kg/m

    // JX intermediary sheet piles.
    std::vector<String16> JXNames;
    std::vector<double> JXHeight;  // mm
    std::vector<double> JXArea;    // cm²
    std::vector<double> JXInertia; // cm⁴
    std::vector<double> JXWidth;   // mm
    std::vector<double> JXMass;    // kg/m

    // King-pile systems, one record spread over parallel tables.
    std::int32_t SystemCount = 0;
    std::vector<String16> SystemNames;
    std::vector<double> SysDistFlange;    // mm
    std::vector<double> SysDistFlange2;   // mm
    std::vector<double> SysDistConnector; // mm
    std::vector<double> SysAreaKingPile;  // cm²
    std::vector<double> SysAreaScaled1;   // cm²
    std::vector<double> SysAreaScaled2;   // cm²
    std::vector<double> SysAreaFixed;     // cm²
    std::vector<double> SysInertia;       // cm⁴
    std::vector<double> SysWidth;         // mm
    std::vector<double> SysNominalWidth;  // mm

    bool operator==(const Catalogue&) const = default;
};

// The columns of CombProps, numbered as the properties are everywhere (column 0 stays
// empty). Unscoped inside CombProp, so that a column indexes the table directly:
// tables.CombProps[CombProp::WelQV].
struct CombProp {
    enum Column : std::size_t {
        Ix = 1,           // moment of inertia of the system per metre of wall, cm⁴/m
        WelQV = 2,        // section modulus at the QVN flange, "Wel,QV_1", cm³/m
        WelWTYP = 3,      // section modulus at the WT / YP connectors, cm³/m
        Ax = 4,           // steel area per metre of wall, king-pile side only, cm²/m
        Mass60 = 5,       // wall mass with the JX length at 0.6 x the QVN length, kg/m²
        Mass80 = 6,       // the same at 0.8 x the QVN length, kg/m²
        Mass100 = 7,      // the same with the JX length equal to the QVN length, kg/m²
        WelJX = 8,        // section modulus of the JX sheet pile, "Wel,JX", cm³/m
        WidthSys = 9,     // system width "b sys.", m
        WelQV2 = 10,      // second section modulus of the king pile, "Wel,QV_2", cm³/m
        WidthNom = 11,    // nominal system width "b nom." (shown as "Width b"), m
        KingPileArea = 12 // steel area of one QVN section of the system, cm²
    };
};
inline constexpr int kCombPropCount = CombProp::KingPileArea;

struct CombinationTables {
    std::int32_t GroupSectionTotal = 0;
    std::int32_t SystemsPerJX = 0;
    std::int32_t CombinationCount = 0;
    std::vector<std::int32_t> JXCombinationStart; // JXCount + 1 entries
    std::vector<String35> CombinationNames;
    std::array<std::vector<double>, kCombPropCount + 1> CombProps;

    bool operator==(const CombinationTables&) const = default;
};

} // namespace qvjx
