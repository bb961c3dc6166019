/*
 * Replays a parsed EMF picture onto a QPainter, scaled to fit a target rectangle and centred in
 * it. Player carries the drawing state that a GDI device context keeps: the mapping from logical
 * units to the target, the selected pen, brush and font, the colours, the alignment and the
 * current position, plus the object table and the stack of saved states. SetTarget must run before
 * Play, because it builds the device-to-target transform that every mapping is composed with. Play
 * then hands each record through std::visit to the Do overload for its data type, which either
 * changes that state or builds a path and draws it. PlayEmf and RenderEmf wrap this for a given
 * painter or a new image, LoadEmf reads and parses a file, and problems are collected in the
 * report as warnings rather than stopping playback.
 */
#include "app/widgets/EmfPlayer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <variant>

namespace qvjx {

namespace {

using namespace emf;

// Caps on the warning list and on the SAVEDC stack, so that a file with many faults or saves
// cannot grow either without bound.
constexpr std::size_t kMaxWarnings = 40;
constexpr std::size_t kMaxSavedStates = 1024;
// The reference device's default text height, in its pixels, when a font gives none.
constexpr double kDefaultFontPixels = 12.0;
// Absurd coordinates and sizes are pulled in so the painter's fixed-point rasterizer and the
// font engine never see them; nothing a target can show lies that far out.
constexpr double kCoordinateLimit = 1.0e6;

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

// Everything SAVEDC keeps.
struct DcState {
    std::uint32_t mapMode = MM_TEXT;
    Point windowOrg;
    Point viewportOrg;
    // The extents start at 1 and SetExtent refuses zero, so the ratios in UpdateMapping never
    // divide by zero.
    Size windowExt{1, 1};
    Size viewportExt{1, 1};
    CreatePen pen{0, PS_SOLID, 0, {0, 0, 0}, BS_SOLID}; // BLACK_PEN
    bool extendedPen = false;
    CreateBrush brush{0, BS_SOLID, {255, 255, 255}, 0}; // WHITE_BRUSH
    std::optional<CreateFont> font;                     // empty: the default font
    Color textColor{0, 0, 0};
    Color bkColor{255, 255, 255};
    std::uint32_t bkMode = OPAQUE;
    std::uint32_t textAlign = TA_LEFT | TA_TOP;
    std::uint32_t polyFillMode = ALTERNATE;
    QPointF position; // logical
};

class Player {
public:
    // The object table is sized from the header's handle count, and every slot starts empty.
    Player(const ParseResult& emf, QPainter& painter, EmfDrawReport& report)
        : m_emf(emf), m_p(painter), m_report(report), m_objects(emf.header.handles, nullptr) {}

    // False when the header gives the picture no size.
    bool SetTarget(const QRectF& target) {
        // The frame is in hundredths of a millimetre: a frame of 0..10000 by 0..5000 is 100 by 50
        // mm.
        const Header& h = m_emf.header;
        m_pixelsPerMmX = PixelsPerMm(h.devicePixels.cx, h.deviceMillimeters.cx);
        m_pixelsPerMmY = PixelsPerMm(h.devicePixels.cy, h.deviceMillimeters.cy);
        QRectF frameMm = QRectF(QPointF(h.frame.left / 100.0, h.frame.top / 100.0),
                                QPointF(h.frame.right / 100.0, h.frame.bottom / 100.0))
                             .normalized();
        if (frameMm.width() <= 0 || frameMm.height() <= 0) {
            // No frame: the bounds (inclusive pixels) tell the size.
            frameMm = QRectF(QPointF(h.bounds.left / m_pixelsPerMmX, h.bounds.top / m_pixelsPerMmY),
                             QPointF((h.bounds.right + 1.0) / m_pixelsPerMmX,
                                     (h.bounds.bottom + 1.0) / m_pixelsPerMmY))
                          .normalized();
        }
        if (frameMm.width() <= 0 || frameMm.height() <= 0 || target.isEmpty()) {
            return false;
        }
        // The scale is target units per millimetre, the smaller of the two axis ratios so the
        // whole frame fits without distortion: a 400 by 300 target and a 100 by 50 mm frame give
        // min(4, 6) = 4, and the picture is centred vertically. The device-to-target transform
        // divides by pixels per millimetre, so reference-device pixels become millimetres first.
        // m_targetPerDevicePixel is the same factor averaged over both axes, for sizes that are
        // given in device pixels.
        m_target = target;
        const double scale =
            std::min(target.width() / frameMm.width(), target.height() / frameMm.height());
        m_targetPerDevicePixel = scale / std::sqrt(m_pixelsPerMmX * m_pixelsPerMmY);
        m_deviceToTarget = QTransform(scale / m_pixelsPerMmX, 0, 0, scale / m_pixelsPerMmY,
                                      target.center().x() - frameMm.center().x() * scale,
                                      target.center().y() - frameMm.center().y() * scale);
        // The mapping depends on the device-to-target transform just built, so it is recomputed
        // here.
        UpdateMapping();
        return true;
    }

