#pragma once

namespace qvjx {
// Shown on the splash, in the main window and in the about box (one leading and one trailing
// blank).
inline constexpr char kVersionText[] = " Beta Version 2.2.4. February 2017 ";
} // namespace qvjx
