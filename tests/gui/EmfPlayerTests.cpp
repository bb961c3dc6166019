// The EMF player drawn into images: the mapping of the picture onto the target, pens, hatched
// brushes, text alignment and rotation, faulty records; and the demo sketches of the run
// folder, every one of which must parse and draw without a complaint.
//
// With QVJX_SKETCH_PNG_DIR set, the demo sketches are also written there as PNG files, at the
// size the window shows them and three times larger, to be looked at.

#include "app/widgets/EmfPlayer.h"
#include "emf/Emf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace qvjx;
using namespace qvjx::emf;

namespace {

// A parsed file built in code: a frame of `w` x `h` mm on a reference device of one pixel a
// millimetre, so in MM_TEXT a logical unit is a device pixel, and drawn on an image of the
// same number of pixels, a target pixel too.
class Drawing {
public:
    // The frame is kept in hundredths of a millimetre and the reference device has 1000 pixels
    // over 1000 mm. With the default w = 100, the frame becomes {0, 0, 10000, 10000} and the
    // bounds {0, 0, 99, 99}. `handles` goes into the header's handle count, 8 unless given.
    explicit Drawing(int w = 100, int h = 100, std::uint16_t handles = 8) {
        r.ok = true;
        r.header.frame = {0, 0, w * 100, h * 100};
        r.header.bounds = {0, 0, w - 1, h - 1};
        r.header.handles = handles;
        r.header.devicePixels = {1000, 1000};
        r.header.deviceMillimeters = {1000, 1000};
    }

    // Records are numbered from 1 by pre-incrementing `m_index`, in the order they are added. The
    // warning texts quote these numbers. For example, two SELECTOBJECT records followed by a
    // faulty one make the fault "record 3".
    template <typename T> Drawing& Add(std::uint32_t type, T data) {
        r.records.push_back(Record{type, ++m_index, RecordData{data}});
        return *this;
    }
    // Adds five records in a fixed order: map mode, window extent, viewport extent, window origin,
    // viewport origin. Both origins default to (0, 0), so calling this also resets any origin set
    // earlier.
    Drawing& Map(std::uint32_t mode, Size window, Size viewport, Point windowOrg = {},
                 Point viewportOrg = {}) {
        return Add(EMR_SETMAPMODE, SetMapMode{mode})
            .Add(EMR_SETWINDOWEXTEX, SetWindowExt{window})
            .Add(EMR_SETVIEWPORTEXTEX, SetViewportExt{viewport})
            .Add(EMR_SETWINDOWORGEX, SetWindowOrg{windowOrg})
            .Add(EMR_SETVIEWPORTORGEX, SetViewportOrg{viewportOrg});
    }
    // y up: logical (0, h) is the top left corner of the picture.
    Drawing& YUp(int w = 100, int h = 100) { return Map(MM_ISOTROPIC, {w, h}, {w, -h}, {0, h}); }
    // Creates the brush under `handle` and selects it at once, so each call adds two records and
    // uses two record numbers. `hatch` only has an effect together with BS_HATCHED. Reusing a
    // handle without deleting it first is what the "object made twice" case relies on.
    Drawing& Brush(std::uint32_t handle, std::uint32_t style, Color c, std::uint32_t hatch = 0) {
        return Add(EMR_CREATEBRUSHINDIRECT, CreateBrush{handle, style, c, hatch})
            .Add(EMR_SELECTOBJECT, SelectObject{handle});
    }
    // The pen record always carries BS_SOLID as its brush style, so only `style`, `width` and the
    // colour vary here. Like Brush, each call adds two records.
    Drawing& Pen(std::uint32_t handle, std::uint32_t style, std::int32_t width, Color c) {
        return Add(EMR_CREATEPEN, CreatePen{handle, style, width, c, BS_SOLID})
            .Add(EMR_SELECTOBJECT, SelectObject{handle});
    }
    Drawing& Box(Rect box) { return Add(EMR_RECTANGLE, Rectangle{box}); }
    // Points and per-figure counts go into the shared pools of `r`. The Poly holds {start, count}
    // ranges into those pools. For the two nested squares in fillModesAndOpenFigures, this gives
    // points {0, 8} and polyCounts {0, 2}.
    Drawing& Figures(emf::Shape shape, const std::vector<std::vector<Point>>& figures,
                     std::uint32_t type) {
        // The point count starts at 0 and grows in the loop below. The figure range is already
        // complete, because its count is simply the number of figures passed in.
        Poly p{shape,
               {std::uint32_t(r.points.size()), 0},
               {std::uint32_t(r.polyCounts.size()), std::uint32_t(figures.size())}};
        for (const auto& f : figures) {
            r.points.insert(r.points.end(), f.begin(), f.end());
            r.polyCounts.push_back(std::uint32_t(f.size()));
            p.points.count += std::uint32_t(f.size());
        }
        return Add(type, p);
    }
    // Orientation is set equal to escapement, so the letters turn together with the baseline. The
    // tests pass negative heights such as -20, which in GDI request a character height rather than
    // a cell height.
    Drawing& Font(std::uint32_t handle, std::int32_t height, std::int32_t escapement) {
        CreateFont f;
        f.handle = handle;
        f.height = height;
        f.escapement = escapement;
        f.orientation = escapement;
        f.face = Pool(u"Liberation Sans");
        return Add(EMR_EXTCREATEFONTINDIRECTW, f).Add(EMR_SELECTOBJECT, SelectObject{handle});
    }
    // ETO_NO_RECT means no clipping or opaquing rectangle is supplied. Only the reference point,
    // the pooled string and the graphics mode vary; GM_COMPATIBLE is the default.
    Drawing& TextAt(Point at, std::u16string_view s, std::uint32_t gm = GM_COMPATIBLE) {
        Text t;
        t.reference = at;
        t.options = ETO_NO_RECT;
        t.text = Pool(s);
        t.graphicsMode = gm;
        return Add(EMR_EXTTEXTOUTW, t);
    }