    // m_index is a member so that Warn can name the record being played.
    void Play() {
        for (m_index = 0; m_index < m_emf.records.size(); ++m_index) {
            const Record& r = m_emf.records[m_index];
            std::visit([&](const auto& data) { Do(r, data); }, r.data);
        }
    }

private:
    // A missing or non-positive size falls back to one pixel per millimetre, so nothing divides by
    // zero.
    static double PixelsPerMm(std::int32_t pixels, std::int32_t mm) {
        return pixels > 0 && mm > 0 ? double(pixels) / mm : 1.0;
    }

    // After kMaxWarnings entries, one notice is added and every later warning is dropped.
    void Warn(const std::string& what) {
        if (m_report.warnings.size() < kMaxWarnings) {
            const Record& r = m_emf.records[m_index];
            m_report.warnings.push_back("record " + std::to_string(r.index) + " (" +
                                        RecordName(r.type) + "): " + what);
        } else if (m_report.warnings.size() == kMaxWarnings) {
            m_report.warnings.push_back("further warnings left out");
        }
    }

    // ---- Mapping -------------------------------------------------------------------------

    void UpdateMapping() {
        // Builds the logical-to-target transform in three steps: the window origin moves to the
        // viewport origin, logical units are scaled to device pixels by the map mode, and device
        // pixels are mapped to the target. The metric modes scale by millimetres per unit times
        // pixels per millimetre: MM_LOENGLISH is 0.01 inch = 0.254 mm, and MM_TWIPS is 1/1440
        // inch.
        const DcState& s = m_s;
        double sx = 1.0;
        double sy = 1.0;
        auto metric = [&](double mmPerUnit) {
            sx = mmPerUnit * m_pixelsPerMmX;
            sy = -mmPerUnit * m_pixelsPerMmY; // the metric modes have y up
        };
        switch (s.mapMode) {
        case MM_LOMETRIC:
            metric(0.1);
            break;
        case MM_HIMETRIC:
            metric(0.01);
            break;
        case MM_LOENGLISH:
            metric(0.254);
            break;
        case MM_HIENGLISH:
            metric(0.0254);
            break;
        case MM_TWIPS:
            metric(25.4 / 1440.0);
            break;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            // The scale on each axis is the viewport extent over the window extent; neither extent
            // is ever zero.
            sx = double(s.viewportExt.cx) / s.windowExt.cx;
            sy = double(s.viewportExt.cy) / s.windowExt.cy;
            if (s.mapMode == MM_ISOTROPIC) {
                // Units as long across as up: the smaller scale wins, the signs stay.
                const double mm =
                    std::min(std::abs(sx) / m_pixelsPerMmX, std::abs(sy) / m_pixelsPerMmY);
                // Example at 4 px/mm on both axes: a viewport of 200 by -100 over a window of 100
                // by 100 gives sx = 2 and sy = -1; mm = min(0.5, 0.25) = 0.25, so sx = 1 and sy =
                // -1.
                sx = std::copysign(mm * m_pixelsPerMmX, sx);
                sy = std::copysign(mm * m_pixelsPerMmY, sy);
            }
            break;
        default: // MM_TEXT
            break;
        }
        // Device = viewportOrg + scale × (logical − windowOrg). QTransform applies the left
        // operand first, so page runs before the device-to-target step.
        const QTransform page(sx, 0, 0, sy, s.viewportOrg.x - sx * s.windowOrg.x,
                              s.viewportOrg.y - sy * s.windowOrg.y);
        m_map = page * m_deviceToTarget;
        // The geometric mean of the two axis scales, used to turn logical pen widths into target
        // units.
        m_unitScale = std::sqrt(std::abs(m_map.determinant()));
    }

