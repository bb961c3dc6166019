// Writes the demo sketches: for every solution form, plan views (looking down on the wall) of
// one system, each with the element whose length is being entered highlighted and labelled.
//
//   make_demo_sketches <folder>
//
// The files are real enhanced metafiles written with libuemf, drawn the way a sketch from a
// drawing program is: an isotropic mapping with the y axis up, pens, solid and hatched
// brushes, a font, rotated text, polygons and polylines.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <uemf.h>
#include <vector>

namespace {

// The page: 1540 x 2260 logical units, y up, shown in a box of 154 x 226 pixels, so ten units
// are a pixel there. The reference device has ten pixels a millimetre.
constexpr int kPageW = 1540;
constexpr int kPageH = 2260;
constexpr double kUnitsPerPixel = 10.0;

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kInk{35, 38, 45};
constexpr Rgb kSteel{196, 203, 214};
constexpr Rgb kGhostFill{236, 237, 240};
constexpr Rgb kGhostLine{150, 153, 160};
constexpr Rgb kConnector{80, 84, 92};
constexpr Rgb kMark{206, 22, 32};
constexpr Rgb kMarkFill{255, 214, 214};
constexpr Rgb kCaption{20, 60, 120};

struct Pt {
    double x, y; // page units
};

U_COLORREF Color(Rgb c) { return U_RGB(c.r, c.g, c.b); }

// One EMF file being written; every libuemf failure ends the program with a message.
class Sketch {
public:
    explicit Sketch(const std::string& path) : m_path(path) {
        if (emf_start(path.c_str(), 64 * 1024, 16 * 1024, &m_et) != 0 ||
            emf_htable_create(32, 32, &m_eht) != 0) {
            throw std::runtime_error("cannot start " + path);
        }
        const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(kPageW - 1, kPageH - 1));
        const U_RECTL frame =
            rectl_set(pointl_set(0, 0), pointl_set(kPageW * 10 - 1, kPageH * 10 - 1));
        size_t length = 0;
        // The description: the program, NUL, the picture, NUL NUL.
        const char description[] = "qvjx demo sketches\0plan view\0";
        uint16_t* text = U_Utf8ToUtf16le(description, sizeof description, &length);
        Append(U_EMRHEADER_set(bounds, frame, nullptr, U_CBSTR(sizeof description), text,
                               sizel_set(kPageW, kPageH), sizel_set(kPageW / 10, kPageH / 10), 0));
        std::free(text);
        // y up: the window's origin is the page's top left corner.
        Append(U_EMRSETMAPMODE_set(U_MM_ISOTROPIC));
        Append(U_EMRSETWINDOWEXTEX_set(sizel_set(kPageW, kPageH)));
        Append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(kPageW, -kPageH)));
        Append(U_EMRSETWINDOWORGEX_set(pointl_set(0, kPageH)));
        Append(U_EMRSETVIEWPORTORGEX_set(pointl_set(0, 0)));
        Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        Append(U_EMRSETPOLYFILLMODE_set(U_WINDING));
        Append(U_EMRSETMITERLIMIT_set(4));
    }
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;

    ~Sketch() {
        if (m_et != nullptr) {
            emf_free(&m_et);
        }
        if (m_eht != nullptr) {
            emf_htable_free(&m_eht);
        }
    }

    void Finish() {
        if (!m_error.empty()) {
            throw std::runtime_error(m_error);
        }
        Append(U_EMREOF_set(0, nullptr, m_et));
        if (emf_finish(m_et, m_eht) != 0) {
            throw std::runtime_error("cannot write " + m_path);
        }
    }

    // Pens and brushes live only while one drawing step uses them: a Style selects them and
    // deletes them again at the end of the caller's scope.
    class Style {
    public:
        Style(Sketch& sketch, uint32_t pen, uint32_t brush)
            : m_sketch(sketch), m_pen(pen), m_brush(brush) {
            m_sketch.Select(pen);
            m_sketch.Select(brush != 0 ? brush : U_NULL_BRUSH);
        }
        Style(const Style&) = delete;
        Style& operator=(const Style&) = delete;
        ~Style() { m_sketch.Release(m_pen, m_brush); }

    private:
        Sketch& m_sketch;
        uint32_t m_pen;
        uint32_t m_brush;
    };

    // A solid pen of `width` page units (0: a hair line).
    uint32_t Pen(Rgb c, int width) {
        uint32_t ih = 0;
        Append(createpen_set(&ih, m_eht, logpen_set(U_PS_SOLID, point32_set(width, 0), Color(c))));
        return ih;
    }
    // A geometric dash-dot pen with flat ends, for axes and dimension details.
    uint32_t DashDotPen(Rgb c, int width) {
        uint32_t ih = 0;
        PU_EXTLOGPEN elp = extlogpen_set(U_PS_GEOMETRIC | U_PS_DASHDOT | U_PS_ENDCAP_FLAT, width,
                                         U_BS_SOLID, Color(c), 0, 0, nullptr);
        Append(extcreatepen_set(&ih, m_eht, nullptr, 0, nullptr, elp));
        std::free(elp);
        return ih;
    }
    uint32_t Brush(Rgb c) {
        uint32_t ih = 0;
        Append(createbrushindirect_set(&ih, m_eht, logbrush_set(U_BS_SOLID, Color(c), 0)));
        return ih;
    }
    uint32_t Hatch(Rgb c, int style) {
        uint32_t ih = 0;
        Append(createbrushindirect_set(&ih, m_eht, logbrush_set(U_BS_HATCHED, Color(c), style)));
        return ih;
    }

    void Select(uint32_t ih) {
        if ((ih & 0x80000000u) != 0) {
            Append(U_EMRSELECTOBJECT_set(ih));
        } else {
            Append(selectobject_set(ih, m_eht));
        }
    }
    void Delete(uint32_t ih) { Append(deleteobject_set(&ih, m_eht)); }

    // Outline `pen` and fill `brush` (0: none) for the steps in the caller's scope.
    Style Use(uint32_t pen, uint32_t brush) { return Style(*this, pen, brush); }

    void Polygon(const std::vector<Pt>& pts) {
        const std::vector<U_POINT16> p = Points(pts);
        Append(U_EMRPOLYGON16_set(Bounds(pts), uint32_t(p.size()), p.data()));
    }
    void Polyline(const std::vector<Pt>& pts) {
        const std::vector<U_POINT16> p = Points(pts);
        Append(U_EMRPOLYLINE16_set(Bounds(pts), uint32_t(p.size()), p.data()));
    }
    // Several closed figures in one record, filled by the winding rule.
    void PolyPolygon(const std::vector<std::vector<Pt>>& figures) {
        std::vector<Pt> all;
        std::vector<uint32_t> counts;
        for (const auto& f : figures) {
            all.insert(all.end(), f.begin(), f.end());
            counts.push_back(uint32_t(f.size()));
        }
        const std::vector<U_POINT16> p = Points(all);
        Append(U_EMRPOLYPOLYGON16_set(Bounds(all), uint32_t(counts.size()), counts.data(),
                                      uint32_t(p.size()), p.data()));
    }
    void Bezier(const std::vector<Pt>& pts) {
        const std::vector<U_POINT16> p = Points(pts);
        Append(U_EMRPOLYBEZIER16_set(Bounds(pts), uint32_t(p.size()), p.data()));
    }
    void Line(Pt a, Pt b) {
        Append(U_EMRMOVETOEX_set(L(a)));
        Append(U_EMRLINETO_set(L(b)));
    }
    void Ellipse(Pt centre, double rx, double ry) {
        Append(U_EMRELLIPSE_set(
            rectl_set(L({centre.x - rx, centre.y + ry}), L({centre.x + rx, centre.y - ry}))));
    }
    void Rectangle(Pt topLeft, Pt bottomRight) {
        Append(U_EMRRECTANGLE_set(rectl_set(L(topLeft), L(bottomRight))));
    }

    // Text of `pixels` height in the box, turned by `degrees` counter-clockwise.
    void Text(Pt at, const std::string& utf8, double pixels, int weight, Rgb colour, uint32_t align,
              int degrees = 0, bool italic = false) {
        uint16_t face[U_LF_FACESIZE] = {};
        const char family[] = "Arial";
        std::copy(std::begin(family), std::end(family), face);
        const int height = -int(std::lround(pixels * kUnitsPerPixel));
        const U_LOGFONT lf =
            logfont_set(height, 0, degrees * 10, degrees * 10, weight, italic ? 1 : 0, 0, 0,
                        U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                        U_ANTIALIASED_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, face);
        uint32_t font = 0;
        Append(
            extcreatefontindirectw_set(&font, m_eht, reinterpret_cast<const char*>(&lf), nullptr));
        Select(font);
        Append(U_EMRSETTEXTCOLOR_set(Color(colour)));
        Append(U_EMRSETTEXTALIGN_set(align));

        size_t chars = 0;
        uint16_t* text = U_Utf8ToUtf16le(utf8.c_str(), 0, &chars);
        // Advances as the metric-compatible sans serif gives them, near enough for the bounds.
        std::vector<uint32_t> dx(chars, uint32_t(std::lround(-height * 0.55)));
        const U_RECTL none = rectl_set(pointl_set(0, 0), pointl_set(-1, -1));
        char* emrtext = emrtext_set(L(at), U_NUM_STR(chars), 2, text, U_ETO_NONE, none, dx.data());
        const double w = -height * 0.55 * double(chars);
        const std::vector<Pt> box = {{at.x - w, at.y - w}, {at.x + w, at.y + w}};
        Append(U_EMREXTTEXTOUTW_set(Bounds(box), U_GM_COMPATIBLE, 1.0f, 1.0f,
                                    reinterpret_cast<PU_EMRTEXT>(emrtext)));
        std::free(emrtext);
        std::free(text);
        Select(0x8000000Du); // SYSTEM_FONT, so the font can go
        Delete(font);
    }

