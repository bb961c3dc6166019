#include "design/SafetyFactors.h"

#include <cmath>

namespace qvjx {

namespace {

using LD = long double;

// A divisor of 0 is harmless while its numerator is 0 too (no moment on a section without a
// connector modulus, no axial load on one without an area); otherwise the factor cannot be
// computed, which `ok` reports instead of an infinite stress.
LD StressTerm(LD numerator, LD divisor, LD scale, bool& ok) {
    if (divisor == 0) {
        if (numerator != 0) {
            ok = false;
        }
        return 0;
    }
    return numerator / divisor * scale;
}

// fy / stress, or 0 ("not available") when the stress cannot be computed or the quotient is
// not a finite number (a zero stress from loads that cancel out).
LD Factor(LD fy, LD stress, bool ok) {
    if (!ok || stress == 0) {
        return 0;
    }
    const LD sf = fy / stress;
    return std::isfinite(sf) ? sf : 0;
}

} // namespace

SafetyFactors ComputeSafetyFactors(const DesignLoads& loads, const YieldStrengths& fy,
                                   const SectionProperties& section) {
    SafetyFactors sf;
    const LD M = loads.DesignMoment;
    const LD N = loads.DesignLoad;
    const LD f = loads.DesignDeflection;

    if (!((M <= 0 && N <= 0) || section.SelectedWelQV <= 0)) {
        // Second-order moment of the axial load on the deflected wall.
        const LD Meff = M + N * (f / 100.0L);

        bool axialOk = true;
        const LD axial = StressTerm(N, section.SelectedAx, 10.0L, axialOk);

        bool qvOk = axialOk;
        const LD bendingQV = StressTerm(Meff, section.SelectedWelQV, 1000.0L, qvOk);
        sf.SfQV = Factor(fy.FyQV, bendingQV + axial, qvOk);

        bool wtypOk = axialOk;
        const LD bendingWTYP = StressTerm(Meff, section.SelectedWelWTYP, 1000.0L, wtypOk);
        sf.SfWTYP = Factor(fy.FyWTYP, bendingWTYP + axial, wtypOk);

        // The sheet pile carries bending only; the deflection enters here unscaled, which
        // only decides whether there is any moment at all.
        if (section.SelectedWelJX > 0 && N * f + M > 0) {
            bool jxOk = true;
            const LD bendingJX = StressTerm(Meff, section.SelectedWelJX, 1000.0L, jxOk);
            sf.SfJX = Factor(fy.FyJX, bendingJX, jxOk);
        }
    }

    // The king-pile factor opens the minimum; an unavailable connector factor closes it again,
    // so a combination that cannot be fully checked never passes the band.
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

bool NearTextStep(double factor) {
    if (!(factor >= 0)) {
        return true; // NaN, or a value no factor takes
    }
    if (std::fabs(factor - 100.0) <= kQuickMargin * 100.0) {
        return true; // "100.00" or ">100"
    }
    // The second decimal steps at (k + 0.5) / 100.
    const double hundredths = factor * 100.0;
    const double step = std::floor(hundredths) + 0.5;
    return std::fabs(hundredths - step) <= kQuickMargin * hundredths;
}

std::string FactorText(long double factor, NumberFormat fmt) {
    if (factor > 100) {
        return ">100";
    }
    return FormatFixed(factor, 2, fmt);
}

FactorLabelTexts FactorLabels(const SafetyFactors& factors, NumberFormat fmt) {
    FactorLabelTexts t;
    if (factors.SfQV > 0) {
        t.QV = FactorText(factors.SfQV, fmt);
        t.WTYP = factors.SfWTYP > 0 ? FactorText(factors.SfWTYP, fmt) : kNotAvailable;
    } else {
        t.QV = kNotAvailable;
        t.WTYP = kNotAvailable;
    }
    t.JX = factors.SfJX > 0 ? FactorText(factors.SfJX, fmt) : kNotAvailable;
    t.Min = factors.SfMinResult == 0 ? kNotAvailable : FactorText(factors.SfMinResult, fmt);
    return t;
}

} // namespace qvjx
