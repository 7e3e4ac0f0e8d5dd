#include "ui/number_tip_menu.hpp"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QStringList>
#include <new>

#include "display/calculator.hpp"
#include "display/number_tip.hpp"
#include "ui/display_line.hpp"
#include "ui/key_layout.hpp"

namespace bazolit {

NumberTipMenu::NumberTipMenu(const Calculator& calculator, const DisplayLine& text1,
                             const QButtonGroup& optPerevod, RunInline runStep,
                             std::function<void()> alert)
    : calculator_(calculator),
      text1_(text1),
      optPerevod_(optPerevod),
      runStep_(std::move(runStep)),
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
    try {
        runStep_(Work::Arithmetic, [&] {
            const std::string text =
                convertedTo(text1_.utf8Text(), calculator_.state().CurOsn, base);
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        });
    } catch (const std::bad_alloc&) {
        alert_();
    }
}

}  // namespace bazolit