private:
    // A failure here is kept for Finish: it runs from destructors, which must not throw.
    void Release(uint32_t pen, uint32_t brush) noexcept {
        try {
            Select(U_BLACK_PEN);
            Select(U_NULL_BRUSH);
            Delete(pen);
            if (brush != 0) {
                Delete(brush);
            }
        } catch (const std::exception& e) {
            m_error = e.what();
        }
    }

    static U_POINTL L(Pt p) {
        return pointl_set(int32_t(std::lround(p.x)), int32_t(std::lround(p.y)));
    }

    static std::vector<U_POINT16> Points(const std::vector<Pt>& pts) {
        std::vector<U_POINT16> out;
        out.reserve(pts.size());
        for (const Pt& p : pts) {
            out.push_back(point16_set(int16_t(std::lround(p.x)), int16_t(std::lround(p.y))));
        }
        return out;
    }

    // Bounds in device pixels of the reference device: x as it is, y from the top.
    static U_RECTL Bounds(const std::vector<Pt>& pts) {
        double l = kPageW, t = kPageH, r = 0, b = 0;
        for (const Pt& p : pts) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, kPageH - p.y);
            b = std::max(b, kPageH - p.y);
        }
        return rectl_set(pointl_set(int32_t(std::floor(l)), int32_t(std::floor(t))),
                         pointl_set(int32_t(std::ceil(r)), int32_t(std::ceil(b))));
    }

    void Append(char* record) {
        if (record == nullptr ||
            emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), m_et, U_REC_FREE) != 0) {
            throw std::runtime_error("cannot add a record to " + m_path);
        }
    }

    std::string m_path;
    std::string m_error;
    EMFTRACK* m_et = nullptr;
    EMFHANDLES* m_eht = nullptr;
};

