#pragma once

// The program's main sequence, once the application object exists: the splash while the
// catalogue loads, the style and title, the main window and the event loop. In the GUI
// library rather than in main() so that tests can run it with a platform of their own.

#include <QString>

#include "app/platform/Platform.h"
#include "text/NumberFormat.h"

namespace qvjx {

// Returns the program's exit status. `designFile`, when given, is opened once the window is up.
int RunMainSequence(Platform& platform, NumberFormat fmt, const QString& designFile = QString());

} // namespace qvjx
