// The window in the user's language: run once under LANG=ru_RU.UTF-8 and once under LANG=C
// (tests/ui/CMakeLists.txt), with the expected language as the program's argument. The
// program's own texts follow the locale; the captions it is specified with never do.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui/translations.hpp"

namespace {

// Set once in main() before the tests run; it chooses the expected texts and does not affect the
// language in use.
bool russianExpected = false;

// Builds a Form1 in each test function without showing it, and asks its line for a context menu
// directly. The translators that main() installs decide the texts, while russianExpected says
// which ones to compare with. The same functions therefore serve both runs, and the last one
// expects identical captions in either.
class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void lineMenuFollowsTheLocale_data();
    void lineMenuFollowsTheLocale();
    void copyEntriesFollowTheLocale();
    void specifiedCaptionsStayAsTheyAre();
};

void TranslationTest::lineMenuFollowsTheLocale_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    // The ampersands mark the mnemonic letters and are part of the compared text, so a translation
    // that loses its mnemonic fails.
    QTest::newRow("Cut") << "cut"
                         << "Cu&t"
                         << "&Вырезать";
    QTest::newRow("Copy") << "copy"
                          << "&Copy"
                          << "&Копировать";
    QTest::newRow("Paste") << "paste"
                           << "&Paste"
                           << "Вст&авить";
    QTest::newRow("Delete") << "delete"
                            << "Delete"
                            << "Удалить";
    QTest::newRow("Select All") << "selectAll"
                                << "Select All"
                                << "Выделить всё";
}

void TranslationTest::lineMenuFollowsTheLocale() {
    QFETCH(QString, entry);
    QFETCH(QString, english);
    QFETCH(QString, russian);
    bazolit::Form1 form;
    auto* line = form.findChild<bazolit::DisplayLine*>(QStringLiteral("Text1"));
    QVERIFY(line);
    // Declared after the form, so the menu is destroyed before the line it acts on.
    std::unique_ptr<QMenu> menu(line->createContextMenu(nullptr));
    // Looked up by object name, which is the same in both languages, unlike the text.
    auto* action = menu->findChild<QAction*>(entry);
    QVERIFY(action);
    QCOMPARE(action->text(), russianExpected ? russian : english);
}

void TranslationTest::copyEntriesFollowTheLocale() {
    bazolit::Form1 form;
    auto* line = form.findChild<bazolit::DisplayLine*>(QStringLiteral("Text1"));
    QVERIFY(line);
    std::unique_ptr<QMenu> menu(line->createContextMenu(nullptr));
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    // The option's caption inside the entry stays as it is.
    const QString copyAsHex =
        russianExpected ? QStringLiteral("Копировать как Hex") : QStringLiteral("Copy as Hex");
    // On failure the message lists all the menu's texts, which shows at once what language it came
    // up in.
    QVERIFY2(texts.contains(copyAsHex), qPrintable(texts.join(QLatin1String(" | "))));
}

void TranslationTest::specifiedCaptionsStayAsTheyAre() {
    bazolit::Form1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Базолит"));
    QStringList options;
    for (const QAbstractButton* button :
         form.findChildren<QAbstractButton*>(QStringLiteral("OptPerevod"))) {
        options << button->text();
    }
    // Sorted because the order in which findChildren() returns the buttons is not under test.
    options.sort();
    // The extra parentheses keep the macro from splitting its argument at the commas in the
    // braces.
    QCOMPARE(options, (QStringList{"Bin", "Dec", "Hex", "Oct", "Other"}));
}

}  // namespace

int main(int argc, char** argv) {
    // QApplication picks its platform when constructed, so this comes first; a platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Before any Form1 is built, because a text already fetched through tr() does not change when
    // a translator arrives later.
    bazolit::installTranslations(app);
    // The last argument names the language the run expects; QTest reads the others.
    russianExpected = argc > 1 && QByteArray(argv[argc - 1]) == "ru";
    TranslationTest test;
    // One argument fewer, so QTest does not take the language for the name of a test function.
    return QTest::qExec(&test, argc - 1, argv);
}

#include "test_translations.moc"
