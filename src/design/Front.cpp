/*
 * Maps the combinations shown in a chart to mass and strength points, picks the points that no
 * lighter point matches or beats, and moves a keyboard selection among the points. ChartPoints
 * yields one point per shown index, NaN where an index is out of range, so positions in the points
 * span line up with the shown list. LightestFront, StepAlongFront and StepVertically all work on
 * those positions and skip points with a non-finite coordinate. StepAlongFront needs the front in
 * the mass order that LightestFront returns it in.
 */
#include "design/Front.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "design/SafetyFactors.h"
#include "text/NumberFormat.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

bool Finite(const ChartPoint& p) { return std::isfinite(p.mass) && std::isfinite(p.strength); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

std::vector<std::size_t> LightestFront(std::span<const ChartPoint> points) {
    std::vector<std::size_t> order;
    order.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (Finite(points[i])) {
            order.push_back(i);
        }
    }
    // Lightest first; within one mass the strongest first, so the first of a mass decides.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ChartPoint& p = points[a];
        const ChartPoint& q = points[b];
        if (p.mass != q.mass) {
            return p.mass < q.mass;
        }
        if (p.strength != q.strength) {
            return p.strength > q.strength;
        }
        return a < b;
    });

    std::vector<std::size_t> front;
    bool any = false;
    double strongestLighter = 0; // the best strength of every strictly lighter point
    // Each pass takes one run of equal mass. The run is on the front only when its best strength
    // strictly beats every lighter run, and then every point that ties that best strength is kept.
    // For (10,5), (10,5), (12,7), (15,6), both mass-10 points are kept, (12,7) is kept, and (15,6)
    // is dropped because 6 does not beat 7.
    for (std::size_t k = 0; k < order.size();) {
        const double mass = points[order[k]].mass;
        const double best = points[order[k]].strength;
        // The lightest run is always on the front, whatever its strength; strongestLighter is not
        // read until any is set.
        const bool onFront = !any || best > strongestLighter;
        for (; k < order.size() && points[order[k]].mass == mass; ++k) {
            if (onFront && points[order[k]].strength == best) {
                front.push_back(order[k]);
            }
        }
        strongestLighter = any ? std::max(strongestLighter, best) : best;
        any = true;
    }
    return front;
}

std::vector<ChartPoint> ChartPoints(const CombinationTables& tables,
                                    std::span<const std::int32_t> shown, const ChartInputs& in) {
    const auto& P = tables.CombProps;
    const bool bySafety = in.mode == DesignMode::Sfmin;
    // Only WelQV is read when the mode is not Sfmin; in Sfmin mode all four columns are read.
    // Bounding by the shortest column read keeps every index inside every table.
    std::size_t usable = P[CombProp::Mass100].size();
    for (const CombProp::Column c :
         {CombProp::WelQV, CombProp::WelWTYP, CombProp::WelJX, CombProp::Ax}) {
        if (bySafety || c == CombProp::WelQV) {
            usable = std::min(usable, P[c].size());
        }
    }
    const double massPer = in.metric ? 1.0 : static_cast<double>(kMassPerImperial);
    const double modulusPer = in.metric ? 1.0 : static_cast<double>(kModulusPerImperial);

    std::vector<ChartPoint> points;
    points.reserve(shown.size());
    for (const std::int32_t c : shown) {
        const auto i = static_cast<std::size_t>(c);
        // A NaN point keeps its position, so the points stay aligned with shown.
        if (c < 0 || i >= usable) {
            points.push_back({kNaN, kNaN});
            continue;
        }
        double strength = 0;
        if (bySafety) {
            const SectionProperties section{P[CombProp::WelQV][i], P[CombProp::WelWTYP][i],
                                            P[CombProp::WelJX][i], P[CombProp::Ax][i]};
            // In Sfmin mode the strength is the smallest safety factor for the user's loads and
            // yields, so it needs no unit conversion.
            strength =
                static_cast<double>(ComputeSafetyFactors(in.loads, in.fy, section).SfMinResult);
        } else {
            strength = P[CombProp::WelQV][i] / modulusPer;
        }
        points.push_back({P[CombProp::Mass100][i] / massPer, strength});
    }
    return points;
}