    // When the caller passes no report, a local one is used. Only its first warning is logged
    // through qWarning, which does not fail the test. Tests that must see warnings pass their own
    // report instead.
    QImage Render(QSize size, EmfDrawReport* report = nullptr) const {
        EmfDrawReport local;
        QImage image = RenderEmf(r, size, report != nullptr ? report : &local);
        if (report == nullptr && !local.warnings.empty()) {
            qWarning("unexpected warning: %s", local.warnings.front().c_str());
        }
        return image;
    }

    // Public so that fault cases can corrupt the pools directly after adding records, as the
    // "figures longer than the points" case does.
    ParseResult r;

private:
    // Appends to the single UTF-16 pool and returns the offset and length of what was added. For
    // example, the face "Liberation Sans" added first gets {0, 15}, and text "HHHHHH" added after
    // it gets {15, 6}.
    Range Pool(std::u16string_view s) {
        const Range range{std::uint32_t(r.text.size()), std::uint32_t(s.size())};
        r.text += s;
        return range;
    }

    std::uint32_t m_index = 0;
};

constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{220, 0, 0};
constexpr Color kBlue{0, 0, 220};

// Sums the absolute channel differences and compares the total against `tolerance`. A pure red of
// (255, 0, 0) differs from kRed by 35 and passes at the default of 90. Anti-aliased edge pixels
// often fall outside.
bool Near(QRgb p, Color c, int tolerance = 90) {
    return std::abs(qRed(p) - c.r) + std::abs(qGreen(p) - c.g) + std::abs(qBlue(p) - c.b) <
           tolerance;
}
// qGray weights the three channels, so mid-grey anti-aliasing near 128 may land on either side of
// this cut.
bool Dark(QRgb p) { return qGray(p) < 128; }

// The smallest rectangle holding every pixel that passes `ink`; empty when none does.
QRect InkBox(const QImage& image, const std::function<bool(QRgb)>& ink) {
    // A default QRect is null, and uniting it with the first 1x1 pixel rectangle yields that
    // pixel. This is why the box stays empty only when no pixel passes.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ink(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}
// Counts whole pixels that pass `ink`; partial coverage only counts if the blended colour still
// passes the predicate.
int CountPixels(const QImage& image, const std::function<bool(QRgb)>& ink) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += ink(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}
// QRect's right() and bottom() are inclusive, equal to left + width - 1. So QRect(50, 50, 10, 10)
// prints as (50,50)-(59,59). Comparing two rectangles through this string puts both into failure
// messages.
QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

// Used as a QTest data column in the text-rotation test, which is why it is registered with
// Q_DECLARE_METATYPE below.
enum class Direction { Right, Up, Left, Down };

} // namespace

Q_DECLARE_METATYPE(Direction)

class EmfPlayerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void demoSketchesParseAndDrawCleanly();
    void demoSketchesHighlightADifferentElementEach();
    void mappingPlacesThePicture();
    void hatchesKeepTheirDirectionOnScreen_data();
    void hatchesKeepTheirDirectionOnScreen();
    void opaqueBackgroundFillsTheHatchGaps();
    void penWidthsAreLogicalUnits_data();
    void penWidthsAreLogicalUnits();
    void dashedPenLeavesGaps();
    void fillModesAndOpenFigures();
    void bezierFollowsTheCurveNotItsControlPoints();
    void textTurnsCounterClockwiseOnScreen_data();
    void textTurnsCounterClockwiseOnScreen();
    void textAlignment_data();
    void textAlignment();
    void textColourAndBackgroundMode();
    void savedStateComesBack();
    void faultyRecordsWarnAndDrawingGoesOn();
    void refusedOrMissingFilesDrawNothing();
    void damagedSketchesNeverBreakThePlayer();
};

namespace {

// The folder comes from the QVJX_DEMO_SKETCH_DIR macro, which must be defined as a string literal
// at build time.
QString SketchFolder() { return QStringLiteral(QVJX_DEMO_SKETCH_DIR); }

// Every code yields a plain file and a _QV file. The four numeric codes add _WT, and 14 and 26
// also add _YP. That gives 6 × 2 + 4 + 2 = 18 names, the count checked in the test below.
QStringList ExpectedSketches() {
    QStringList names;
    for (const char* code : {"12", "14", "24", "26", "C1", "C23"}) {
        const QString stem = QStringLiteral("QV_") + QLatin1String(code);
        names << stem + QStringLiteral(".emf") << stem + QStringLiteral("_QV.emf");
        if (QLatin1String(code) != QLatin1String("C1") &&
            QLatin1String(code) != QLatin1String("C23")) {
            names << stem + QStringLiteral("_WT.emf");
        }
        if (QLatin1String(code) == QLatin1String("14") ||
            QLatin1String(code) == QLatin1String("26")) {
            names << stem + QStringLiteral("_YP.emf");
        }
    }
    return names;
}

// The colour the sketches mark the measured element with.
constexpr Color kMark{206, 22, 32};

} // namespace

