#include "ui/number_tip_menu.hpp"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QStringList>
#include <new>
#include <string>

#include "display/calculator.hpp"
#include "display/number_tip.hpp"
#include "ui/clipboard_text.hpp"
#include "ui/display_line.hpp"
#include "ui/key_layout.hpp"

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

QString NumberTipMenu::numberTip() const {
    const QuotientNote note =
        calculator_.showsCutQuotient() ? QuotientNote::Cut : QuotientNote::None;
    const OtherBase other = optPerevod_.checkedId() == 0 ? OtherBase::Chosen : OtherBase::NotChosen;
    QStringList lines;
    try {
        runStep_(Work::Arithmetic, [&] {
            for (const std::string& line :
                 numberTipLines(text1_.utf8Text(), calculator_.state().CurOsn, other, note)) {
                lines << QString::fromStdString(line);
            }
        });
    } catch (const std::bad_alloc&) {
        return {};
    }
    return lines.join(QLatin1Char('\n'));
}

void NumberTipMenu::addCopyActions(QMenu& menu) const {
    menu.addSeparator();
    for (const BaseOption& option : kBaseOptions) {
        if (option.index == 0) continue;
        const int base = option.index;
        // The entries live and die with the menu.
        menu.addAction(QStringLiteral("Copy as %1").arg(QLatin1String(option.caption)), &menu,
                       [this, base] { copyConverted(base); });
    }
}

void NumberTipMenu::copyConverted(int base) const {
    // Measured before any work, as every result the line could show: a text longer than the
    // longest line is refused.
    const std::string& shown = text1_.utf8Text();
    const std::string& CurOsn = calculator_.state().CurOsn;
    if (convertedLengthBound(shown, CurOsn, std::to_string(base)) > calculator_.longestLine()) {
        alert_();
        return;
    }
    try {
        runJob_(shown.size(), [shown, CurOsn, base]() -> std::function<void()> {
            // The bytes the clipboard offers are made here, where running out of memory is
            // refused, and handed over shared.
            const QByteArray bytes = utf8Bytes(convertedTo(shown, CurOsn, base));
            return [bytes] { offerText(bytes); };
        });
    } catch (const std::bad_alloc&) {
        alert_();  // not even the copy of the line fits
    }
}

}  // namespace bazolit