std::string ChartMassTitle(bool metric) {
    return metric ? "Mass at 100 % JX length (kg/m²)" : "Mass at 100 % JX length (lb/ft²)";
}

std::string ChartStrengthTitle(DesignMode mode, bool metric) {
    if (mode == DesignMode::Sfmin) {
        return "Smallest safety factor Sfmin (-)";
    }
    return metric ? "Section modulus Wel (cm³/m)" : "Section modulus Wel (in³/ft)";
}

std::string ChartPointHint(std::string_view name, ChartPoint point, DesignMode mode, bool metric,
                           bool onFront, NumberFormat fmt) {
    std::string hint(name);
    hint += "\nMass: " + FormatFloat("%1.1f", point.mass, fmt);
    hint += metric ? " kg/m²" : " lb/ft²";
    if (mode == DesignMode::Sfmin) {
        // Sfmin is shown with two decimals; Wel with none in metric and one decimal in imperial.
        hint += "\nSfmin: " + FormatFloat("%1.2f", point.strength, fmt);
    } else {
        hint += "\nWel: " + (metric ? FormatFloat("%1.0f", point.strength, fmt) + " cm³/m"
                                    : FormatFloat("%1.1f", point.strength, fmt) + " in³/ft");
    }
    if (onFront) {
        hint += "\nlightest for its strength";
    }
    return hint;
}

std::optional<std::size_t> StepAlongFront(std::span<const ChartPoint> points,
                                          std::span<const std::size_t> front,
                                          std::optional<std::size_t> current, int step) {
    // Moving past either end of the front returns nullopt. With no current point, or one that is
    // out of range or non-finite, the first and lightest front point is returned.
    if (front.empty()) {
        return std::nullopt;
    }
    if (!current || *current >= points.size() || !Finite(points[*current])) {
        return front.front();
    }
    const auto at = std::find(front.begin(), front.end(), *current);
    if (at != front.end()) {
        // Only the sign of step matters when the current point is off the front; on the front step
        // is an offset, so 0 returns the current point.
        const auto k = static_cast<std::ptrdiff_t>(at - front.begin()) + step;
        if (k < 0 || k >= static_cast<std::ptrdiff_t>(front.size())) {
            return std::nullopt;
        }
        return front[static_cast<std::size_t>(k)];
    }
    // Off the front: the front point nearest in mass on the side the user moves to.
    const double mass = points[*current].mass;
    // Forward takes the lightest front point at least as heavy as the current one, backward the
    // heaviest at most as heavy; nullopt when there is none.
    if (step > 0) {
        for (const std::size_t f : front) {
            if (points[f].mass >= mass) {
                return f;
            }
        }
    } else {
        for (auto it = front.rbegin(); it != front.rend(); ++it) {
            if (points[*it].mass <= mass) {
                return *it;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> StepVertically(std::span<const ChartPoint> points,
                                          std::optional<std::size_t> current, bool up) {
    const bool fromPoint = current && *current < points.size() && Finite(points[*current]);
    const double y0 = fromPoint ? points[*current].strength : 0;
    const double x0 = fromPoint ? points[*current].mass : 0;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!Finite(points[i]) || (fromPoint && i == *current)) {
            continue;
        }
        const double y = points[i].strength;
        // From a point, up considers only strictly stronger points and down only strictly weaker
        // ones, so the nearest strength on that side wins.
        if (fromPoint && (up ? y <= y0 : y >= y0)) {
            continue;
        }
        if (!best) {
            best = i;
            continue;
        }
        const double yb = points[*best].strength;
        if (y != yb) {
            // Without a point to start from, up starts at the weakest and down at the strongest.
            if ((up && y < yb) || (!up && y > yb)) {
                best = i;
            }
            continue;
        }
        // Among equal strengths the point nearest in mass to the start wins; with no start, the
        // first index found is kept.
        if (fromPoint && std::abs(points[i].mass - x0) < std::abs(points[*best].mass - x0)) {
            best = i;
        }
    }
    return best;
}

} // namespace qvjx