// Each expected sketch must exist, parse with no unsupported record types, hold more than 50
// records, and draw at window size with no warning and no unsupported record.
void EmfPlayerTests::demoSketchesParseAndDrawCleanly() {
    const QDir folder(SketchFolder());
    // qgetenv returns an empty array when the variable is unset, and then nothing is written to
    // disk.
    const QByteArray pngFolder = qgetenv("QVJX_SKETCH_PNG_DIR");
    if (!pngFolder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(pngFolder));
    }
    const QStringList names = ExpectedSketches();
    QCOMPARE(names.size(), 18);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const ParseResult sketch = LoadEmf(path);
        QVERIFY2(sketch.ok,
                 qPrintable(name + QStringLiteral(": ") + QString::fromStdString(sketch.error)));
        QVERIFY2(sketch.unsupportedTypes.empty(), qPrintable(name));
        QVERIFY2(sketch.records.size() > 50, qPrintable(name));

        EmfDrawReport report;
        // 154 × 226 is the size the sketch is drawn at in the window; the same size is used in the
        // next test so the mark boxes are comparable.
        const QImage image = RenderEmf(sketch, QSize(154, 226), &report);
        const QString warning =
            report.warnings.empty() ? QString() : QString::fromStdString(report.warnings.front());
        QVERIFY2(report.warnings.empty(), qPrintable(name + QStringLiteral(": ") + warning));
        QCOMPARE(report.unsupported, 0);
        // Something is marked, and the caption is there in its own colour.
        QVERIFY2(CountPixels(image, [](QRgb p) { return Near(p, kMark, 60); }) > 30,
                 qPrintable(name));
        // The caption colour is (20, 60, 120) within tolerance 60, and its topmost inked row must
        // lie within the first 25 rows.
        QVERIFY2(InkBox(
                     image,
                     [](QRgb p) {
                         return Near(p, {20, 60, 120}, 60);
                     }).top() < 25,
                 qPrintable(name));

        if (!pngFolder.isEmpty()) {
            const QString out = QDir(QString::fromLocal8Bit(pngFolder)).filePath(name);
            image.save(out + QStringLiteral(".png"));
            // The threefold rendering passes no report, so its warnings are neither checked nor
            // logged.
            RenderEmf(sketch, QSize(3 * 154, 3 * 226)).save(out + QStringLiteral("@3.png"));
        }
    }
}

// For each solution code, the mark box of every sketch in that group is collected and compared
// pairwise; no two may be equal. The groups hold between two sketches (C1, C23) and four (14, 26).
void EmfPlayerTests::demoSketchesHighlightADifferentElementEach() {
    // The sketches of one solution differ in what is marked, so the marked areas differ.
    for (const char* code : {"12", "14", "24", "26", "C1", "C23"}) {
        std::vector<QRect> marks;
        QStringList names;
        for (const QString& name : ExpectedSketches()) {
            // The '.' or '_' after the code stops one code's prefix from matching a longer code.
            // For example, "QV_C1" must not pick up a name starting "QV_C12".
            if (name.startsWith(QStringLiteral("QV_") + QLatin1String(code) + QLatin1Char('.')) ||
                name.startsWith(QStringLiteral("QV_") + QLatin1String(code) + QLatin1Char('_'))) {
                const QImage image =
                    RenderEmf(LoadEmf(QDir(SketchFolder()).filePath(name)), QSize(154, 226));
                marks.push_back(InkBox(image, [](QRgb p) { return Near(p, kMark, 60); }));
                names << name;
            }
        }
        QVERIFY(marks.size() >= 2);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            for (std::size_t j = i + 1; j < marks.size(); ++j) {
                QVERIFY2(marks[i] != marks[j],
                         qPrintable(names[int(i)] + QStringLiteral(" / ") + names[int(j)]));
            }
        }
    }
}

// The expected rectangle of each case follows from the mapping. For "text with origins", x = 10 -
// 5 + 20 = 25 and y = 10 - 5 + 0 = 5. For "isotropic with y up", logical y 90 maps to -(90 - 100)
// = 10. In the isotropic case, the smaller scale of 0.5 applies to both axes, so 100 units become
// 50 pixels. In LOMETRIC, 100 units are 10 mm, which is 10 pixels. A 50 × 100 frame on a 300 × 100
// target is centred at (300 - 50) / 2 = 125.
void EmfPlayerTests::mappingPlacesThePicture() {
    struct Case {
        const char* name;
        QSize frameMm;
        QSize target;
        std::function<void(Drawing&)> map;
        Rect box;
        QRect expected; // the filled box in target pixels
    };
    const Case cases[] = {
        {"text", {100, 100}, {100, 100}, [](Drawing&) {}, {10, 10, 30, 50}, {10, 10, 20, 40}},
        {"text with origins",
         {100, 100},
         {100, 100},
         [](Drawing& d) {
             d.Add(EMR_SETWINDOWORGEX, SetWindowOrg{{5, 5}})
                 .Add(EMR_SETVIEWPORTORGEX, SetViewportOrg{{20, 0}});
         },
         {10, 10, 30, 50},
         {25, 5, 20, 40}},
        {"isotropic with y up",
         {100, 100},
         {100, 100},
         [](Drawing& d) { d.YUp(); },
         {10, 90, 30, 50},
         {10, 10, 20, 40}},
        {"isotropic keeps units square",
         {100, 100},
         {100, 100},
         [](Drawing& d) {
             d.Map(MM_ISOTROPIC, {100, 100}, {100, 50});
         },
         {0, 0, 100, 100},
         {0, 0, 50, 50}},
        {"anisotropic stretches",
         {100, 100},
         {100, 100},
         [](Drawing& d) {
             d.Map(MM_ANISOTROPIC, {100, 100}, {100, 50});
         },
         {0, 0, 100, 100},
         {0, 0, 100, 50}},
        {"tenths of a millimetre with y up",
         {100, 100},
         {100, 100},
         [](Drawing& d) { d.Add(EMR_SETMAPMODE, SetMapMode{MM_LOMETRIC}); },
         {100, -100, 300, -500},
         {10, 10, 20, 40}},
        {"wide frame centred in a square target",
         {100, 50},
         {200, 200},
         [](Drawing&) {},
         {0, 0, 100, 50},
         {0, 50, 200, 100}},
        {"tall frame centred in a wide target",
         {50, 100},
         {300, 100},
         [](Drawing& d) { d.YUp(50, 100); },
         {0, 100, 50, 0},
         {125, 0, 50, 100}},
    };
    for (const Case& c : cases) {
        Drawing d(c.frameMm.width(), c.frameMm.height());
        c.map(d);
        // Selecting NULL_PEN leaves only the fill inked, so the dark box measures the mapped
        // rectangle without any outline width.
        d.Add(EMR_SELECTOBJECT, SelectObject{NULL_PEN})
            .Add(EMR_SELECTOBJECT, SelectObject{BLACK_BRUSH})
            .Box(c.box);
        const QRect ink = InkBox(d.Render(c.target), Dark);
        // Each of left, top, width and height may be off by one pixel, allowing for rounding at
        // the filled edges.
        QVERIFY2(std::abs(ink.left() - c.expected.left()) <= 1 &&
                     std::abs(ink.top() - c.expected.top()) <= 1 &&
                     std::abs(ink.width() - c.expected.width()) <= 1 &&
                     std::abs(ink.height() - c.expected.height()) <= 1,
                 qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + Describe(ink)));
    }
}

