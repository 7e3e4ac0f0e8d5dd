/*
 * Pastes the clipboard as a number and remembers why a paste was refused. The shortcut and the
 * menu entry both end in pasteFromClipboard, which hands the clipboard's UTF-8 text to pasteNumber
 * within one step and then looks at the fault that came out. A fault is shown at once and kept in
 * fault_ with a fingerprint of the line; faultNote repeats it only while that fingerprint still
 * matches.
 */
#include "ui/number_paste.hpp"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <new>
#include <string_view>

#include "display/calculator.hpp"
#include "display/number_paste.hpp"
#include "ui/display_line.hpp"

namespace bazolit {
namespace {

const QKeySequence kPasteNumberKey(Qt::CTRL | Qt::SHIFT | Qt::Key_V);

std::size_t hashOf(const std::string& line) {
    return std::hash<std::string_view>{}(line);
}

// The message of a fault in the user's language; the patterns are display/'s.
QString faultMessage(const LiteralFault& fault) {
    const char* pattern =
        fault.kind == LiteralFault::Kind::Empty ? kEmptyLiteralText : kNotANumberText;
    // Kept in a local because the string_view below points into its bytes until the message is
    // built.
    const QByteArray translated =
        QCoreApplication::translate("bazolit::NumberPaste", pattern).toUtf8();
    return QString::fromStdString(literalFaultMessage(
        fault,
        std::string_view(translated.constData(), static_cast<std::size_t>(translated.size()))));
}

}  // namespace

// As a child of the line, this object goes no later than the line it refers to; calculator and
// port are held by reference too and must outlive it.
NumberPaste::NumberPaste(Calculator& calculator, WindowPort& port, DisplayLine& text1,
                         QWidget& window, RunInline runStep)
    : QObject(&text1),
      calculator_(calculator),
      port_(port),
      text1_(text1),
      runStep_(std::move(runStep)) {
    auto* key = new QAction(tr("Paste number"), &window);
    key->setObjectName(QStringLiteral("pasteNumberKey"));
    key->setShortcut(kPasteNumberKey);
    key->setShortcutContext(Qt::WindowShortcut);
    window.addAction(key);
    connect(key, &QAction::triggered, this, [this] { pasteFromClipboard(); });
}

void NumberPaste::pasteFromClipboard() {
    // The step must have run by the time runStep_ returns: its lambda writes to this local and
    // reads the clipboard bytes by reference.
    std::optional<LiteralFault> fault;
    try {
        const QByteArray clipboard = QGuiApplication::clipboard()->text().toUtf8();
        // One step to undo, the edit of the line and its filter inside it.
        runStep_(Work::Arithmetic, StepKind::Whole, [&] {
            const PasteOutcome outcome = pasteNumber(
                calculator_, port_,
                std::string_view(clipboard.constData(), static_cast<std::size_t>(clipboard.size())),
                [this](const std::string& value) { return text1_.replaceAll(value); });
            fault = outcome.fault;
        });
    } catch (const std::bad_alloc&) {
        // The clipboard's text did not fit in memory: nothing was done.
        port_.alert();
        // Leaves before fault_ is touched, so the reason of an earlier refusal stays as it was.
        return;
    }
    if (fault) {
        showFault(faultMessage(*fault));
    } else {
        fault_.reset();
    }
}

void NumberPaste::showFault(const QString& message) {
    // Taken after the step has ended, so it describes the line the refused paste left behind. Size
    // and hash stand in for the text, which spares a second copy of a long line.
    fault_ = Fault{message, hashOf(text1_.utf8Text()), text1_.utf8Text().size(),
                   calculator_.state().CurOsn};
    QToolTip::showText(text1_.mapToGlobal(QPoint(0, text1_.height())), message, &text1_);
}

bool NumberPaste::lineIsAsLeftBy(const Fault& fault) const {
    const std::string& line = text1_.utf8Text();
    // The cheap comparisons come first, and the whole line is hashed only when both agree. The
    // base counts as well: "101" kept in base 2 no longer matches once CurOsn is "10".
    return line.size() == fault.lineSize && calculator_.state().CurOsn == fault.CurOsn &&
           hashOf(line) == fault.lineHash;
}

QString NumberPaste::faultNote() const {
    return fault_ && lineIsAsLeftBy(*fault_) ? fault_->message : QString();
}

void NumberPaste::addMenuEntry(QMenu& menu) {
    auto* entry = new QAction(tr("Paste number"), &menu);
    entry->setObjectName(QStringLiteral("pasteNumber"));
    entry->setShortcut(kPasteNumberKey);
    // Read once, while the menu is being filled.
    entry->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    connect(entry, &QAction::triggered, this, [this] { pasteFromClipboard(); });
    // Right after the line's own "Paste", where a user looks for it.
    const QList<QAction*> actions = menu.actions();
    QAction* before = nullptr;
    // Stops one short of the end so that actions[i + 1] exists. With copy, paste, delete, the
    // match at i = 1 makes delete the neighbour to insert before; if paste is last or absent,
    // before stays null and insertAction appends the entry.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String("paste")) before = actions[i + 1];
    }
    menu.insertAction(before, entry);
}

}  // namespace bazolit