// ---- The wall --------------------------------------------------------------------------------

// Plan dimensions in millimetres, drawn a little heavier than life so they read at 154 pixels.
constexpr double kPileH = 1000;  // king pile height: across the wall
constexpr double kFlangeB = 460; // flange width: along the wall
constexpr double kFlangeT = 60;
constexpr double kWebT = 40;
constexpr double kConnectorL = 110; // WT / YP claw beyond a flange tip
constexpr double kConnectorW = 110;
constexpr double kPairGap = 130; // between two king piles joined by YP connectors
constexpr double kJxSpan = 1000; // double sheet pile, interlock to interlock
constexpr double kJxDepth = 440; // its trough, towards the rear
constexpr double kStub = 170;    // the neighbouring sheet piles shown beyond the system

enum class Element { System, QV, WT, YP };

struct Solution {
    const char* code;
    bool pair;   // two king piles joined by YP connectors
    bool jx;     // double sheet piles between the king piles
    bool rearYp; // YP connectors on the outside of the rear flange
};

constexpr Solution kSolutions[] = {
    {"12", false, true, false}, {"14", false, true, true},   {"24", true, true, false},
    {"26", true, true, true},   {"C1", false, false, false}, {"C23", true, false, false},
};

// Positions along the wall (v, downwards on the page) and across it (u, front at the left).
struct Layout {
    std::vector<double> system;    // king pile axes of the system
    std::vector<double> neighbour; // of the next system
    double jxStart = 0, jxEnd = 0; // interlocks of the system's double sheet pile
    double width = 0;              // system width b
};