// The diagonals are also run with y pointing up. There the logical y axis is flipped, yet the
// hatch must look the same on screen. The crossed hatches run only with y up.
void EmfPlayerTests::hatchesKeepTheirDirectionOnScreen_data() {
    QTest::addColumn<int>("hatch");
    QTest::addColumn<bool>("yUp");
    QTest::newRow("horizontal") << int(HS_HORIZONTAL) << false;
    QTest::newRow("vertical") << int(HS_VERTICAL) << false;
    QTest::newRow("forward diagonal") << int(HS_FDIAGONAL) << false;
    QTest::newRow("forward diagonal, y up") << int(HS_FDIAGONAL) << true;
    QTest::newRow("backward diagonal") << int(HS_BDIAGONAL) << false;
    QTest::newRow("backward diagonal, y up") << int(HS_BDIAGONAL) << true;
    QTest::newRow("cross") << int(HS_CROSS) << true;
    QTest::newRow("diagonal cross") << int(HS_DIAGCROSS) << true;
}

void EmfPlayerTests::hatchesKeepTheirDirectionOnScreen() {
    QFETCH(int, hatch);
    QFETCH(bool, yUp);
    Drawing d(64, 64);
    if (yUp) {
        d.YUp(64, 64);
    }
    // A transparent background leaves the gaps between hatch lines white, so only the red lines
    // count as ink.
    d.Add(EMR_SETBKMODE, SetBkMode{TRANSPARENT})
        .Add(EMR_SELECTOBJECT, SelectObject{NULL_PEN})
        .Brush(1, BS_HATCHED, kRed, std::uint32_t(hatch))
        .Box({0, 0, 64, 64});
    const QImage image = d.Render({64, 64});

    // How often an inked pixel goes on to the right, down, down-right and up-right, inside.
    auto ink = [&](int x, int y) { return Near(image.pixel(x, y), kRed); };
    int inked = 0, right = 0, down = 0, downRight = 0, upRight = 0;
    bool fullRow = false, fullColumn = false;
    // Only the inner 48 × 48 square from 8 to 55 is sampled, to stay clear of the box edge. The
    // neighbour reads at x + 1 and y - 1 therefore stay inside the 64 × 64 image.
    for (int y = 8; y < 56; ++y) {
        bool row = true;
        for (int x = 8; x < 56; ++x) {
            row = row && ink(x, y);
            if (!ink(x, y)) {
                continue;
            }
            ++inked;
            right += ink(x + 1, y) ? 1 : 0;
            down += ink(x, y + 1) ? 1 : 0;
            downRight += ink(x + 1, y + 1) ? 1 : 0;
            upRight += ink(x + 1, y - 1) ? 1 : 0;
        }
        fullRow = fullRow || row;
    }
    for (int x = 8; x < 56; ++x) {
        bool column = true;
        for (int y = 8; y < 56; ++y) {
            column = column && ink(x, y);
        }
        fullColumn = fullColumn || column;
    }
    const double area = 48.0 * 48.0;
    // The inked share must lie between 5 % and 45 % of 2304 pixels, roughly 115 to 1037. This
    // rules out both an empty fill and a solid one.
    QVERIFY2(inked > area * 0.05 && inked < area * 0.45, "a pattern, not a solid fill");
    auto share = [&](int n) { return double(n) / inked; };
    switch (hatch) {
    case HS_HORIZONTAL:
        // Horizontal lines: at least one fully inked row, no fully inked column, and every inked
        // pixel has an inked right neighbour. The vertical case mirrors this with columns and down
        // neighbours.
        QVERIFY(fullRow && !fullColumn && share(right) == 1.0);
        break;
    case HS_VERTICAL:
        QVERIFY(fullColumn && !fullRow && share(down) == 1.0);
        break;
    case HS_FDIAGONAL: // "\" on the screen
        QVERIFY(share(downRight) > 0.95 && share(upRight) < 0.1);
        break;
    case HS_BDIAGONAL: // "/"
        QVERIFY(share(upRight) > 0.95 && share(downRight) < 0.1);
        break;
    case HS_CROSS:
        QVERIFY(fullRow && fullColumn);
        break;
    case HS_DIAGCROSS:
        // A diagonal cross has no straight full line, and roughly half its inked pixels continue
        // along each diagonal.
        QVERIFY(!fullRow && !fullColumn && share(upRight) > 0.45 && share(downRight) > 0.45);
        break;
    }
}

