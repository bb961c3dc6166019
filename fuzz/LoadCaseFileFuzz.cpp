// Feeds arbitrary bytes to the load case reader, in both unit systems. It either refuses with
// a line inside the file or gives cases the design page would take: named, distinct, one
// line of UTF-8 each, loads of at least 0 within the limits of the boxes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "Require.h"
#include "document/LoadCaseFile.h"
#include "units/UnitLimits.h"

using namespace qvjx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (const char c : bytes) {
        lines += c == '\n' ? 1 : 0;
    }
    for (const bool metric : {true, false}) {
        const LoadCaseFileRead read = ReadLoadCaseFile(bytes, metric);
        Require(read.error.has_value() == read.cases.empty());
        if (read.error) {
            Require(read.error->line <= lines);
            Require(!read.error->reason.empty());
            continue;
        }
        std::set<std::string> names;
        for (const LoadCase& lc : read.cases) {
            Require(!lc.name.empty());
            Require(names.insert(lc.name).second);
            for (const char c : lc.name) {
                Require(static_cast<unsigned char>(c) >= 0x20);
            }
            const auto within = [](double v, Quantity q) {
                return std::isfinite(v) && v >= 0 && v <= LimitsOf(q).metric;
            };
            Require(within(lc.loads.DesignMoment, Quantity::Moment));
            Require(within(lc.loads.DesignLoad, Quantity::Load));
            Require(within(lc.loads.DesignDeflection, Quantity::Deflection));
        }
    }
    return 0;
}