Layout Arrange(const Solution& s) {
    Layout l;
    const double pairStep = kFlangeB + kPairGap;
    l.system.push_back(0);
    if (s.pair) {
        l.system.push_back(pairStep);
    }
    const double last = l.system.back();
    if (s.jx) {
        l.jxStart = last + kFlangeB / 2 + kConnectorL;
        l.jxEnd = l.jxStart + kJxSpan;
        l.width = l.jxEnd + kConnectorL + kFlangeB / 2;
    } else {
        l.width = last + pairStep;
    }
    l.neighbour.push_back(l.width);
    return l;
}

class Plan {
public:
    Plan(Sketch& sk, const Solution& s, Element e) : m_sk(sk), m_s(s), m_e(e), m_l(Arrange(s)) {
        // Fit the wall between the caption and the footer, from the sheet piles of the system
        // before (cut short) to the next king pile, leaving room beside it for the labels: the
        // connector label on the front side is the widest.
        const double vTop = -kFlangeB / 2 - kConnectorL - (s.jx ? kStub : 60);
        const double vBottom = m_l.neighbour.back() + kFlangeB / 2 + kConnectorL + 60;
        const double drawTop = 1890;
        const double drawBottom = 370;
        const double left = e == Element::WT ? 700 : 260;
        const double right = e == Element::WT ? 240 : 480;
        m_f = std::min((drawTop - drawBottom) / (vBottom - vTop), (kPageW - left - right) / kPileH);
        m_x0 = left + (kPageW - left - right) / 2;
        m_y0 = (drawTop + drawBottom) / 2 + (vTop + vBottom) / 2 * m_f;
    }

    void Draw() {
        Caption();
        Neighbours();
        if (m_s.jx) {
            SheetPiles();
        }
        Connectors();
        KingPiles();
        if (m_e == Element::System) {
            Dimension();
        }
        Footer();
    }

private:
    Pt P(double u, double v) const { return {m_x0 + u * m_f, m_y0 - v * m_f}; }