    // Each coordinate is clamped to within kCoordinateLimit of the target centre; points inside
    // that range pass unchanged.
    QPointF Map(double x, double y) const {
        const QPointF p = m_map.map(QPointF(x, y));
        const QPointF c = m_target.center();
        return QPointF(std::clamp(p.x(), c.x() - kCoordinateLimit, c.x() + kCoordinateLimit),
                       std::clamp(p.y(), c.y() - kCoordinateLimit, c.y() + kCoordinateLimit));
    }
    QPointF Map(Point p) const { return Map(p.x, p.y); }
    QPointF Map(QPointF p) const { return Map(p.x(), p.y()); }
    // Normalized, so a rectangle given with right < left or bottom < top, or one flipped by a y-up
    // mapping, still has a positive size.
    QRectF Map(const Rect& r) const {
        return QRectF(Map(r.left, r.top), Map(r.right, r.bottom)).normalized();
    }

    // ---- Objects -------------------------------------------------------------------------

    QPen MakePen() const {
        // The pen is built from the current mapping each time it is used, so a pen selected before
        // a later mapping change is drawn at the new scale.
        const CreatePen& pen = m_s.pen;
        const std::uint32_t style = pen.style & PS_STYLE_MASK;
        if (style == PS_NULL || pen.brushStyle == BS_NULL) {
            return Qt::NoPen;
        }
        // A width of 0, and every cosmetic pen of EXTCREATEPEN, is one device pixel; any other
        // width is in logical units, at least a pixel thick as on screen.
        const bool cosmetic =
            pen.width == 0 || (m_s.extendedPen && (pen.style & PS_GEOMETRIC) == 0);
        // A width of 0 makes a cosmetic Qt pen, one pixel wide at any transform.
        double width = 0.0;
        if (!cosmetic) {
            width = std::clamp(std::abs(double(pen.width)) * m_unitScale, 1.0, kCoordinateLimit);
        }
        QPen q(ToQColor(pen.color), width);
        // EMR_CREATEPEN draws round ends and joins; a geometric extended pen says which.
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
        if (m_s.extendedPen && (pen.style & PS_GEOMETRIC) != 0) {
            switch (pen.style & PS_ENDCAP_MASK) {
            case PS_ENDCAP_SQUARE:
                q.setCapStyle(Qt::SquareCap);
                break;
            case PS_ENDCAP_FLAT:
                q.setCapStyle(Qt::FlatCap);
                break;
            default:
                break;
            }
            switch (pen.style & PS_JOIN_MASK) {
            case PS_JOIN_BEVEL:
                q.setJoinStyle(Qt::BevelJoin);
                break;
            case PS_JOIN_MITER:
                q.setJoinStyle(Qt::MiterJoin);
                break;
            default:
                break;
            }
        }
        // Dash lengths in device pixels, as a thin pen of the reference device draws them,
        // stretched for wide pens; Qt counts them in pen widths.
        QList<qreal> dashes;
        switch (style) {
        case PS_DASH:
            dashes = {18, 6};
            break;
        case PS_DOT:
            dashes = {3, 3};
            break;
        case PS_DASHDOT:
            dashes = {9, 6, 3, 6};
            break;
        case PS_DASHDOTDOT:
            dashes = {9, 3, 3, 3, 3, 3};
            break;
        case PS_ALTERNATE:
            dashes = {1, 1};
            break;
        default:
            break;
        }
        if (!dashes.isEmpty()) {
            // Example: a pen 4 wide at DashScale 1 turns PS_DASH into 18 × 2 / 4 = 9 and 6 × 2 / 4
            // = 3 pen widths, that is 36 and 12 pixels. A cosmetic pen divides by 1, so only
            // DashScale applies. No entry goes below half a pen width.
            const double unit = std::max(width, 1.0);
            const double stretch = std::max(1.0, width / 2.0) * DashScale();
            for (qreal& d : dashes) {
                d = std::max(d * stretch / unit, 0.5);
            }
            // Flat caps, so that round or square ends do not grow into the gaps.
            q.setCapStyle(Qt::FlatCap);
            q.setDashPattern(dashes);
        }
        return q;
    }

