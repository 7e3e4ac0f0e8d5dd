#include "ui/number_tip_menu.hpp"

#include <QButtonGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QStringList>
#include <charconv>
#include <new>
#include <optional>
#include <string>

#include "display/bases.hpp"
#include "display/calculator.hpp"
#include "display/machine_word.hpp"
#include "display/number_literal.hpp"
#include "display/number_tip.hpp"
#include "engine/engine.hpp"
#include "ui/accessibility.hpp"
#include "ui/clipboard_text.hpp"
#include "ui/display_line.hpp"

namespace bazolit {

NumberTipMenu::NumberTipMenu(const Calculator& calculator, const DisplayLine& text1,
                             const QButtonGroup& optPerevod, RunInline runStep, RunJob runJob,
                             std::function<void()> alert)
    : calculator_(calculator),
      text1_(text1),
      optPerevod_(optPerevod),
      runStep_(std::move(runStep)),
      runJob_(std::move(runJob)),
      alert_(std::move(alert)) {}

namespace {

// One of display/'s patterns in the user's language, as UTF-8.
std::string translated(std::string_view pattern) {
    return QCoreApplication::translate("bazolit::NumberTip", std::string(pattern).c_str())
        .toStdString();
}

// The tooltip's own words in the user's language, with the storage the patterns point into.
struct TranslatedTipTexts {
    TranslatedTipTexts() {
        const TipTexts english;
        std::string_view TipTexts::*const fields[] = {
            &TipTexts::shortened,   &TipTexts::otherBase, &TipTexts::tooLong,
            &TipTexts::cutQuotient, &TipTexts::word,      &TipTexts::signedWord,
            &TipTexts::unsignedWord};
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            kept[i] = translated(english.*fields[i]);
            texts.*fields[i] = kept[i];
        }
    }
    std::string kept[7];
    TipTexts texts;
};

}  // namespace