    std::vector<Pt> HSection(double vc) const {
        const double h = kPileH / 2, b = kFlangeB / 2, t = kFlangeT, w = kWebT / 2;
        return {P(-h, vc - b),    P(-h + t, vc - b), P(-h + t, vc - w), P(h - t, vc - w),
                P(h - t, vc - b), P(h, vc - b),      P(h, vc + b),      P(h - t, vc + b),
                P(h - t, vc + w), P(-h + t, vc + w), P(-h + t, vc + b), P(-h, vc + b)};
    }

    // A claw on a flange tip: `side` -1 front, +1 rear; `dir` -1 up, +1 down the page.
    std::vector<Pt> Claw(double vc, int side, int dir) const {
        const double u = side * (kPileH / 2 - kFlangeT / 2);
        const double v0 = vc + dir * kFlangeB / 2;
        const double v1 = v0 + dir * kConnectorL;
        const double hw = kConnectorW / 2;
        return {P(u - hw, v0),        P(u + hw, v0),        P(u + hw, v1 - dir * 25),
                P(u + hw * 0.45, v1), P(u - hw * 0.45, v1), P(u - hw, v1 - dir * 25)};
    }

    // A YP connector bridging the gap between two flange tips.
    std::vector<Pt> Bridge(double vUpper, double vLower, int side) const {
        const double u = side * (kPileH / 2 - kFlangeT / 2);
        const double v0 = vUpper + kFlangeB / 2;
        const double v1 = vLower - kFlangeB / 2;
        const double hw = kConnectorW / 2;
        const double waist = kConnectorW * 0.22;
        const double mid = (v0 + v1) / 2;
        return {P(u - hw, v0), P(u + hw, v0), P(u + waist, mid - 20), P(u + waist, mid + 20),
                P(u + hw, v1), P(u - hw, v1), P(u - waist, mid + 20), P(u - waist, mid - 20)};
    }

    // The trough of a double sheet pile from interlock to interlock.
    std::vector<Pt> Trough(double v0, double v1) const {
        const double u0 = -kPileH / 2 + kFlangeT / 2;
        const double u1 = u0 + kJxDepth;
        const double dir = v1 > v0 ? 1 : -1;
        const double span = std::abs(v1 - v0);
        return {P(u0, v0),
                P(u0, v0 + dir * span * 0.10),
                P(u1, v0 + dir * span * 0.33),
                P(u1, v1 - dir * span * 0.33),
                P(u0, v1 - dir * span * 0.10),
                P(u0, v1)};
    }

    int Px(double pixels) const { return int(std::lround(pixels * kUnitsPerPixel)); }

    void Caption() {
        m_sk.Text({kPageW / 2.0, 2120}, std::string("Solution ") + m_s.code, 12.5, U_FW_BOLD,
                  kCaption, U_TA_CENTER | U_TA_BASELINE);
        Sketch::Style st = m_sk.Use(m_sk.Pen(kCaption, Px(0.8)), 0);
        m_sk.Line({150, 2040}, {kPageW - 150.0, 2040});
        // Which side is which: the front flange faces the excavation.
        m_sk.Text({P(-kPileH / 2, 0).x - Px(2), 1955}, "front", 8, U_FW_NORMAL, kGhostLine,
                  U_TA_RIGHT | U_TA_BASELINE, 0, true);
        m_sk.Text({P(kPileH / 2, 0).x + Px(2), 1955}, "rear", 8, U_FW_NORMAL, kGhostLine,
                  U_TA_LEFT | U_TA_BASELINE, 0, true);
    }

    void Footer() {
        const char* what = "";
        switch (m_e) {
        case Element::QV:
            what = "Length: QVN king pile";
            break;
        case Element::WT:
            what = "Length: WTD / WTU connector";
            break;
        case Element::YP:
            what = "Length: YP connector";
            break;
        case Element::System:
            what = m_s.jx ? "JX length, system width b" : "System width b";
            break;
        }
        Sketch::Style st = m_sk.Use(m_sk.Pen(kCaption, Px(0.8)), m_sk.Brush({235, 241, 250}));
        m_sk.Rectangle({60, 290}, {kPageW - 60.0, 90});
        m_sk.Text({kPageW / 2.0, 190}, what, 9.5, U_FW_NORMAL, kCaption,
                  U_TA_CENTER | U_TA_BASELINE);
    }

