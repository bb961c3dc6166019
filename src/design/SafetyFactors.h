#pragma once

// The design check: Sf = fy / ((M + N x f) / Wel + N / Ax) for each element of the wall.
// All inputs are metric: M in kNm/m, N in kN/m, f in cm, fy in MPa, Wel in cm³/m, Ax in cm²/m.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "text/NumberFormat.h"

namespace qvjx {

struct DesignLoads {
    double DesignMoment = 0;     // kNm/m
    double DesignLoad = 0;       // kN/m
    double DesignDeflection = 0; // cm
};

struct YieldStrengths {
    double FyQV = 0;   // MPa
    double FyWTYP = 0; // MPa
    double FyJX = 0;   // MPa
};

// The section properties of the combination being checked.
struct SectionProperties {
    double SelectedWelQV = 0;   // CombProps[CombProp::WelQV]
    double SelectedWelWTYP = 0; // CombProps[CombProp::WelWTYP]
    double SelectedWelJX = 0;   // CombProps[CombProp::WelJX], 0 for a stand-alone system
    double SelectedAx = 0;      // CombProps[CombProp::Ax]
};

// 0 stands for "not available".
struct SafetyFactors {
    long double SfQV = 0;
    long double SfWTYP = 0;
    long double SfJX = 0;
    // The king-pile factor lowered by the connector factor and by a positive sheet-pile factor;
    // 0 when the king-pile factor is not available. An unavailable connector factor makes it
    // 0 too, so such a combination never passes a required band.
    long double SfMinResult = 0;
};

// A factor whose section modulus or area is 0 (while the king-pile modulus is positive)
// cannot be computed and is 0 rather than a division by zero.
SafetyFactors ComputeSafetyFactors(const DesignLoads& loads, const YieldStrengths& fy,
                                   const SectionProperties& section);

// ---- The double-precision first pass ---------------------------------------------------------
//
// The list search runs the check over the whole catalogue on every keystroke, and a check of
// many load cases runs it once per case; extended precision makes that several times slower
// than double.
// Where every input is positive (or 0) and of moderate size, no step can cancel, overflow or
// underflow, so the double result lies within a few units of 1e-16 of the extended one and
// only a factor within kQuickMargin of a band edge or of a text's rounding step can be decided
// differently. Callers confirm those (and every result the quick pass cannot vouch for) with
// ComputeSafetyFactors.

// Relative distance from a band edge or a rounding step inside which a double factor is
// confirmed in extended precision: far beyond the double pass's error, far below any
// difference a user can type or see.
inline constexpr double kQuickMargin = 1e-9;

// The loads and yields of one check, prepared once for many sections.
struct QuickLoads {
    double M = 0, N = 0, f = 0;
    double FyQV = 0, FyWTYP = 0, FyJX = 0;
    double Meff = 0;     // M + N x f / 100
    bool noLoad = false; // M <= 0 and N <= 0: nothing to check
    bool plain = false;  // every value positive or 0 and of moderate size
    // The common case, checked by QuickSfMin with one division per factor: plain, a moment on
    // the wall (Meff > 0) and every yield strength above 0.
    bool loaded = false;
    double bending = 0; // Meff x 1000
    double axial = 0;   // N x 10
};

namespace quick_detail {
// 2^-100 .. 2^100: products and quotients of a few such values stay far inside the normal
// double range.
inline constexpr double kSmallest = 0x1p-100;
inline constexpr double kLargest = 0x1p100;
inline bool Plain(double v) { return v == 0 || (v >= kSmallest && v <= kLargest); }
// A band edge: any sign, but inside the range where its double rounding is off by no more
// than a unit of 1e-16 of it.
inline bool PlainEdge(long double v) {
    return v == 0 || (std::fabs(v) >= kSmallest && std::fabs(v) <= kLargest);
}
} // namespace quick_detail

inline QuickLoads PrepareQuickLoads(const DesignLoads& loads, const YieldStrengths& fy) {
    using quick_detail::Plain;
    QuickLoads q;
    q.M = loads.DesignMoment;
    q.N = loads.DesignLoad;
    q.f = loads.DesignDeflection;
    q.FyQV = fy.FyQV;
    q.FyWTYP = fy.FyWTYP;
    q.FyJX = fy.FyJX;
    q.Meff = q.M + q.N * (q.f / 100.0);
    q.noLoad = q.M <= 0 && q.N <= 0;
    q.plain =
        Plain(q.M) && Plain(q.N) && Plain(q.f) && Plain(q.FyQV) && Plain(q.FyWTYP) && Plain(q.FyJX);
    q.loaded = q.plain && q.Meff > 0 && q.FyQV > 0 && q.FyWTYP > 0 && q.FyJX > 0;
    q.bending = q.Meff * 1000.0;
    q.axial = q.N * 10.0;
    return q;
}

// The four factors of ComputeSafetyFactors in double precision, all NaN when the section or
// the loads are outside the range the quick pass vouches for (NaN fails every comparison, so
// a caller that only acts on clear results confirms these by itself).
struct QuickFactors {
    double SfQV = 0;
    double SfWTYP = 0;
    double SfJX = 0;
    double SfMinResult = 0;
};

inline QuickFactors ComputeQuickFactors(const QuickLoads& q, const SectionProperties& s) {
    using quick_detail::Plain;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (!(q.plain && Plain(s.SelectedWelQV) && Plain(s.SelectedWelWTYP) && Plain(s.SelectedWelJX) &&
          Plain(s.SelectedAx))) {
        return {kNaN, kNaN, kNaN, kNaN};
    }
    QuickFactors sf;
    if (!q.noLoad && s.SelectedWelQV > 0) {
        // Zeros are exact here: with every value positive or 0 a product or quotient is 0
        // exactly when the extended one is, so the "not available" branches agree.
        const bool axialOk = s.SelectedAx != 0 || q.N == 0;
        const double axial = s.SelectedAx != 0 ? q.N / s.SelectedAx * 10.0 : 0.0;
        const double stressQV = q.Meff / s.SelectedWelQV * 1000.0 + axial;
        sf.SfQV = axialOk && stressQV != 0 ? q.FyQV / stressQV : 0.0;
        const bool wtypOk = axialOk && (s.SelectedWelWTYP != 0 || q.Meff == 0);
        const double stressWTYP =
            (s.SelectedWelWTYP != 0 ? q.Meff / s.SelectedWelWTYP * 1000.0 : 0.0) + axial;
        sf.SfWTYP = wtypOk && stressWTYP != 0 ? q.FyWTYP / stressWTYP : 0.0;
        if (s.SelectedWelJX > 0 && q.N * q.f + q.M > 0) {
            const double stressJX = q.Meff / s.SelectedWelJX * 1000.0;
            sf.SfJX = stressJX != 0 ? q.FyJX / stressJX : 0.0;
        }
    }
    if (sf.SfQV > 0) {
        sf.SfMinResult = sf.SfQV;
    }
    if (sf.SfWTYP < sf.SfMinResult && sf.SfMinResult > 0) {
        sf.SfMinResult = sf.SfWTYP;
    }
    if (sf.SfJX < sf.SfMinResult && sf.SfJX > 0) {
        sf.SfMinResult = sf.SfJX;
    }
    return sf;
}

// ComputeQuickFactors(q, s).SfMinResult, to the same few units of 1e-16 of the extended value.
// With a moment on the wall and a section whose moduli and area are all above 0, every factor
// is available and fy / (Meff x 1000 / Wel + N x 10 / Ax) is fy x Wel x Ax / (Meff x 1000 x Ax
// + N x 10 x Wel): one division instead of three, which is most of the search's time.
inline double QuickSfMin(const QuickLoads& q, const SectionProperties& s) {
    using quick_detail::kLargest;
    using quick_detail::kSmallest;
    const double wq = s.SelectedWelQV;
    const double ww = s.SelectedWelWTYP;
    const double wj = s.SelectedWelJX;
    const double ax = s.SelectedAx;
    const bool inRange = wq >= kSmallest && wq <= kLargest && ww >= kSmallest && ww <= kLargest &&
                         ax >= kSmallest && ax <= kLargest &&
                         (wj == 0 || (wj >= kSmallest && wj <= kLargest));
    if (!(q.loaded && inRange)) {
        return ComputeQuickFactors(q, s).SfMinResult;
    }
    const double bendingAx = q.bending * ax;
    double sf = q.FyQV * wq * ax / (bendingAx + q.axial * wq);
    sf = std::min(sf, q.FyWTYP * ww * ax / (bendingAx + q.axial * ww));
    if (wj > 0) {
        sf = std::min(sf, q.FyJX * wj / q.bending);
    }
    return sf;
}

// Whether `value` lies within kQuickMargin of `edge` (relative to the edge), or cannot be
// judged (NaN anywhere, an edge outside the double range).
inline bool NearEdge(double value, long double edge) {
    const double e = static_cast<double>(edge);
    const double gap = kQuickMargin * std::fabs(e);
    return !(value < e - gap || value > e + gap) || !quick_detail::PlainEdge(edge);
}

// Whether FactorText of a quick factor might differ from that of the extended one: the factor
// lies within kQuickMargin of a two-decimal rounding step or of the ">100" step, or is NaN.
bool NearTextStep(double factor);

inline constexpr char kNotAvailable[] = "N/A";

// ">100" above 100, otherwise fixed with two decimals ("100.00" for exactly 100).
std::string FactorText(long double factor, NumberFormat fmt);

// The texts of the four result labels (each shown twice: design tab and built-up tab).
struct FactorLabelTexts {
    std::string QV;
    std::string WTYP;
    std::string JX;
    std::string Min;
};
FactorLabelTexts FactorLabels(const SafetyFactors& factors, NumberFormat fmt);

} // namespace qvjx
