/*
 * Derives every system and JX-section combination from a parsed catalogue. CountCombinations turns
 * the group tables into counts, CheckDerivable proves that those counts and every table length
 * keep the derivation inside its tables and free of division by zero, and BuildCombinationTables
 * runs that check first and then fills the names and property columns. Rows are laid out JX-major:
 * for each JX section the first SystemsPerJX systems in order, then every stand-alone system once
 * after all JX rows. The three section-modulus columns are rounded to multiples of 5 only after
 * every row is filled.
 */
#include "catalogue/CombinationTables.h"

#include <algorithm>
#include <array>
#include <string>

#include "text/Rounding.h"
#include "text/Trim.h"

namespace qvjx {

namespace {

// The match is case-sensitive and may sit anywhere in the name; a dummy section's combinations use
// a width of 1, so CheckDerivable skips their width test.
bool IsDummy(const String16& jxName) {
    return jxName.view().find("dummy") != std::string_view::npos;
}

// System width of a JX combination in metres, computed and stored as the derivation does.
double CombinedWidth(double sysWidth, double jxWidth) {
    // The sum is taken in long double before dividing, so 1200 and 600 give 1.8; CheckDerivable
    // calls this same function, so a width it accepts is exactly the divisor used here.
    return static_cast<double>((static_cast<long double>(sysWidth) + jxWidth) / 1000.0L);
}

double StandAloneWidth(double sysWidth) {
    return static_cast<double>(static_cast<long double>(sysWidth) / 1000.0L);
}

// Replaces a section modulus by its nearest multiple of 5; a value exactly halfway between a
// multiple of 10 and a multiple of 5 goes to the multiple of 10.
double RoundModulusToFive(double x) {
    // r is the multiple of 10 nearest x and d what is left over. Traced: 1243 gives r 1240, d 3,
    // result 1245; 1237 gives d -3, result 1235; 1242.5 gives d 2.5, which is not above 2.5, so
    // 1240; 1237.5 gives d -2.5, also 1240.
    const long double r = RoundHalfEven(x, -1);
    const long double d = static_cast<long double>(x) - r;
    if (d > 2.5L) {
        return static_cast<double>(r + 5.0L);
    }
    if (d >= -2.5L) {
        return static_cast<double>(r);
    }
    return static_cast<double>(r - 5.0L);
}

// "system / JX", cut to 35 characters, without a heap allocation per combination.
String35 JoinNames(std::string_view system, std::string_view jx) {
    // 35 bytes, the capacity of String35; once the buffer is full, later parts copy nothing. A
    // 16-character system name and a 20-character JX name give 16 + 3 + 16 bytes, with the JX name
    // cut after its 16th character.
    std::array<char, 16 + 3 + 16> buffer;
    std::size_t used = 0;
    for (std::string_view part : {system, std::string_view(" / "), jx}) {
        const std::size_t n = std::min(part.size(), buffer.size() - used);
        std::copy_n(part.data(), n, buffer.data() + used);
        used += n;
    }
    return String35::FromBytes(std::string_view(buffer.data(), used));
}

CatalogueError Refuse(int block, std::string reason) {
    return CatalogueError{block, std::move(reason)};
}

std::string Index(const char* what, long long i) {
    return std::string(what) + " " + std::to_string(i);
}

} // namespace

CombinationCounts CountCombinations(const Catalogue& c) {
    CombinationCounts counts;
    // A negative KingPileGroupCount counts as no groups, and groups past the end of either table
    // are ignored, so this can run on an unchecked catalogue without reading past a table.
    const std::size_t groups =
        std::min({static_cast<std::size_t>(std::max(c.KingPileGroupCount, 0)),
                  c.GroupSectionCounts.size(), c.GroupFormCounts.size()});
    // Every group contributes, a single group included.
    for (std::size_t i = 0; i < groups; ++i) {
        // Groups (3 sections, 2 forms) and (4 sections, 1 form) give SystemsPerJX 3*2 + 4*1 = 10
        // and GroupSectionTotal 7.
        counts.SystemsPerJX +=
            static_cast<long long>(c.GroupSectionCounts[i]) * c.GroupFormCounts[i];
        counts.GroupSectionTotal += c.GroupSectionCounts[i];
    }
    // Forms without a JX section stand alone, once per group section: FormCount 5 and JXFormCount
    // 3 with the groups above give (5 - 3) * 7 = 14, and JXCount 4 then gives 4 * 10 + 14 = 54
    // combinations.
    counts.StandAloneCount =
        (static_cast<long long>(c.FormCount) - c.JXFormCount) * counts.GroupSectionTotal;
    counts.CombinationCount =
        static_cast<long long>(c.JXCount) * counts.SystemsPerJX + counts.StandAloneCount;
    return counts;
}

std::optional<CatalogueError> CheckDerivable(const Catalogue& c) {
    // A negative count never matches, so it is refused as a length mismatch. The checks run in the
    // order below and the first failure is the one reported.
    auto sized = [](const auto& table, long long count) {
        return count >= 0 && table.size() == static_cast<std::size_t>(count);
    };
    const long long groups = c.KingPileGroupCount;
    if (!sized(c.FormNames, c.FormCount)) {
        return Refuse(19, "table length does not match FormCount");
    }
    if (c.JXFormCount < 0 || c.JXFormCount > c.FormCount) {
        return Refuse(20, "JXFormCount " + std::to_string(c.JXFormCount) + " is outside 0.." +
                              std::to_string(c.FormCount));
    }
    // The filter table holds one entry per group followed by one per filter section.
    if (!sized(c.KingPileFilterNames, groups + c.FilterSectionCount) ||
        c.KingPileCount > c.FilterSectionCount) {
        return Refuse(21, "table length does not match the group and section counts");
    }
    if (!sized(c.GroupSectionCounts, groups) || !sized(c.GroupFormCounts, groups)) {
        return Refuse(22, "table length does not match KingPileGroupCount");
    }
    // The length checks above guarantee both tables have groups entries here. A negative count
    // would turn the sums negative, and the casts to size_t in BuildCombinationTables would then
    // produce huge sizes.
    for (long long i = 0; i < groups; ++i) {
        if (c.GroupSectionCounts[i] < 0) {
            return Refuse(22, Index("group", i) + " has a negative section count");
        }
        if (c.GroupFormCounts[i] < 0) {
            return Refuse(24, Index("group", i) + " has a negative form count");
        }
    }
    // The counts are checked before any later test uses them as loop bounds, and the limit also
    // keeps them within the 32-bit fields of CombinationTables.
    const CombinationCounts counts = CountCombinations(c);
    if (counts.CombinationCount > kMaxCombinationCount) {
        return Refuse(24, "the catalogue makes " + std::to_string(counts.CombinationCount) +
                              " combinations, more than " + std::to_string(kMaxCombinationCount));
    }
    // Each of the three king-pile connector tables is reported as its own block, 26 to 28, and
    // every entry must name a row of ConnectorMass.
    const long long connectors = c.ConnectorCount;
    const std::vector<std::int8_t>* connectorTables[] = {
        &c.KingPileConnector1, &c.KingPileConnector2, &c.KingPileConnector3};
    for (int t = 0; t < 3; ++t) {
        const auto& table = *connectorTables[t];
        if (!sized(table, c.KingPileCount)) {
            return Refuse(26 + t, "table length does not match KingPileCount");
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i] < 0 || table[i] >= connectors) {
                return Refuse(26 + t, Index("king pile", static_cast<long long>(i)) +
                                          " names connector " + std::to_string(table[i]) +
                                          ", outside 0.." + std::to_string(connectors - 1));
            }
        }
    }
    if (!sized(c.ConnectorMass, connectors)) {
        return Refuse(30, "table length does not match ConnectorCount");
    }
    const long long jxCount = c.JXCount;
    // All five JX property tables and the name table must hold JXCount entries; each of these
    // faults is reported as block 31.
    for (const auto* table : {&c.JXHeight, &c.JXArea, &c.JXInertia, &c.JXWidth, &c.JXMass}) {
        if (!sized(*table, jxCount) || !sized(c.JXNames, jxCount)) {
            return Refuse(31, "table length does not match JXCount");
        }
    }
    // Height divides only in JX rows, so with no systems per JX it is never used. The test is the
    // same expression as the WelJX divisor.
    if (counts.SystemsPerJX > 0) {
        for (long long j = 0; j < jxCount; ++j) {
            if (static_cast<long double>(c.JXHeight[j]) / 2.0L / 10.0L == 0.0L) {
                return Refuse(32, Index("JX section", j) + " has a height of 0");
            }
        }
    }
    // Systems 0 .. SystemsPerJX-1 pair with every JX section, and the next StandAloneCount systems
    // stand alone; systems past used are never read.
    const long long used = counts.SystemsPerJX + counts.StandAloneCount;
    if (c.SystemCount < used) {
        return Refuse(37, "SystemCount " + std::to_string(c.SystemCount) + " is below the " +
                              std::to_string(used) + " systems the groups and forms need");
    }
    // The order fixes the block numbers: entry t is block 39 + t, so SysWidth, at index 8, is
    // block 47, the block the width faults below report. The first three are the distances the
    // moduli divide by.
    const std::vector<double>* systemTables[] = {
        &c.SysDistFlange,  &c.SysDistFlange2, &c.SysDistConnector, &c.SysAreaKingPile,
        &c.SysAreaScaled1, &c.SysAreaScaled2, &c.SysAreaFixed,     &c.SysInertia,
        &c.SysWidth,       &c.SysNominalWidth};
    if (!sized(c.SystemNames, c.SystemCount)) {
        return Refuse(38, "table length does not match SystemCount");
    }
    for (int t = 0; t < 10; ++t) {
        if (!sized(*systemTables[t], c.SystemCount)) {
            return Refuse(39 + t, "table length does not match SystemCount");
        }
    }
    // Only used systems are divisors, so unused systems may hold a distance of 0.
    for (int t = 0; t < 3; ++t) {
        const auto& table = *systemTables[t];
        for (long long k = 0; k < used; ++k) {
            if (table[k] == 0.0) {
                return Refuse(39 + t, Index("system", k) + " has a distance of 0");
            }
        }
    }
    // The check reuses CombinedWidth, so a pair that cancels out, such as -600 and 600, is refused
    // just as a zero width is. Nominal width is never a divisor and is not tested.
    for (long long j = 0; j < jxCount; ++j) {
        if (IsDummy(c.JXNames[j])) {
            continue;
        }
        for (long long k = 0; k < counts.SystemsPerJX; ++k) {
            if (CombinedWidth(c.SysWidth[k], c.JXWidth[j]) == 0.0) {
                return Refuse(47, Index("system", k) + " with " + Index("JX section", j) +
                                      " has a width of 0");
            }
        }
    }
    // Stand-alone systems follow the JX-paired ones, starting at index SystemsPerJX.
    for (long long k = counts.SystemsPerJX; k < used; ++k) {
        if (StandAloneWidth(c.SysWidth[k]) == 0.0) {
            return Refuse(47, Index("stand-alone system", k) + " has a width of 0");
        }
    }
    return std::nullopt;
}

