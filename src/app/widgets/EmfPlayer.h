#pragma once

// Draws a parsed enhanced metafile with QPainter: the picture frame of the header fitted into a
// target rectangle (aspect ratio kept, centred), the mapping modes, pens, brushes (hatches in
// device space, as the format defines them), fonts and text of the records the parser reads.
// A record that cannot be drawn as it stands (an object that does not exist, a zero extent,
// a style the player does not know) is skipped or drawn plainly and reported; nothing in a file
// makes the player throw.

#include "emf/Emf.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

class QPainter;

namespace qvjx {

struct EmfDrawReport {
    int unsupported = 0; // records of types the player does not draw
    // "record 12 (EMR_SELECTOBJECT): object 3 does not exist"; at most a few dozen.
    std::vector<std::string> warnings;
};

// Draws `emf` into `target` (painter coordinates), clipped to it. The painter's state is left
// as it was. A file that was refused draws nothing and gives its error as a warning.
EmfDrawReport PlayEmf(const emf::ParseResult& emf, QPainter& painter, const QRectF& target);

// The picture on an image of `size` filled with `background` first (Qt::transparent for none);
// a null image for an empty size.
QImage RenderEmf(const emf::ParseResult& emf, QSize size, EmfDrawReport* report = nullptr,
                 const QColor& background = Qt::white);

// Reads and parses the file at `path` (no more than kMaxEmfBytes + 1 bytes are read); a file
// that cannot be opened gives ok == false and says so.
emf::ParseResult LoadEmf(const QString& path);

} // namespace qvjx