// In both modes the red cross lines must cover more than a tenth of the 4096 pixels. Only an
// opaque background should paint the gaps blue, covering more than half the image. A transparent
// one must leave no blue pixel at all.
void EmfPlayerTests::opaqueBackgroundFillsTheHatchGaps() {
    for (const std::uint32_t mode : {OPAQUE, TRANSPARENT}) {
        Drawing d(64, 64);
        d.Add(EMR_SETBKMODE, SetBkMode{mode})
            .Add(EMR_SETBKCOLOR, SetBkColor{kBlue})
            .Add(EMR_SELECTOBJECT, SelectObject{NULL_PEN})
            .Brush(1, BS_HATCHED, kRed, HS_CROSS)
            .Box({0, 0, 64, 64});
        const QImage image = d.Render({64, 64});
        const int blue = CountPixels(image, [](QRgb p) { return Near(p, kBlue); });
        const int red = CountPixels(image, [](QRgb p) { return Near(p, kRed); });
        QVERIFY(red > 64 * 64 / 10);
        if (mode == OPAQUE) {
            QVERIFY(blue > 64 * 64 / 2);
        } else {
            QCOMPARE(blue, 0);
        }
    }
}

// `scale` is the target pixels per logical unit, and `pixels` the expected line thickness. Width 0
// stays one pixel at any scale, while other widths multiply: 5 units at scale 2 give 10 pixels.
void EmfPlayerTests::penWidthsAreLogicalUnits_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("scale"); // target pixels a logical unit
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("extended");
    QTest::newRow("width 0 is one pixel") << 0 << 4 << 1 << false;
    QTest::newRow("width 3 unscaled") << 3 << 1 << 3 << false;
    QTest::newRow("width 5 at twice the size") << 5 << 2 << 10 << false;
    QTest::newRow("width 2 at four times") << 2 << 4 << 8 << false;
    QTest::newRow("geometric pen") << 3 << 3 << 9 << true;
}

void EmfPlayerTests::penWidthsAreLogicalUnits() {
    QFETCH(int, width);
    QFETCH(int, scale);
    QFETCH(int, pixels);
    QFETCH(bool, extended);
    Drawing d;
    // The viewport is `scale` times the window, but the target stays 100 × 100. So only the
    // top-left 100 / scale logical units appear on it.
    d.Map(MM_ANISOTROPIC, {100, 100}, {100 * scale, 100 * scale});
    if (extended) {
        d.Add(EMR_EXTCREATEPEN,
              CreatePen{1, PS_GEOMETRIC | PS_ENDCAP_FLAT, width, kBlack, BS_SOLID})
            .Add(EMR_SELECTOBJECT, SelectObject{1});
    } else {
        d.Pen(1, PS_SOLID, width, kBlack);
    }
    // The integer division keeps the line near target row 50. At scale 4, 50 / 4 = 12 units lands
    // on row 48. At scale 3, 16 units lands on 48. At scale 2 it lands exactly on 50.
    d.Add(EMR_MOVETOEX, MoveTo{{0, 50 / scale}}).Add(EMR_LINETO, LineTo{{100, 50 / scale}});
    const QImage image = d.Render({100, 100});
    // The ink across the line, partly covered pixels counted in part.
    double thickness = 0;
    // Each pixel of column 50 adds its darkness, from 0 for white to 1 for black. An anti-aliased
    // edge split over two half-grey pixels therefore still adds up to about one pixel, and the
    // total must be within 0.5 of `pixels`.
    for (int y = 0; y < 100; ++y) {
        thickness += (255 - qGray(image.pixel(50, y))) / 255.0;
    }
    QVERIFY2(std::abs(thickness - pixels) <= 0.5, qPrintable(QString::number(thickness)));
}

// Counts changes between light and dark along row 10, between x = 10 and 189. A solid pen must
// show none. Each dashed style must show at least 6, meaning at least three breaks in the line.
void EmfPlayerTests::dashedPenLeavesGaps() {
    for (const std::uint32_t style : {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT}) {
        Drawing d(200, 20);
        d.Pen(1, style, 2, kBlack)
            .Add(EMR_MOVETOEX, MoveTo{{0, 10}})
            .Add(EMR_LINETO, LineTo{{200, 10}});
        const QImage image = d.Render({200, 20});
        int changes = 0;
        for (int x = 11; x < 190; ++x) {
            changes += Dark(image.pixel(x, 10)) != Dark(image.pixel(x - 1, 10)) ? 1 : 0;
        }
        if (style == PS_SOLID) {
            QCOMPARE(changes, 0);
        } else {
            QVERIFY2(changes >= 6, qPrintable(QString::number(changes)));
        }
    }
}