CombinationTables BuildCombinationTables(const Catalogue& c) {
    CombinationTables t;
    // Any refusal returns the default tables, with no rows.
    if (CheckDerivable(c)) {
        return t;
    }
    const CombinationCounts counts = CountCombinations(c);
    // CheckDerivable has passed, so every count is non-negative and at most kMaxCombinationCount,
    // and the casts to size_t and int32 cannot wrap.
    const auto perJX = static_cast<std::size_t>(counts.SystemsPerJX);
    const auto standAlone = static_cast<std::size_t>(counts.StandAloneCount);
    const auto jxCount = static_cast<std::size_t>(c.JXCount);
    const auto total = static_cast<std::size_t>(counts.CombinationCount);

    t.SystemsPerJX = static_cast<std::int32_t>(counts.SystemsPerJX);
    t.GroupSectionTotal = static_cast<std::int32_t>(counts.GroupSectionTotal);
    t.CombinationCount = static_cast<std::int32_t>(counts.CombinationCount);
    // Entry j is the first row of JX section j and the last entry is where the stand-alone rows
    // begin: with 10 systems per JX the entries are 0, 10, 20, and so on.
    t.JXCombinationStart.assign(jxCount + 1, 0);
    for (std::size_t j = 1; j <= jxCount; ++j) {
        t.JXCombinationStart[j] = static_cast<std::int32_t>(j * perJX);
    }
    t.CombinationNames.resize(total);
    // Columns are numbered 1 .. kCombPropCount. Zero-filling them leaves Mass60, Mass80 and WelJX
    // at 0 for stand-alone rows, which never set them.
    for (int p = 1; p <= kCombPropCount; ++p) {
        t.CombProps[p].assign(total, 0.0);
    }
    auto& P = t.CombProps;

    // A system whose full-length part is not 0 at two decimals carries two QVN sections.
    auto kingPileArea = [&](std::size_t k) -> double {
        // The fixed area is rounded to two decimals before the comparison: 0.004 rounds to 0 and
        // keeps one section, while 0.006 rounds to 0.01 and doubles it.
        return RoundHalfEven(c.SysAreaFixed[k], 2) != 0.0L ? 2.0L * c.SysAreaKingPile[k]
                                                           : c.SysAreaKingPile[k];
    };

    // n runs on through both loops, so stand-alone rows follow directly after the last JX row.
    std::size_t n = 0;
    for (std::size_t j = 0; j < jxCount; ++j) {
        const bool dummy = IsDummy(c.JXNames[j]);
        const std::string_view jxName = TrimBlanks(c.JXNames[j].view());
        for (std::size_t k = 0; k < perJX; ++k, ++n) {
            using LD = long double;
            const double m1 = kingPileArea(k);
            // The scaled parts are weighted by 0.6 or 0.8 while the king-pile and fixed parts
            // always count in full; the JX area gets the same weight in Mass60 and Mass80.
            const double a60 =
                0.6L * c.SysAreaScaled1[k] + m1 + 0.6L * c.SysAreaScaled2[k] + c.SysAreaFixed[k];
            const double a80 =
                0.8L * c.SysAreaScaled1[k] + m1 + 0.8L * c.SysAreaScaled2[k] + c.SysAreaFixed[k];
            const double a100 =
                static_cast<LD>(c.SysAreaScaled1[k]) + m1 + c.SysAreaScaled2[k] + c.SysAreaFixed[k];
            // A dummy section's width is 1, so its properties are not divided by any system width.
            const double w = dummy ? 1.0 : CombinedWidth(c.SysWidth[k], c.JXWidth[j]);
            const double wn = dummy ? 1.0 : CombinedWidth(c.SysNominalWidth[k], c.JXWidth[j]);

            t.CombinationNames[n] = JoinNames(TrimBlanks(c.SystemNames[k].view()), jxName);

            const double I = (static_cast<LD>(c.SysInertia[k]) + c.JXInertia[j]) / w;
            P[CombProp::Ix][n] = static_cast<double>(RoundHalfAway(I, -1));
            P[CombProp::WelQV][n] =
                static_cast<double>(static_cast<LD>(I) / c.SysDistFlange[k] * 10.0L);
            P[CombProp::WelWTYP][n] =
                static_cast<double>(static_cast<LD>(I) / c.SysDistConnector[k] * 10.0L);
            P[CombProp::Ax][n] = static_cast<double>(static_cast<LD>(a100) / w);
            // JXArea 100 and a60 150 give (60 + 150) * 0.785 / w.
            P[CombProp::Mass60][n] = static_cast<double>((0.6L * c.JXArea[j] + a60) * 0.785L / w);
            P[CombProp::Mass80][n] = static_cast<double>((0.8L * c.JXArea[j] + a80) * 0.785L / w);
            P[CombProp::Mass100][n] =
                static_cast<double>((static_cast<LD>(c.JXArea[j]) + a100) * 0.785L / w);
            // Unlike the other moduli, WelJX divides the rounded Ix: Ix 50000 and height 400 give
            // 50000 / (400 / 2 / 10) = 2500.
            P[CombProp::WelJX][n] =
                static_cast<double>(static_cast<LD>(P[CombProp::Ix][n]) /
                                    (static_cast<LD>(c.JXHeight[j]) / 2.0L / 10.0L));
            P[CombProp::WidthSys][n] = w;
            P[CombProp::WelQV2][n] =
                static_cast<double>(static_cast<LD>(I) / c.SysDistFlange2[k] * 10.0L);
            P[CombProp::WidthNom][n] = wn;
            P[CombProp::KingPileArea][n] = c.SysAreaKingPile[k];
        }
    }

    // k picks up the system index where the JX-paired systems end, and n the row after the last JX
    // row. No JX terms enter these rows.
    for (std::size_t k = perJX; k < perJX + standAlone; ++k, ++n) {
        using LD = long double;
        const double m1 = kingPileArea(k);
        const double a100 =
            static_cast<LD>(c.SysAreaScaled1[k]) + m1 + c.SysAreaScaled2[k] + c.SysAreaFixed[k];
        const double w = StandAloneWidth(c.SysWidth[k]);
        const double wn = StandAloneWidth(c.SysNominalWidth[k]);

        // Unlike the JX rows, this name is copied without trimming blanks; FromBytes cuts it to 35
        // bytes.
        t.CombinationNames[n] = String35::FromBytes(c.SystemNames[k].view());

        const double I = static_cast<LD>(c.SysInertia[k]) / w;
        P[CombProp::Ix][n] = static_cast<double>(RoundHalfAway(I, -1));
        P[CombProp::WelQV][n] =
            static_cast<double>(static_cast<LD>(I) / c.SysDistFlange[k] * 10.0L);
        P[CombProp::WelWTYP][n] =
            static_cast<double>(static_cast<LD>(I) / c.SysDistConnector[k] * 10.0L);
        P[CombProp::Ax][n] = static_cast<double>(static_cast<LD>(a100) / w);
        P[CombProp::Mass100][n] = static_cast<double>(0.785L * a100 / w);
        P[CombProp::WidthSys][n] = w;
        P[CombProp::WelQV2][n] =
            static_cast<double>(static_cast<LD>(I) / c.SysDistFlange2[k] * 10.0L);
        P[CombProp::WidthNom][n] = wn;
        P[CombProp::KingPileArea][n] = c.SysAreaKingPile[k];
    }

    // The rounding to 5 runs after all rows are filled, and WelJX is computed from Ix, so neither
    // Ix nor WelJX is rounded to 5.
    for (const CombProp::Column column : {CombProp::WelQV, CombProp::WelWTYP, CombProp::WelQV2}) {
        for (double& x : P[column]) {
            x = RoundModulusToFive(x);
        }
    }
    return t;
}

} // namespace qvjx
