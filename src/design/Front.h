#pragma once

// The chart of the listed combinations: one point per line of the list (mass against
// strength), the lightest front among them, and moving from point to point by keyboard.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "design/DesignState.h"
#include "design/Search.h"
#include "text/NumberFormat.h"

namespace qvjx {

// One point: x is the mass, y the strength; larger y is better, smaller x is better.
struct ChartPoint {
    double mass = 0;
    double strength = 0;
};

// The points not beaten by any other: a point is beaten when another is at most as heavy and
// at least as strong, and lighter or stronger. Two points with equal mass and equal strength
// do not beat each other, so both stay: they are equally good choices and the user must be
// able to pick either. A point with a value that is not finite is never on the front and beats
// nothing. Returns indices into `points`, by mass ascending (equal points in index order).
// O(n log n).
std::vector<std::size_t> LightestFront(std::span<const ChartPoint> points);

// What y shows: the smallest safety factor in the Sfmin mode, the section modulus of the system
// (WelQV, as the list shows it) in the combination mode.
struct ChartInputs {
    DesignMode mode = DesignMode::Combination;
    DesignLoads loads;
    YieldStrengths fy;
    bool metric = true;
};

// The point of each listed combination, in list order, in the unit system of `in`: mass at
// 100 % JX length in kg/m² or lb/ft², the section modulus in cm³/m or in³/ft. A combination
// whose properties are missing from the tables gives a point of NaNs (drawn nowhere).
std::vector<ChartPoint> ChartPoints(const CombinationTables& tables,
                                    std::span<const std::int32_t> shown, const ChartInputs& in);

// The axis titles with their units (UTF-8).
std::string ChartMassTitle(bool metric);
std::string ChartStrengthTitle(DesignMode mode, bool metric);

// The hint of a point: the combination's name (UTF-8), its mass and its strength in the unit
// system of the point, and "lightest for its strength" when it is on the front.
std::string ChartPointHint(std::string_view name, ChartPoint point, DesignMode mode, bool metric,
                           bool onFront, NumberFormat fmt);

// Keyboard moves on the chart. Along the front: the front point after (step +1) or before
// (step -1) the current one; from a point off the front, the front point nearest in mass in
// that direction. Up / down: the point with the next larger / smaller strength (the nearest in
// mass among equals, then the lowest index). No current point: the first front point (along)
// or the weakest / strongest point (up / down). Nothing to move to: nullopt.
std::optional<std::size_t> StepAlongFront(std::span<const ChartPoint> points,
                                          std::span<const std::size_t> front,
                                          std::optional<std::size_t> current, int step);
std::optional<std::size_t> StepVertically(std::span<const ChartPoint> points,
                                          std::optional<std::size_t> current, bool up);

} // namespace qvjx