// Both squares list their corners in the same turning direction, so the centre lies inside two
// windings. Alternate filling leaves it empty and winding filling paints it. Pixel (20, 50) lies
// in the ring, (50, 50) in the centre, and (90, 50) on the outer edge where the 2-unit pen runs.
void EmfPlayerTests::fillModesAndOpenFigures() {
    const std::vector<std::vector<Point>> nested = {{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                                                    {{30, 30}, {70, 30}, {70, 70}, {30, 70}}};
    struct Case {
        const char* name;
        std::uint32_t fillMode;
        emf::Shape shape;
        std::uint32_t type;
        bool ringFilled;
        bool centreFilled;
    };
    const Case cases[] = {
        {"alternate leaves the hole", ALTERNATE, Shape::Polygon, EMR_POLYPOLYGON16, true, false},
        {"winding fills it", WINDING, Shape::Polygon, EMR_POLYPOLYGON16, true, true},
        {"polylines are not filled", WINDING, Shape::Polyline, EMR_POLYPOLYLINE16, false, false},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.Add(EMR_SETPOLYFILLMODE, SetPolyFillMode{c.fillMode})
            .Pen(2, PS_SOLID, 2, kBlack)
            .Brush(1, BS_SOLID, kBlue)
            .Figures(c.shape, nested, c.type);
        const QImage image = d.Render({100, 100});
        QVERIFY2(Near(image.pixel(20, 50), kBlue) == c.ringFilled, c.name);
        QVERIFY2(Near(image.pixel(50, 50), kBlue) == c.centreFilled, c.name);
        QVERIFY2(Dark(image.pixel(90, 50)), c.name); // the outline is drawn either way
    }
}

// For a cubic curve, the point at t = 0.5 is (P0 + 3·P1 + 3·P2 + P3) / 8. That gives x = (10 + 30
// + 270 + 90) / 8 = 50 and y = (50 + 30 + 30 + 50) / 8 = 20. The 3-unit pen must ink that point
// but neither the control line at y = 10 nor the chord at y = 50.
void EmfPlayerTests::bezierFollowsTheCurveNotItsControlPoints() {
    Drawing d;
    d.Pen(1, PS_SOLID, 3, kBlack)
        .Figures(Shape::Bezier, {{{10, 50}, {10, 10}, {90, 10}, {90, 50}}}, EMR_POLYBEZIER16);
    const QImage image = d.Render({100, 100});
    // Half way the curve is at (50, 20); the control polygon runs along y = 10.
    QVERIFY(Dark(image.pixel(50, 20)));
    QVERIFY(!Dark(image.pixel(50, 10)));
    QVERIFY(!Dark(image.pixel(50, 50)));
}

// Escapement is in tenths of a degree, so 900 is a quarter turn counter-clockwise. -900 must read
// the same way as 2700, downwards, and advanced graphics mode must not change the screen
// direction.
void EmfPlayerTests::textTurnsCounterClockwiseOnScreen_data() {
    QTest::addColumn<bool>("yUp");
    QTest::addColumn<int>("escapement");
    QTest::addColumn<int>("graphicsMode");
    QTest::addColumn<Direction>("reads");
    QTest::newRow("y down, 0") << false << 0 << int(GM_COMPATIBLE) << Direction::Right;
    QTest::newRow("y down, 90") << false << 900 << int(GM_COMPATIBLE) << Direction::Up;
    QTest::newRow("y down, 180") << false << 1800 << int(GM_COMPATIBLE) << Direction::Left;
    QTest::newRow("y down, 270") << false << 2700 << int(GM_COMPATIBLE) << Direction::Down;
    QTest::newRow("y up, 0") << true << 0 << int(GM_COMPATIBLE) << Direction::Right;
    QTest::newRow("y up, 90") << true << 900 << int(GM_COMPATIBLE) << Direction::Up;
    QTest::newRow("y up, 270") << true << 2700 << int(GM_COMPATIBLE) << Direction::Down;
    QTest::newRow("y up, 90, advanced mode") << true << 900 << int(GM_ADVANCED) << Direction::Up;
    QTest::newRow("y up, -90") << true << -900 << int(GM_COMPATIBLE) << Direction::Down;
}

// Logical (100, 100) lands on target pixel (100, 100) with either mapping. The expected box
// therefore follows from the direction alone. Reading up, the ink lies above the point and to its
// left. Reading left, the letters hang upside down below the baseline. Reading down, they lie
// below the point and to its right.
void EmfPlayerTests::textTurnsCounterClockwiseOnScreen() {
    QFETCH(bool, yUp);
    QFETCH(int, escapement);
    QFETCH(int, graphicsMode);
    QFETCH(Direction, reads);
    // "HHHHHH" from the reference point along the baseline: the ink lies along the direction
    // of reading, the letters' tops to its left.
    Drawing d(200, 200);
    if (yUp) {
        d.YUp(200, 200);
    }
    d.Add(EMR_SETBKMODE, SetBkMode{TRANSPARENT})
        .Add(EMR_SETTEXTALIGN, SetTextAlign{TA_LEFT | TA_BASELINE})
        .Font(1, -20, escapement)
        .TextAt({100, 100}, u"HHHHHH", std::uint32_t(graphicsMode));
    const QRect ink = InkBox(d.Render({200, 200}), Dark);
    QVERIFY(!ink.isEmpty());
    const QString got = Describe(ink);
    // Up to two pixels of slack on each edge test allow for anti-aliasing around the reference
    // point.
    const int c = 100; // the reference point on the target
    switch (reads) {
    case Direction::Right:
        QVERIFY2(ink.width() > 2 * ink.height() && ink.left() >= c - 2 && ink.bottom() <= c + 1,
                 qPrintable(got));
        break;
    case Direction::Up:
        QVERIFY2(ink.height() > 2 * ink.width() && ink.bottom() <= c + 1 && ink.right() <= c + 1,
                 qPrintable(got));
        break;
    case Direction::Left:
        QVERIFY2(ink.width() > 2 * ink.height() && ink.right() <= c + 1 && ink.top() >= c - 2,
                 qPrintable(got));
        break;
    case Direction::Down:
        QVERIFY2(ink.height() > 2 * ink.width() && ink.top() >= c - 2 && ink.left() >= c - 2,
                 qPrintable(got));
        break;
    }
}

void EmfPlayerTests::textAlignment_data() {
    QTest::addColumn<bool>("yUp");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("horizontal"); // -1: ink left of the point, 0: centred, 1: right
    QTest::addColumn<int>("vertical");   // -1: above the point, 1: below it
    QTest::newRow("left top") << false << int(TA_LEFT | TA_TOP) << 1 << 1;
    QTest::newRow("right bottom") << false << int(TA_RIGHT | TA_BOTTOM) << -1 << -1;
    QTest::newRow("centre baseline") << false << int(TA_CENTER | TA_BASELINE) << 0 << -1;
    QTest::newRow("left top, y up") << true << int(TA_LEFT | TA_TOP) << 1 << 1;
    QTest::newRow("centre bottom, y up") << true << int(TA_CENTER | TA_BOTTOM) << 0 << -1;
}

// "HxH" at 20 units must reach clearly past the point. The side away from the point must extend
// more than 10 pixels horizontally or 8 vertically, while the near edge may stray by at most one
// pixel.
void EmfPlayerTests::textAlignment() {
    QFETCH(bool, yUp);
    QFETCH(int, align);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    Drawing d(200, 200);
    if (yUp) {
        d.YUp(200, 200);
    }
    d.Add(EMR_SETBKMODE, SetBkMode{TRANSPARENT})
        .Add(EMR_SETTEXTALIGN, SetTextAlign{std::uint32_t(align)})
        .Font(1, -20, 0)
        .TextAt({100, 100}, u"HxH");
    const QRect ink = InkBox(d.Render({200, 200}), Dark);
    const QString got = Describe(ink);
    QVERIFY(!ink.isEmpty());
    switch (horizontal) {
    case -1:
        QVERIFY2(ink.right() <= 101 && ink.left() < 90, qPrintable(got));
        break;
    case 0:
        QVERIFY2(std::abs(ink.center().x() - 100) <= 2, qPrintable(got));
        break;
    case 1:
        QVERIFY2(ink.left() >= 99 && ink.right() > 110, qPrintable(got));
        break;
    }
    if (vertical < 0) {
        QVERIFY2(ink.bottom() <= 100 && ink.top() < 92, qPrintable(got));
    } else {
        QVERIFY2(ink.top() >= 100 && ink.bottom() > 108, qPrintable(got));
    }
}

// The blue text must show more than 50 pixels in both modes. A yellow of tolerance 30 counts only
// the solid background cell behind the text, which must exceed 500 pixels when opaque and be
// absent when transparent.
void EmfPlayerTests::textColourAndBackgroundMode() {
    for (const std::uint32_t mode : {OPAQUE, TRANSPARENT}) {
        Drawing d(200, 100);
        d.Add(EMR_SETBKMODE, SetBkMode{mode})
            .Add(EMR_SETBKCOLOR, SetBkColor{{255, 230, 0}})
            .Add(EMR_SETTEXTCOLOR, SetTextColor{kBlue})
            .Font(1, -30, 0)
            .TextAt({20, 30}, u"Text");
        const QImage image = d.Render({200, 100});
        QVERIFY(CountPixels(image, [](QRgb p) { return Near(p, kBlue, 60); }) > 50);
        const int background = CountPixels(image, [](QRgb p) {
            return Near(p, {255, 230, 0}, 30);
        });
        if (mode == OPAQUE) {
            QVERIFY(background > 500);
        } else {
            QCOMPARE(background, 0);
        }
    }
}

// The red box is drawn at scale 2, so {0, 0, 10, 10} covers 20 × 20 pixels. RestoreDC with -1
// brings back the most recent save: the blue brush and the default one-to-one mapping.
void EmfPlayerTests::savedStateComesBack() {
    // Brush and mapping saved, changed and restored: the last box is blue and unscaled.
    Drawing d;
    d.Add(EMR_SELECTOBJECT, SelectObject{NULL_PEN})
        .Brush(1, BS_SOLID, kBlue)
        .Add(EMR_SAVEDC, SaveDC{})
        .Brush(2, BS_SOLID, kRed)
        .Map(MM_ANISOTROPIC, {1, 1}, {2, 2})
        .Box({0, 0, 10, 10})
        .Add(EMR_RESTOREDC, RestoreDC{-1})
        .Box({50, 50, 60, 60});
    const QImage image = d.Render({100, 100});
    QCOMPARE(Describe(InkBox(image, [](QRgb p) { return Near(p, kRed); })),
             Describe(QRect(0, 0, 20, 20)));
    QCOMPARE(Describe(InkBox(image, [](QRgb p) { return Near(p, kBlue); })),
             Describe(QRect(50, 50, 10, 10)));
}

// Each fault must produce exactly one warning containing the given text, and drawing must go on
// afterwards. The two leading selects are records 1 and 2, so a fault's own record numbers start
// at 3. The deleted-object case runs create 3, select 4, delete 5 and select 6, matching "record
// 6".
void EmfPlayerTests::faultyRecordsWarnAndDrawingGoesOn() {
    struct Case {
        const char* name;
        std::function<void(Drawing&)> fault;
        const char* warning;
    };
    const Case cases[] = {
        {"select of an object never made",
         [](Drawing& d) { d.Add(EMR_SELECTOBJECT, SelectObject{3}); },
         "record 3 (EMR_SELECTOBJECT): object 3 does not exist"},
        {"select past the object table",
         [](Drawing& d) { d.Add(EMR_SELECTOBJECT, SelectObject{5000}); },
         "object 5000 does not exist"},
        {"select of a deleted object",
         [](Drawing& d) {
             d.Brush(4, BS_SOLID, kRed)
                 .Add(EMR_DELETEOBJECT, DeleteObject{4})
                 .Add(EMR_SELECTOBJECT, SelectObject{4});
         },
         "record 6 (EMR_SELECTOBJECT): object 4 does not exist"},
        {"delete of an object never made",
         [](Drawing& d) { d.Add(EMR_DELETEOBJECT, DeleteObject{6}); }, "object 6 does not exist"},
        {"object made twice",
         [](Drawing& d) { d.Brush(5, BS_SOLID, kRed).Brush(5, BS_SOLID, kBlack); },
         "object 5 made again without being deleted"},
        {"unknown stock object",
         [](Drawing& d) { d.Add(EMR_SELECTOBJECT, SelectObject{STOCK_OBJECT + 40}); },
         "unknown stock object 40"},
        {"restore without a save", [](Drawing& d) { d.Add(EMR_RESTOREDC, RestoreDC{-1}); },
         "no saved state -1"},
        {"zero extent",
         [](Drawing& d) {
             d.Add(EMR_SETMAPMODE, SetMapMode{MM_ANISOTROPIC})
                 .Add(EMR_SETWINDOWEXTEX, SetWindowExt{{0, 10}});
         },
         "record 4 (EMR_SETWINDOWEXTEX): a zero extent is ignored"},
        {"unknown map mode", [](Drawing& d) { d.Add(EMR_SETMAPMODE, SetMapMode{99}); },
         "unknown map mode 99"},
        {"unknown hatch",
         [](Drawing& d) {
             d.Brush(7, BS_HATCHED, kRed, 9)
                 .Box({0, 0, 5, 5})
                 .Add(EMR_SELECTOBJECT, SelectObject{BLACK_BRUSH});
         },
         "hatch style 9 filled solid"},
        {"figures longer than the points",
         [](Drawing& d) {
             // A single Polyline figure over two points is recorded. The pushed count of 5 then
             // lands in slot 0 of the count pool, overriding the range that claimed 2 points while
             // the point pool holds only two.
             d.Add(EMR_POLYLINE16, Poly{Shape::Polyline, {0, 2}, {0, 1}});
             d.r.polyCounts.push_back(5);
             d.r.points.resize(2);
         },
         "the figures hold more points than the record"},
    };
    for (const Case& c : cases) {
        // Stock black brush and no pen first; after the fault a box must still be drawn.
        Drawing d;
        d.Add(EMR_SELECTOBJECT, SelectObject{NULL_PEN})
            .Add(EMR_SELECTOBJECT, SelectObject{BLACK_BRUSH});
        c.fault(d);
        // The stock black brush is selected again because some faults leave another brush
        // selected, such as the black solid brush 5 made twice. The box at 40..60 must then cover
        // pixel (50, 50).
        d.Add(EMR_SELECTOBJECT, SelectObject{BLACK_BRUSH}).Box({40, 40, 60, 60});
        EmfDrawReport report;
        const QImage image = d.Render({100, 100}, &report);
        QVERIFY2(report.warnings.size() == 1, c.name);
        QVERIFY2(report.warnings[0].find(c.warning) != std::string::npos,
                 qPrintable(QLatin1String(c.name) + QStringLiteral(": ") +
                            QString::fromStdString(report.warnings[0])));
        QVERIFY2(Dark(image.pixel(50, 50)), c.name);
    }
}

// A result carrying an error is not drawn. The image still has the requested size and stays fully
// white, and the single warning is "not drawn: " followed by the parse error.
void EmfPlayerTests::refusedOrMissingFilesDrawNothing() {
    ParseResult refused;
    refused.error = "record 3 (EMR_POLYGON16): the points: 68 bytes needed";
    EmfDrawReport report;
    const QImage image = RenderEmf(refused, {20, 20}, &report);
    QCOMPARE(image.size(), QSize(20, 20));
    QCOMPARE(CountPixels(image, [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
    QCOMPARE(report.warnings.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(report.warnings[0]),
             QStringLiteral("not drawn: record 3 (EMR_POLYGON16): the points: 68 bytes needed"));

    // The last argument sets the fill colour of the empty image, here fully transparent. A size
    // with zero width yields a null image.
    const QImage transparent = RenderEmf(refused, {4, 4}, nullptr, Qt::transparent);
    QCOMPARE(qAlpha(transparent.pixel(1, 1)), 0);
    QVERIFY(RenderEmf(Drawing().r, QSize(0, 10)).isNull());

    // A path that cannot be opened gives ok false and an error starting "cannot open".
    const ParseResult missing = LoadEmf(QDir(SketchFolder()).filePath(QStringLiteral("none.emf")));
    QVERIFY(!missing.ok);
    QVERIFY(QString::fromStdString(missing.error).startsWith(QStringLiteral("cannot open")));
}

// The fixed seed 1234 makes the 400 damaged copies the same on every run. Round r overwrites 1 + r
// % 8 random bytes, cycling from 1 to 8; a position may be hit twice.
void EmfPlayerTests::damagedSketchesNeverBreakThePlayer() {
    QFile file(QDir(SketchFolder()).filePath(QStringLiteral("QV_26_YP.emf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> at(0, int(good.size()) - 1);
    std::uniform_int_distribution<int> value(0, 255);
    int drawn = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = good;
        for (int n = 1 + round % 8; n > 0; --n) {
            bytes[at(random)] = char(value(random));
        }
        // Parsing runs straight on the damaged bytes through a std::span. Only copies that still
        // parse are drawn, and each must keep the requested 77 × 113 size.
        const ParseResult r = Parse(std::span(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
        if (r.ok) {
            EmfDrawReport report;
            const QImage image = RenderEmf(r, {77, 113}, &report);
            QCOMPARE(image.size(), QSize(77, 113));
            ++drawn;
        }
    }
    // At least 50 of the 400 damaged copies must still parse, so that drawing is actually
    // exercised.
    QVERIFY(drawn > 50);
}

// Runs every private slot of the test class through QTest::qExec with the given command line and
// returns its result, which is non-zero when a test fails.
int RunEmfPlayerTests(int argc, char** argv) {
    EmfPlayerTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "EmfPlayerTests.moc"