    void Neighbours() {
        Sketch::Style st = m_sk.Use(m_sk.Pen(kGhostLine, Px(1)), m_sk.Brush(kGhostFill));
        for (double v : m_l.neighbour) {
            m_sk.Polygon(HSection(v));
            if (!m_s.jx) {
                continue;
            }
            // Its connectors as the system's own: WT above for the sheet pile, YP outside the
            // rear flange, and below either WT again or the YP joining it to its partner.
            m_sk.Polygon(Claw(v, -1, -1));
            if (m_s.rearYp) {
                m_sk.Polygon(Claw(v, +1, -1));
            }
            if (m_s.pair) {
                for (int side : {-1, +1}) {
                    m_sk.Polygon(Bridge(v, v + kFlangeB + kPairGap, side));
                }
            } else {
                m_sk.Polygon(Claw(v, -1, +1));
                if (m_s.rearYp) {
                    m_sk.Polygon(Claw(v, +1, +1));
                }
            }
        }
        if (!m_s.jx) {
            // The wall goes on: the connectors to the systems before and after.
            for (int side : {-1, +1}) {
                m_sk.Polygon(Claw(m_l.system.front(), side, -1));
                m_sk.Polygon(Claw(m_l.neighbour.back(), side, +1));
            }
        }
    }

    void SheetPiles() {
        // The sheet piles of the system before, cut short with a break line.
        {
            Sketch::Style st = m_sk.Use(m_sk.Pen(kGhostLine, Px(2)), 0);
            const double vAbove = m_l.system.front() - kFlangeB / 2 - kConnectorL;
            std::vector<Pt> above = Trough(vAbove, vAbove - kJxSpan);
            above.resize(3);
            Clip(above, vAbove - kStub);
            m_sk.Polyline(above);
            Sketch::Style thin = m_sk.Use(m_sk.Pen(kGhostLine, Px(0.8)), 0);
            BreakMark(above.back());
        }
        const bool mark = m_e == Element::System;
        Sketch::Style st = m_sk.Use(m_sk.Pen(mark ? kMark : kInk, Px(mark ? 3.2 : 2.2)), 0);
        const std::vector<Pt> trough = Trough(m_l.jxStart, m_l.jxEnd);
        m_sk.Polyline(trough);
        // The interlock between the two sheet piles of the pair.
        Sketch::Style lock =
            m_sk.Use(m_sk.Pen(mark ? kMark : kInk, Px(1)), m_sk.Brush(mark ? kMarkFill : kSteel));
        const Pt middle{(trough[2].x + trough[3].x) / 2, (trough[2].y + trough[3].y) / 2};
        m_sk.Ellipse(middle, Px(2.6), Px(2.6));
        if (mark) {
            // Labelled on the front side, where the trough opens.
            const Pt web{(trough[1].x + trough[2].x) / 2, (trough[1].y + trough[2].y) / 2};
            Label(web, {P(-kPileH / 2, 0).x - Px(14), web.y - Px(10)}, "JX");
        }
    }

