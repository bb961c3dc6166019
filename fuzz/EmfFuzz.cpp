// Feeds arbitrary bytes to the metafile parser; every slice a record hands to the player must
// lie inside its pool. Built with QVJX_FUZZ_PLAYER the accepted files are also drawn on an
// offscreen image, the way the sketch pane draws them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <variant>

#include "Require.h"
#include "emf/Emf.h"

#ifdef QVJX_FUZZ_PLAYER
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/widgets/EmfPlayer.h"
#endif

namespace {

using namespace qvjx;

bool Inside(emf::Range r, std::size_t poolSize) {
    return r.first <= poolSize && r.count <= poolSize - r.first;
}

void CheckRecords(const emf::ParseResult& emf) {
    for (const emf::Record& record : emf.records) {
        std::visit(
            [&](const auto& d) {
                using T = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<T, emf::Poly>) {
                    Require(Inside(d.points, emf.points.size()));
                    Require(Inside(d.counts, emf.polyCounts.size()));
                    std::uint64_t sum = 0;
                    for (std::uint32_t n : emf.CountsOf(d.counts)) {
                        sum += n;
                    }
                    Require(sum == d.points.count);
                } else if constexpr (std::is_same_v<T, emf::Text>) {
                    Require(Inside(d.text, emf.text.size()));
                } else if constexpr (std::is_same_v<T, emf::CreateFont>) {
                    Require(Inside(d.face, emf.text.size()));
                }
            },
            record.data);
    }
}

} // namespace

#ifdef QVJX_FUZZ_PLAYER
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Fonts need an application object; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const emf::ParseResult emf = emf::Parse(std::span<const std::uint8_t>(data, size));
    if (!emf.ok) {
        Require(!emf.error.empty() && emf.records.empty());
        return 0;
    }
    CheckRecords(emf);
    for (std::uint32_t type : emf.unsupportedTypes) {
        (void)emf::RecordName(type);
    }
#ifdef QVJX_FUZZ_PLAYER
    qvjx::EmfDrawReport report;
    const QImage image = qvjx::RenderEmf(emf, QSize(96, 64), &report);
    Require(!image.isNull());
    // A painter on an image with an odd device transform takes other paths in Qt.
    QImage rotated(QSize(40, 90), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&rotated);
    painter.rotate(90);
    (void)qvjx::PlayEmf(emf, painter, QRectF(0, -40, 90, 40));
#endif
    return 0;
}