    // Dashes are device pixels of the reference device; shown much smaller they would turn
    // into a grey line, so they shrink no further than to a third.
    double DashScale() const { return std::max(m_targetPerDevicePixel, 1.0 / 3.0); }

    // Builds the QFont for the selected font and reports its baseline angle in degrees through
    // angleDegrees; the angle is 0 with the default font. Without a face name the family stays
    // Liberation Sans, with a sans-serif hint as the fallback.
    QFont MakeFont(double* angleDegrees, std::uint32_t graphicsMode) const {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        double pixels = kDefaultFontPixels * m_targetPerDevicePixel;
        *angleDegrees = 0.0;
        if (m_s.font) {
            const CreateFont& f = *m_s.font;
            const std::u16string_view face = m_emf.TextOf(f.face);
            if (!face.empty()) {
                font.setFamily(QString::fromUtf16(face.data(), qsizetype(face.size())));
            }
            if (f.weight > 0) {
                font.setWeight(QFont::Weight(std::clamp(f.weight, 1, 1000)));
            }
            font.setItalic(f.italic);
            font.setUnderline(f.underline);
            font.setStrikeOut(f.strikeOut);
            // A negative height is the em size and is used as it is; a positive height is a cell
            // height.
            if (f.height != 0) {
                pixels = std::abs(double(f.height)) * std::abs(m_map.m22());
                if (f.height > 0) {
                    // A cell height: ascent and descent together, the em is smaller.
                    QFont probe = font;
                    probe.setPixelSize(100);
                    const QFontMetricsF m(probe);
                    // Example: a height of 20 at scale 1, with a probe whose ascent plus descent
                    // is 115 pixels, gives 20 × 100 / 115 ≈ 17.4 pixels.
                    pixels *= 100.0 / std::max(m.ascent() + m.descent(), 1.0);
                }
            }
            // The escapement is in tenths of a degree; % 3600 keeps it under a full turn and keeps
            // the sign of the input.
            double angle = (f.escapement % 3600) / 10.0;
            if (graphicsMode == GM_ADVANCED) {
                // The escapement is turned by the mapping; a y-up drawing keeps its sense.
                const double a = angle * std::numbers::pi / 180.0;
                const QPointF d =
                    m_map.map(QPointF(std::cos(a), std::sin(a))) - m_map.map(QPointF(0, 0));
                // y is negated because the target is y-down while the angle counts
                // counter-clockwise.
                angle = std::atan2(-d.y(), d.x()) * 180.0 / std::numbers::pi;
            }
            *angleDegrees = angle;
        }
        // Point sizes take fractions where pixel sizes do not.
        const double dpi = m_p.device() != nullptr ? m_p.device()->logicalDpiY() : 96.0;
        const double limit = 4.0 * std::max(m_target.width(), m_target.height());
        // Clamped between half a pixel and four times the target's longer side (at least 8), then
        // converted to points: 16 pixels at 96 dpi is 12 points.
        font.setPointSizeF(std::clamp(pixels, 0.5, std::max(limit, 8.0)) * 72.0 / dpi);
        return font;
    }

    // ---- Drawing -------------------------------------------------------------------------

    void FillPath(const QPainterPath& path) {
        // BS_NULL fills nothing. Styles other than solid and hatched are filled solid in the brush
        // colour, with a warning.
        const CreateBrush& b = m_s.brush;
        switch (b.style) {
        case BS_NULL:
            return;
        case BS_SOLID:
            m_p.fillPath(path, ToQColor(b.color));
            return;
        case BS_HATCHED: {
            // Hatches keep to device pixels: the lines are as far apart however the picture is
            // scaled, and "forward" and "backward" diagonals are seen as on a y-down screen.
            static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                          Qt::FDiagPattern, Qt::BDiagPattern,
                                                          Qt::CrossPattern, Qt::DiagCrossPattern};
            // The hatch value indexes the six patterns above; any value beyond them is filled
            // solid.
            if (b.hatch >= std::size(kHatches)) {
                Warn("hatch style " + std::to_string(b.hatch) + " filled solid");
                m_p.fillPath(path, ToQColor(b.color));
                return;
            }
            // In opaque mode the gaps between the hatch lines show the background colour, so that
            // colour is laid down first.
            if (m_s.bkMode == OPAQUE) {
                m_p.fillPath(path, ToQColor(m_s.bkColor));
            }
            m_p.fillPath(path, QBrush(ToQColor(b.color), kHatches[b.hatch]));
            return;
        }
        default:
            Warn("brush style " + std::to_string(b.style) + " filled solid");
            m_p.fillPath(path, ToQColor(b.color));
            return;
        }
    }