    // Shortens a trough polyline at `vCut`, keeping its direction.
    void Clip(std::vector<Pt>& line, double vCut) const {
        const double y = P(0, vCut).y;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const bool past = (line[i].y - y) * (line[0].y - y) < 0;
            if (past) {
                const double t = (y - line[i - 1].y) / (line[i].y - line[i - 1].y);
                line[i] = {line[i - 1].x + t * (line[i].x - line[i - 1].x), y};
                line.resize(i + 1);
                return;
            }
        }
    }

    // A short S-shaped break line across a cut sheet pile.
    void BreakMark(Pt at) {
        const double r = Px(5);
        m_sk.Bezier({{at.x - r, at.y - r * 0.4},
                     {at.x - r * 0.2, at.y + r * 0.9},
                     {at.x + r * 0.2, at.y - r * 0.9},
                     {at.x + r, at.y + r * 0.4}});
    }

    void Connectors() {
        std::vector<std::vector<Pt>> wt, yp;
        const std::vector<double>& sys = m_l.system;
        if (m_s.jx) {
            wt.push_back(Claw(sys.front(), -1, -1));
            wt.push_back(Claw(sys.back(), -1, +1));
        }
        if (m_s.pair) {
            for (int side : {-1, +1}) {
                yp.push_back(Bridge(sys[0], sys[1], side));
            }
        }
        if (!m_s.jx) {
            // Joined straight to the next system.
            for (int side : {-1, +1}) {
                yp.push_back(Bridge(sys.back(), m_l.neighbour.front(), side));
            }
        }
        if (m_s.rearYp) {
            yp.push_back(Claw(sys.front(), +1, -1));
            yp.push_back(Claw(sys.back(), +1, +1));
        }
        Group(wt, m_e == Element::WT, "WTD / WTU");
        Group(yp, m_e == Element::YP, "YP");
    }

    // Draws connectors; marked ones are ringed and labelled.
    void Group(const std::vector<std::vector<Pt>>& shapes, bool mark, const char* label) {
        if (shapes.empty()) {
            return;
        }
        {
            Sketch::Style st = m_sk.Use(m_sk.Pen(mark ? kMark : kInk, Px(mark ? 1.4 : 0.8)),
                                        m_sk.Brush(mark ? kMark : kConnector));
            m_sk.PolyPolygon(shapes);
        }
        if (!mark) {
            return;
        }
        const double ring = Px(8);
        Sketch::Style st = m_sk.Use(m_sk.Pen(kMark, Px(1.6)), 0);
        std::vector<Pt> centres;
        for (const auto& s : shapes) {
            Pt c{0, 0};
            for (const Pt& p : s) {
                c.x += p.x / double(s.size());
                c.y += p.y / double(s.size());
            }
            centres.push_back(c);
            m_sk.Ellipse(c, ring, ring);
        }
        // One label on each side of the wall that has marked connectors, with a leader to
        // every ring on that side.
        for (int side : {-1, +1}) {
            std::vector<Pt> here;
            for (const Pt& c : centres) {
                if ((c.x - m_x0) * side > 0) {
                    here.push_back(c);
                }
            }
            if (here.empty()) {
                continue;
            }
            double y = 0;
            for (const Pt& c : here) {
                y += c.y / double(here.size());
            }
            const Pt at{m_x0 + side * (kPileH / 2 * m_f + Px(14)), y};
            Sketch::Style leader = m_sk.Use(m_sk.Pen(kMark, Px(0.8)), 0);
            for (const Pt& c : here) {
                const double dx = at.x - c.x, dy = at.y - c.y;
                const double d = std::hypot(dx, dy);
                m_sk.Line(at, {c.x + dx / d * ring, c.y + dy / d * ring});
            }
            LabelText(at, label, side);
        }
    }

    void KingPiles() {
        const bool mark = m_e == Element::QV;
        {
            Sketch::Style st = m_sk.Use(m_sk.Pen(mark ? kMark : kInk, Px(mark ? 2.0 : 1.2)),
                                        m_sk.Brush(mark ? kMarkFill : kSteel));
            for (double v : m_l.system) {
                m_sk.Polygon(HSection(v));
            }
        }
        if (mark) {
            // Hatched over the fill, in the colour of the mark.
            Sketch::Style st =
                m_sk.Use(m_sk.Pen(kMark, Px(2.0)), m_sk.Hatch(kMark, U_HS_BDIAGONAL));
            for (double v : m_l.system) {
                m_sk.Polygon(HSection(v));
            }
        }
        // The king pile axis, dash-dotted across the wall.
        {
            Sketch::Style st = m_sk.Use(m_sk.DashDotPen(kGhostLine, Px(0.8)), 0);
            for (double v : m_l.system) {
                m_sk.Line(P(-kPileH / 2 - 90, v), P(kPileH / 2 + 90, v));
            }
            for (double v : m_l.neighbour) {
                m_sk.Line(P(-kPileH / 2 - 90, v), P(kPileH / 2 + 90, v));
            }
        }
        if (mark) {
            const Pt web = P(kPileH / 4, m_l.system.front());
            Label(web, {P(kPileH / 2, 0).x + Px(18), web.y + Px(14)}, "QVN");
        }
    }

    // A label with a leader line from `to` (the element) to the text at `at`.
    void Label(Pt to, Pt at, const char* text) {
        Sketch::Style st = m_sk.Use(m_sk.Pen(kMark, Px(0.8)), m_sk.Brush(kMark));
        m_sk.Line(to, at);
        m_sk.Ellipse(to, Px(1.3), Px(1.3));
        LabelText(at, text, at.x > to.x ? +1 : -1);
    }

    void LabelText(Pt at, const char* text, int side) {
        m_sk.Text({at.x + side * Px(1.5), at.y}, text, 10, U_FW_BOLD, kMark,
                  (side > 0 ? U_TA_LEFT : U_TA_RIGHT) | U_TA_BASELINE);
    }

    // The system width between king pile axes, on the rear side, its value turned along it;
    // marked where it is the only thing measured.
    void Dimension() {
        const Rgb ink = m_s.jx ? kCaption : kMark;
        const double v0 = m_l.system.front();
        const double v1 = m_l.neighbour.front();
        const double x = P(kPileH / 2, 0).x + Px(22);
        const Pt a{x, P(0, v0).y};
        const Pt b{x, P(0, v1).y};
        Sketch::Style st = m_sk.Use(m_sk.Pen(ink, Px(m_s.jx ? 0.8 : 1.2)), m_sk.Brush(ink));
        // Extension lines from the axes.
        m_sk.Line({P(kPileH / 2 + 100, v0).x, a.y}, {x + Px(4), a.y});
        m_sk.Line({P(kPileH / 2 + 100, v1).x, b.y}, {x + Px(4), b.y});
        m_sk.Line(a, b);
        const double head = Px(5), half = Px(1.8);
        m_sk.Polygon({a, {a.x - half, a.y - head}, {a.x + half, a.y - head}});
        m_sk.Polygon({b, {b.x - half, b.y + head}, {b.x + half, b.y + head}});
        m_sk.Text({x - Px(2.5), (a.y + b.y) / 2}, "b", 11, U_FW_BOLD, ink,
                  U_TA_CENTER | U_TA_BASELINE, 90, true);
    }

    Sketch& m_sk;
    const Solution& m_s;
    Element m_e;
    Layout m_l;
    double m_f = 1; // page units per millimetre
    double m_x0 = 0, m_y0 = 0;
};

void Write(const std::filesystem::path& file, const Solution& s, Element e) {
    Sketch sketch(file.string());
    Plan(sketch, s, e).Draw();
    sketch.Finish();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_sketches <folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const Solution& s : kSolutions) {
            const std::string stem = std::string("QV_") + s.code;
            Write(folder / (stem + "_QV.emf"), s, Element::QV);
            Write(folder / (stem + ".emf"), s, Element::System);
            if (s.jx) {
                Write(folder / (stem + "_WT.emf"), s, Element::WT);
            }
            if (s.rearYp) {
                Write(folder / (stem + "_YP.emf"), s, Element::YP);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_demo_sketches: %s\n", e.what());
        return 1;
    }
    return 0;
}
