// One program for all widget tests; each test class reports on its own.

#include <QApplication>

int runMainWindowTests(int argc, char** argv);
int runAboutWindowTests(int argc, char** argv);
int runBaseSelectorTests(int argc, char** argv);
int runKeyboardTests(int argc, char** argv);
int runNumberTipTests(int argc, char** argv);
int runNumberPasteTests(int argc, char** argv);
int runAccessibilityTests(int argc, char** argv);
int runDisplayLineTests(int argc, char** argv);
int runDigitGroupingTests(int argc, char** argv);
int runUndoHistoryTests(int argc, char** argv);

int main(int argc, char** argv) {
    // The tests read pixels and window positions, which only the offscreen platform makes
    // the same on every machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failures = runMainWindowTests(argc, argv);
    failures += runBaseSelectorTests(argc, argv);
    failures += runKeyboardTests(argc, argv);
    failures += runNumberTipTests(argc, argv);
    failures += runNumberPasteTests(argc, argv);
    failures += runAccessibilityTests(argc, argv);
    failures += runDisplayLineTests(argc, argv);
    failures += runDigitGroupingTests(argc, argv);
    failures += runUndoHistoryTests(argc, argv);
    // Last: its final test runs and ends the application's event loop.
    failures += runAboutWindowTests(argc, argv);
    return failures;
}