namespace {

// The tooltip's lines joined by line breaks.
QString joinedTipLines(std::string_view display, std::string_view CurOsn, OtherBase other,
                       QuotientNote note) {
    QStringList lines;
    for (const std::string& line : numberTipLines(display, CurOsn, other, note, kLongestLineForTip,
                                                  TranslatedTipTexts().texts)) {
        lines << QString::fromStdString(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString NumberTipMenu::numberTip() const {
    const QuotientNote note =
        calculator_.showsCutQuotient() ? QuotientNote::Cut : QuotientNote::None;
    const OtherBase other = optPerevod_.checkedId() == 0 ? OtherBase::Chosen : OtherBase::NotChosen;
    QString tip;
    try {
        runStep_(Work::Arithmetic, StepKind::Reading, [&] {
            tip = joinedTipLines(text1_.utf8Text(), calculator_.state().CurOsn, other, note);
        });
        tip = withPendingLine(tip);
    } catch (const std::bad_alloc&) {
        return {};
    } catch (const WorkRefused&) {
        return {};  // the engine could not finish a conversion: no tooltip rather than a wrong one
    }
    return tip;
}

void NumberTipMenu::numberTipLater(std::function<void(const QString& tip)> show) const {
    const QuotientNote note =
        calculator_.showsCutQuotient() ? QuotientNote::Cut : QuotientNote::None;
    const OtherBase other = optPerevod_.checkedId() == 0 ? OtherBase::Chosen : OtherBase::NotChosen;
    try {
        const std::string& shown = text1_.utf8Text();
        // Four or five conversions of the line: counted as that many characters. The pending
        // operation is read here, on this thread, where the state lives.
        runJob_(4 * shown.size(),
                [shown, CurOsn = calculator_.state().CurOsn, other, note, pending = pendingLine(),
                 show]() -> std::function<void()> {
                    QString tip = joinedTipLines(shown, CurOsn, other, note);
                    if (!pending.isEmpty()) tip += QLatin1Char('\n') + pending;
                    return [show, tip] { show(tip); };
                });
    } catch (const std::bad_alloc&) {
        show({});
    }
}

QString NumberTipMenu::withPendingLine(const QString& tip) const {
    const QString pending = pendingLine();
    return pending.isEmpty() ? tip : tip + QLatin1Char('\n') + pending;
}

QString NumberTipMenu::pendingLine() const {
    const DisplayState& state = calculator_.state();
    const std::optional<Operation> pending = pendingOperation(state);
    if (!pending) return {};
    static constexpr const char* kSigns[] = {"", "+", "-", "*", "/"};
    const QString operand = QString::fromStdString(shortenedNumeral(state.Chislo1));
    const QString sign = QLatin1String(kSigns[static_cast<int>(*pending)]);
    // A kept operand is converted when it is used; until then it is shown as it was kept.
    if (state.Osn1 != state.CurOsn) {
        return tr("Pending: %1 %2 (base %3)")
            .arg(operand, sign, QString::fromStdString(state.Osn1));
    }
    return tr("Pending: %1 %2").arg(operand, sign);
}

void NumberTipMenu::addCopyActions(QMenu& menu) const {
    menu.addSeparator();
    for (const NamedBase& named : kNamedBases) {
        const int base = named.base;
        // The entries live and die with the menu.
        menu.addAction(QCoreApplication::translate("bazolit::NumberTipMenu", "Copy as %1")
                           .arg(QLatin1String(named.caption)),
                       &menu, [this, base] { copyConverted(base); });
    }
    addLiteralCopyActions(menu);
}

void NumberTipMenu::addLiteralCopyActions(QMenu& menu) const {
    const struct {
        const char* caption;
        int base;
    } prefixed[] = {
        {QT_TRANSLATE_NOOP("bazolit::NumberTipMenu", "Copy as 0x…"), 16},
        {QT_TRANSLATE_NOOP("bazolit::NumberTipMenu", "Copy as 0o…"), 8},
        {QT_TRANSLATE_NOOP("bazolit::NumberTipMenu", "Copy as 0b…"), 2},
    };
    for (const auto& entry : prefixed) {
        const int base = entry.base;
        menu.addAction(QCoreApplication::translate("bazolit::NumberTipMenu", entry.caption), &menu,
                       [this, base] { copyConverted(base, Literal::Prefixed); });
    }
    // The word needs no conversion: a look at no more than 64 significant digits.
    std::optional<MachineWord> word;
    try {
        if (text1_.utf8Text().size() <= kLongestLineForTip) {
            word = machineWordOf(text1_.utf8Text(), calculator_.state().CurOsn);
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    if (!word) return;
    const QString pattern = QStringLiteral("0x") + QString::fromStdString(word->hex());
    menu.addAction(QCoreApplication::translate("bazolit::NumberTipMenu", "Copy as %1-bit word: %2")
                       .arg(word->bits)
                       .arg(pattern),
                   &menu, [pattern] { QGuiApplication::clipboard()->setText(pattern); });
}

void NumberTipMenu::copyConverted(int base, Literal literal) const {
    // Measured before any work, as every result the line could show: a text longer than the
    // longest line is refused. A prefix ("0x") adds two characters.
    const std::string& shown = text1_.utf8Text();
    const std::string& CurOsn = calculator_.state().CurOsn;
    const std::size_t prefix = literal == Literal::Prefixed ? 2 : 0;
    int from = 0;  // CurOsn is the decimal text of the base
    std::from_chars(CurOsn.data(), CurOsn.data() + CurOsn.size(), from);
    if (conversionLengthBound(shown, from, base) + prefix > calculator_.longestLine()) {
        alert_();
        return;
    }
    try {
        runJob_(shown.size(), [shown, CurOsn, base, literal]() -> std::function<void()> {
            // The bytes the clipboard offers are made here, where running out of memory is
            // refused, and handed over shared.
            std::string text = convertedTo(shown, CurOsn, base);
            if (literal == Literal::Prefixed) text = withBasePrefix(text, base);
            const QByteArray bytes = utf8Bytes(text);
            return [bytes] { offerText(bytes); };
        });
    } catch (const std::bad_alloc&) {
        alert_();  // not even the copy of the line fits
    }
}

}  // namespace bazolit
