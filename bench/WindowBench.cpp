// The window over the largest catalogue (32,768 combinations): one keystroke in the Sfmin
// mode, the whole handler chain from the changed text to the rebuilt list and the selected
// first line, with and without the repaint, and with the chart page shown; the chart of all
// 32,768 combinations drawn again; and one unit switch in each design mode.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <numeric>
#include <vector>

#include "TestCatalogues.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "app/platform/QtPrintCanvas.h"
#include "app/widgets/CombinationChart.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CombinationTables.h"
#include "reports/PrintReport.h"

namespace {

using namespace qvjx;

class QuietPlatform final : public Platform {
public:
    QString directory;
    void MessageBeep(Beep) override {}
    bool AskYesNoError(QWidget*, const QString&) override { return false; }
    SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::Cancel; }
    void ShowMessage(QWidget*, const QString&) override {}
    void ShowError(QWidget*, const QString&) override {}
    std::optional<QString> GetOpenFileName(QWidget*, const OpenFileRequest&) override {
        return std::nullopt;
    }
    std::optional<QString> GetSaveFileName(QWidget*, const SaveFileRequest&) override {
        return std::nullopt;
    }
    QDate Today() override { return QDate(2026, 1, 1); }
    QTime Now() override { return QTime(12, 0); }
    bool ExecPrintDialog(QWidget*, QPrinter&, const QString&) override { return false; }
    QString CurrentDirectory() override { return directory; }
    QString ProgramPath() override { return directory + QStringLiteral("/qvjx-stresses"); }
    QString ConfigDirectory() override { return directory + QStringLiteral("/config"); }
    bool FileExists(const QString& path) override { return QFileInfo(path).isFile(); }
    int ScreenPixelsPerInch() override { return 96; }
    int Random(int) override { return 0; }
};

struct Window {
    QTemporaryDir dir;
    QuietPlatform platform;
    std::unique_ptr<TForm1> form;

    explicit Window(bool sfminMode = true) {
        const testing::CatalogueShape shape = testing::LargestCatalogueShape();
        const auto bytes = WriteCatalogue(testing::MakeCatalogue(shape));
        std::ofstream out(
            QDir(dir.path()).filePath(QString::fromLatin1(kCatalogueFileName)).toStdString(),
            std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        platform.directory = dir.path();
        form = std::make_unique<TForm1>(platform, NumberFormat{});
        form->show();
        form->Edit_Load->setText(QStringLiteral("200"));
        form->Edit_Deflection->setText(QStringLiteral("3"));
        if (sfminMode) {
            form->MenuSelectSfmin->trigger();
        }
    }
};

void Keystrokes(benchmark::State& state, bool repaint, bool chartShown = false) {
    Window w;
    if (chartShown) {
        w.form->ActivatePage(w.form->TabSheetChart);
    }
    int i = 0;
    for (auto _ : state) {
        // Alternating texts, so every iteration is a real change.
        w.form->Edit_Moment->setText((i++ % 2) ? QStringLiteral("500") : QStringLiteral("501"));
        if (repaint) {
            w.form->repaint();
            QApplication::processEvents();
        }
    }
    state.counters["lines"] = w.form->ListLineCount();
    state.counters["combinations"] = w.form->doc.combinations.CombinationCount;
}

void BM_SfminKeystrokeHandlerChain(benchmark::State& state) { Keystrokes(state, false); }
BENCHMARK(BM_SfminKeystrokeHandlerChain)->Unit(benchmark::kMillisecond);

// The two compared by their medians: what the chart page adds to a keystroke.
void BM_SfminKeystrokeWithRepaint(benchmark::State& state) { Keystrokes(state, true); }
BENCHMARK(BM_SfminKeystrokeWithRepaint)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_SfminKeystrokeWithChartShown(benchmark::State& state) { Keystrokes(state, true, true); }
BENCHMARK(BM_SfminKeystrokeWithChartShown)->Unit(benchmark::kMillisecond)->Repetitions(7);

// The chart of every combination (the combination mode lists them all), rebuilt from the list
// and painted: the part of a keystroke the chart adds, at its largest.
void BM_ChartRedrawAllCombinations(benchmark::State& state) {
    Window w(false);
    w.form->ActivatePage(w.form->TabSheetChart);
    QWidget* viewport = w.form->Chart_QVJX->viewport();
    for (auto _ : state) {
        w.form->RefreshChart();
        viewport->repaint();
    }
    state.counters["points"] = static_cast<double>(w.form->Chart_QVJX->Points().size());
}
BENCHMARK(BM_ChartRedrawAllCombinations)->Unit(benchmark::kMillisecond)->Repetitions(7);

// One unit switch, from the menu command to the repainted window: labels, inputs rewritten
// through their handlers, grade lists rebuilt, the search re-run. Alternates between the two
// systems so that every iteration is a real switch.
void UnitSwitches(benchmark::State& state, bool sfminMode) {
    Window w(sfminMode);
    int i = 0;
    for (auto _ : state) {
        ((i++ % 2) ? w.form->MenuMetric : w.form->MenuImperial)->trigger();
        w.form->repaint();
        QApplication::processEvents();
    }
    state.counters["lines"] = w.form->ListLineCount();
    state.counters["combinations"] = w.form->doc.combinations.CombinationCount;
}

void BM_UnitSwitchCombinationMode(benchmark::State& state) { UnitSwitches(state, false); }
BENCHMARK(BM_UnitSwitchCombinationMode)->Unit(benchmark::kMillisecond);

void BM_UnitSwitchSfminMode(benchmark::State& state) { UnitSwitches(state, true); }
BENCHMARK(BM_UnitSwitchSfminMode)->Unit(benchmark::kMillisecond);

// The combination table of all 32,768 combinations drawn to a PDF file on A4, as printing
// it from the list does (without the dialogs); reported as pages per second.
void BM_PrintTableToPdf(benchmark::State& state) {
    const Catalogue catalogue = testing::MakeCatalogue(testing::LargestCatalogueShape());
    const CombinationTables tables = BuildCombinationTables(catalogue);
    std::vector<std::int32_t> listed(static_cast<std::size_t>(tables.CombinationCount));
    std::iota(listed.begin(), listed.end(), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.pdf"));
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        PrintReportInput in;
        in.PrintSelectedOnly = true;
        in.device = QtPrintCanvas::Metrics(printer);
        in.design.versionText = "Benchmark";
        in.listLineCount = static_cast<int>(listed.size());
        in.tables = &tables;
        in.KingPileCount = catalogue.KingPileCount;
        in.listed = listed;
        QtPrintCanvas canvas(printer);
        benchmark::DoNotOptimize(PrintReport(canvas, in));
        pages = canvas.PageNumber();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_PrintTableToPdf)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
