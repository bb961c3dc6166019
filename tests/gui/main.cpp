#include <QApplication>

int RunEventModelTests(int argc, char** argv);
int RunMainWindowTests(int argc, char** argv);
int RunDesignKeyboardTests(int argc, char** argv);
int RunSettingsUnitsPagesTests(int argc, char** argv);
int RunMaterialListPageTests(int argc, char** argv);
int RunEmfPlayerTests(int argc, char** argv);
int RunReportTests(int argc, char** argv);
int RunSplashAboutTests(int argc, char** argv);
int RunBuiltUpTests(int argc, char** argv);
int RunBadInputSweepTests(int argc, char** argv);
int RunFocusTests(int argc, char** argv);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    int failures = 0;
    failures += RunEventModelTests(argc, argv);
    failures += RunMainWindowTests(argc, argv);
    failures += RunDesignKeyboardTests(argc, argv);
    failures += RunSettingsUnitsPagesTests(argc, argv);
    failures += RunMaterialListPageTests(argc, argv);
    failures += RunEmfPlayerTests(argc, argv);
    failures += RunReportTests(argc, argv);
    failures += RunSplashAboutTests(argc, argv);
    failures += RunBuiltUpTests(argc, argv);
    failures += RunBadInputSweepTests(argc, argv);
    failures += RunFocusTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
