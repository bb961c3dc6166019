#include <QApplication>
#include <cstdio>
#include <cstring>

// One Run<Class> per test class; the list is tests/gui/CMakeLists.txt's, which also gives
// each class its own ctest entry.
#define QVJX_GUI_TEST_CLASS(name) int Run##name(int argc, char** argv);
#include "GuiTestClasses.h"
#undef QVJX_GUI_TEST_CLASS

namespace {

struct TestClass {
    const char* name;
    int (*run)(int argc, char** argv);
};

constexpr TestClass kTestClasses[] = {
#define QVJX_GUI_TEST_CLASS(name) {#name, Run##name},
#include "GuiTestClasses.h"
#undef QVJX_GUI_TEST_CLASS
};

} // namespace

// `qvjx_gui_tests [Class] [QtTest options and test functions]`: with a class, only that
// class runs and QtTest reads the rest of the command line; without one, every class runs
// with the options given.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    if (argc > 1 && argv[1][0] != '-') {
        for (const TestClass& c : kTestClasses) {
            if (std::strcmp(argv[1], c.name) == 0) {
                // The class name leaves the command line; QtTest still finds the program
                // name first.
                argv[1] = argv[0];
                return c.run(argc - 1, argv + 1);
            }
        }
        std::fprintf(stderr, "Unknown test class '%s'. Test classes:\n", argv[1]);
        for (const TestClass& c : kTestClasses) {
            std::fprintf(stderr, "  %s\n", c.name);
        }
        return 2;
    }
    int failures = 0;
    for (const TestClass& c : kTestClasses) {
        failures += c.run(argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