    void StrokePath(const QPainterPath& path) {
        const QPen pen = MakePen();
        if (pen.style() != Qt::NoPen) {
            m_p.strokePath(path, pen);
        }
    }

    // The path is taken by value, so setting the fill rule leaves the caller's path untouched.
    // Filling comes before stroking so that the outline stays on top.
    void FillAndStroke(QPainterPath path) {
        path.setFillRule(m_s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        FillPath(path);
        StrokePath(path);
    }

    void Do(const Record&, const SetMapMode& r) {
        // Values outside the known modes are ignored, and the current mapping is kept.
        if (r.mode < MM_TEXT || r.mode > MM_ANISOTROPIC) {
            Warn("unknown map mode " + std::to_string(r.mode));
            return;
        }
        m_s.mapMode = r.mode;
        UpdateMapping();
    }
    void Do(const Record&, const SetWindowExt& r) {
        if (SetExtent(m_s.windowExt, r.extent)) {
            UpdateMapping();
        }
    }
    void Do(const Record&, const SetViewportExt& r) {
        if (SetExtent(m_s.viewportExt, r.extent)) {
            UpdateMapping();
        }
    }
    // A zero extent would make UpdateMapping divide by zero, so it is refused and the old extent
    // is kept.
    bool SetExtent(Size& extent, Size to) {
        if (to.cx == 0 || to.cy == 0) {
            Warn("a zero extent is ignored");
            return false;
        }
        extent = to;
        return true;
    }
    void Do(const Record&, const SetWindowOrg& r) {
        m_s.windowOrg = r.origin;
        UpdateMapping();
    }
    void Do(const Record&, const SetViewportOrg& r) {
        m_s.viewportOrg = r.origin;
        UpdateMapping();
    }
    void Do(const Record&, const SetBkMode& r) {
        // Any mode other than OPAQUE counts as TRANSPARENT.
        m_s.bkMode = r.mode == OPAQUE ? OPAQUE : TRANSPARENT;
    }
    void Do(const Record&, const SetTextAlign& r) { m_s.textAlign = r.align; }
    void Do(const Record&, const SetTextColor& r) { m_s.textColor = r.color; }
    void Do(const Record&, const SetBkColor& r) { m_s.bkColor = r.color; }
    // The mode is stored as given; FillAndStroke treats anything but WINDING as alternate.
    void Do(const Record&, const SetPolyFillMode& r) { m_s.polyFillMode = r.mode; }

    // Stores a pointer to the creating record in the handle's slot, so the parsed file must
    // outlive the player. Handle 0 is refused, and a slot already in use is overwritten after a
    // warning.
    void Create(const Record& r, std::uint32_t handle) {
        if (handle == 0 || handle >= m_objects.size()) {
            Warn("object " + std::to_string(handle) + " lies outside the object table");
            return;
        }
        if (m_objects[handle] != nullptr) {
            Warn("object " + std::to_string(handle) + " made again without being deleted");
        }
        m_objects[handle] = &r;
    }
    void Do(const Record& r, const CreatePen& d) { Create(r, d.handle); }
    void Do(const Record& r, const CreateBrush& d) { Create(r, d.handle); }
    void Do(const Record& r, const CreateFont& d) { Create(r, d.handle); }

    // Stock objects are set directly rather than looked up in the table. DC_BRUSH and DC_PEN take
    // the white brush and the black pen, every stock font falls back to the default font, and the
    // palette is ignored.
    void SelectStock(std::uint32_t handle) {
        auto brush = [&](std::uint8_t grey) {
            m_s.brush = CreateBrush{0, BS_SOLID, {grey, grey, grey}, 0};
        };
        auto pen = [&](std::uint32_t style, std::uint8_t grey) {
            m_s.pen = CreatePen{0, style, 0, {grey, grey, grey}, BS_SOLID};
            m_s.extendedPen = false;
        };
        switch (handle) {
        case WHITE_BRUSH:
        case DC_BRUSH:
            brush(255);
            break;
        case LTGRAY_BRUSH:
            brush(192);
            break;
        case GRAY_BRUSH:
            brush(128);
            break;
        case DKGRAY_BRUSH:
            brush(64);
            break;
        case BLACK_BRUSH:
            brush(0);
            break;
        case NULL_BRUSH:
            m_s.brush = CreateBrush{0, BS_NULL, {}, 0};
            break;
        case WHITE_PEN:
            pen(PS_SOLID, 255);
            break;
        case BLACK_PEN:
        case DC_PEN:
            pen(PS_SOLID, 0);
            break;
        case NULL_PEN:
            pen(PS_NULL, 0);
            break;
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case ANSI_VAR_FONT:
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
        case SYSTEM_FIXED_FONT:
        case DEFAULT_GUI_FONT:
            m_s.font.reset();
            break;
        case DEFAULT_PALETTE:
            break;
        default:
            // The stock flag is stripped so that the warning shows the plain index.
            Warn("unknown stock object " + std::to_string(handle & ~STOCK_OBJECT));
            break;
        }
    }

    // The object's data is copied into the state, so deleting the object later leaves the
    // selection as it was. Whether the pen is extended is taken from the type of its creating
    // record.
    void Do(const Record&, const SelectObject& r) {
        if ((r.handle & STOCK_OBJECT) != 0) {
            SelectStock(r.handle);
            return;
        }
        const Record* object = r.handle < m_objects.size() ? m_objects[r.handle] : nullptr;
        if (object == nullptr) {
            Warn("object " + std::to_string(r.handle) + " does not exist");
            return;
        }
        if (const auto* pen = std::get_if<CreatePen>(&object->data)) {
            m_s.pen = *pen;
            m_s.extendedPen = object->type == EMR_EXTCREATEPEN;
        } else if (const auto* brush = std::get_if<CreateBrush>(&object->data)) {
            m_s.brush = *brush;
        } else if (const auto* font = std::get_if<CreateFont>(&object->data)) {
            m_s.font = *font;
        }
    }
    // Stock objects are never deleted, and a delete of one is ignored. Deleting any other object
    // only frees its slot; a copy already selected stays in the state.
    void Do(const Record&, const DeleteObject& r) {
        if ((r.handle & STOCK_OBJECT) != 0) {
            return;
        }
        if (r.handle >= m_objects.size() || m_objects[r.handle] == nullptr) {
            Warn("object " + std::to_string(r.handle) + " does not exist");
            return;
        }
        m_objects[r.handle] = nullptr;
    }

    // Saves a full copy of the state; beyond kMaxSavedStates the save is dropped with a warning.
    void Do(const Record&, const SaveDC&) {
        if (m_saved.size() >= kMaxSavedStates) {
            Warn("too many saved states");
            return;
        }
        m_saved.push_back(m_s);
    }
    void Do(const Record&, const RestoreDC& r) {
        // Negative: that many levels back; positive: the n-th state saved, counted from 1.
        const std::int64_t level = r.relative;
        const std::int64_t saved = std::int64_t(m_saved.size());
        // keep is both the index of the state to restore and the number of states left afterwards:
        // with 3 saved, -1 gives 2 (the latest), 1 gives 0 (the first), and -4 gives -1, which is
        // refused.
        const std::int64_t keep = level < 0 ? saved + level : level - 1;
        if (level == 0 || keep < 0 || keep >= saved) {
            Warn("no saved state " + std::to_string(level));
            return;
        }
        m_s = m_saved[std::size_t(keep)];
        m_saved.resize(std::size_t(keep));
        // The restored state can hold other extents and origins, so the mapping is rebuilt.
        UpdateMapping();
    }

    void Do(const Record&, const Rectangle& r) {
        QPainterPath path;
        path.addRect(Map(r.box));
        FillAndStroke(path);
    }
    void Do(const Record&, const Ellipse& r) {
        QPainterPath path;
        path.addEllipse(Map(r.box));
        FillAndStroke(path);
    }

    // Every figure of the record goes into one path, so a polygon record has a single fill rule
    // and overlapping figures can cut holes in each other.
    void Do(const Record&, const Poly& r) {
        const std::span<const Point> points = m_emf.PointsOf(r.points);
        const std::span<const std::uint32_t> counts = m_emf.CountsOf(r.counts);
        QPainterPath path;
        std::size_t at = 0;
        for (const std::uint32_t n : counts) {
            // Compared as n against the points left, which cannot overflow the way at + n could;
            // on a mismatch nothing of the record is drawn.
            if (n > points.size() - at) {
                Warn("the figures hold more points than the record");
                return;
            }
            const std::span<const Point> figure = points.subspan(at, n);
            at += n;
            AddFigure(path, r.shape, figure);
        }
        if (r.shape == Shape::Polygon) {
            FillAndStroke(path);
        } else {
            StrokePath(path);
        }
    }

    // The ...To shapes start at the current position, use all their points as continuations and
    // move the position to the last point. The other shapes start at their first point and leave
    // the position alone. Bezier points are taken three at a time (two control points and an end
    // point), and one or two points left over are dropped.
    void AddFigure(QPainterPath& path, Shape shape, std::span<const Point> figure) {
        const bool fromPosition = shape == Shape::PolylineTo || shape == Shape::BezierTo;
        if (fromPosition) {
            path.moveTo(Map(m_s.position));
        } else if (!figure.empty()) {
            path.moveTo(Map(figure[0]));
            figure = figure.subspan(1);
        } else {
            return;
        }
        if (shape == Shape::Bezier || shape == Shape::BezierTo) {
            for (std::size_t i = 0; i + 3 <= figure.size(); i += 3) {
                path.cubicTo(Map(figure[i]), Map(figure[i + 1]), Map(figure[i + 2]));
            }
        } else {
            for (const Point& p : figure) {
                path.lineTo(Map(p));
            }
        }
        if (shape == Shape::Polygon) {
            path.closeSubpath();
        }
        if (fromPosition && !figure.empty()) {
            // The position is kept in logical units, so a later mapping change applies to it.
            m_s.position = QPointF(figure.back().x, figure.back().y);
        }
    }

    void Do(const Record&, const MoveTo& r) { m_s.position = QPointF(r.point.x, r.point.y); }
    // Strokes from the current position to the point, which then becomes the new position.
    void Do(const Record&, const LineTo& r) {
        QPainterPath path(Map(m_s.position));
        path.lineTo(Map(r.point));
        StrokePath(path);
        m_s.position = QPointF(r.point.x, r.point.y);
    }

    // The text is drawn in a frame translated to the mapped reference point and rotated by the
    // font's angle, so the alignment offsets and the opaque background box are measured along and
    // across the baseline. With TA_UPDATECP the current position serves as the reference instead
    // of the record's point, and it is moved on afterwards.
    void Do(const Record&, const Text& r) {
        const std::u16string_view text16 = m_emf.TextOf(r.text);
        const QString text = QString::fromUtf16(text16.data(), qsizetype(text16.size()));
        const bool updatePosition = (m_s.textAlign & TA_UPDATECP) != 0;
        const QPointF reference =
            updatePosition ? Map(m_s.position) : Map(r.reference.x, r.reference.y);
        double angle = 0.0;
        const QFont font = MakeFont(&angle, r.graphicsMode);
        const QFontMetricsF metrics(font, m_p.device());
        const double width = metrics.horizontalAdvance(text);
        const double ascent = metrics.ascent();
        const double descent = metrics.descent();

        // Alignment along the baseline and across it, in the text's own turned frame.
        const std::uint32_t align = m_s.textAlign;
        double x = 0.0;
        // TA_CENTER is tested first and as a whole, because it shares a bit with TA_RIGHT.
        if ((align & TA_CENTER) == TA_CENTER) {
            x = -width / 2;
        } else if ((align & TA_RIGHT) != 0) {
            x = -width;
        }
        double y = ascent; // TA_TOP: the reference point on the top of the cell
        // drawText takes the baseline, so y is the shift from the reference point to the baseline:
        // the ascent for TA_TOP, none for TA_BASELINE, and minus the descent for TA_BOTTOM.
        // TA_BASELINE is tested first because it contains the TA_BOTTOM bit.
        if ((align & TA_BASELINE) == TA_BASELINE) {
            y = 0.0;
        } else if ((align & TA_BOTTOM) != 0) {
            y = -descent;
        }

        // save and restore undo the translation, rotation, clip, font and pen, so each record
        // starts from the painter as PlayEmf set it up.
        m_p.save();
        // The clip rectangle and the ETO_OPAQUE box are mapped before the rotation, so they stay
        // axis-aligned in the target.
        const bool hasRect = (r.options & ETO_NO_RECT) == 0;
        if (hasRect && (r.options & ETO_OPAQUE) != 0) {
            m_p.fillRect(Map(r.rect), ToQColor(m_s.bkColor));
        }
        if (hasRect && (r.options & ETO_CLIPPED) != 0) {
            m_p.setClipRect(Map(r.rect), Qt::IntersectClip);
        }
        m_p.translate(reference);
        m_p.rotate(-angle); // counter-clockwise as seen
        if (m_s.bkMode == OPAQUE) {
            m_p.fillRect(QRectF(x, y - ascent, width, ascent + descent), ToQColor(m_s.bkColor));
        }
        m_p.setFont(font);
        m_p.setPen(ToQColor(m_s.textColor));
        m_p.drawText(QPointF(x, y), text);
        m_p.restore();

        if (updatePosition) {
            // The current position moves on to the end of the text along its baseline.
            const double advance = (align & TA_CENTER) == TA_CENTER ? 0.0
                                   : (align & TA_RIGHT) != 0        ? -width
                                                                    : width;
            const double a = angle * std::numbers::pi / 180.0;
            // Moved along the drawn baseline in target units, then mapped back into logical units
            // through the inverse mapping. If the mapping has no inverse, the position stays where
            // it was.
            const QPointF end = reference + QPointF(std::cos(a), -std::sin(a)) * advance;
            bool invertible = false;
            const QTransform back = m_map.inverted(&invertible);
            if (invertible) {
                m_s.position = back.map(end);
            }
        }
    }

    // The parse result is held by reference, and the object table points into its records.
    const ParseResult& m_emf;
    QPainter& m_p;
    EmfDrawReport& m_report;
    std::vector<const Record*> m_objects; // the object table, by handle
    DcState m_s;
    std::vector<DcState> m_saved;
    std::size_t m_index = 0;
    double m_pixelsPerMmX = 1.0;
    double m_pixelsPerMmY = 1.0;
    double m_targetPerDevicePixel = 1.0;
    QRectF m_target;
    QTransform m_deviceToTarget;
    QTransform m_map; // logical units to target
    double m_unitScale = 1.0;
};

} // namespace

// Copies the count of unsupported records into the report and plays the picture with antialiasing,
// clipped to the target. The painter's state is saved and restored around the playback, so the
// caller's settings are kept. A failed parse, or a picture or target without size, yields a
// warning and draws nothing.
EmfDrawReport PlayEmf(const emf::ParseResult& emf, QPainter& painter, const QRectF& target) {
    EmfDrawReport report;
    if (!emf.ok) {
        report.warnings.push_back("not drawn: " + emf.error);
        return report;
    }
    report.unsupported = static_cast<int>(emf.unsupportedRecords);
    Player player(emf, painter, report);
    if (!player.SetTarget(target)) {
        report.warnings.push_back("not drawn: the picture or the target has no size");
        return report;
    }
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    player.Play();
    painter.restore();
    return report;
}

// Renders into a new premultiplied ARGB image filled with the background colour, with the picture
// fitted to the image's full size. The painter is ended before the image is returned, so all
// drawing has finished. An empty size gives a null image and a report holding only one warning.
QImage RenderEmf(const emf::ParseResult& emf, QSize size, EmfDrawReport* report,
                 const QColor& background) {
    if (size.isEmpty()) {
        if (report != nullptr) {
            *report = EmfDrawReport{};
            report->warnings.push_back("not drawn: the image has no size");
        }
        return QImage();
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    EmfDrawReport drawn = PlayEmf(emf, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    if (report != nullptr) {
        *report = std::move(drawn);
    }
    return image;
}

// Reads at most one byte more than kMaxEmfBytes, so an oversize file is never read in whole, yet
// what reaches the parser is still longer than the limit. A file that cannot be opened gives a
// result that carries only the error.
emf::ParseResult LoadEmf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        emf::ParseResult result;
        result.error = "cannot open " + path.toStdString();
        return result;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(emf::kMaxEmfBytes) + 1);
    return emf::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size())));
}

} // namespace qvjx
