#include "ui/base_selector.hpp"

#include <QAbstractItemView>
#include <QComboBox>

#include "ui/window_colours.hpp"

namespace bazolit {
namespace {

const QColor kText(0x00, 0x00, 0x00);
const QColor kCurrent(0x80, 0x40, 0x00);  // the peach's hue, darkened
const QColor kCurrentText(0xFF, 0xFF, 0xFF);
const QColor kDisabledText(0x80, 0x70, 0x60);

}  // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

bool OptionButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void styleBaseList(QComboBox& list) {
    // A selection-only list is drawn as a button, whose palette colour the style only hints
    // at, and its opened list is a window of its own, which inherits no palette from the
    // main window: a style sheet gives both their colours outright. The opened list is a
    // plain list of entries ("combobox-popup: 0"), not the menu some styles show, whose
    // entries would take the menu's colours.
    list.setStyleSheet(QStringLiteral("QComboBox { background-color: %1; color: %2;"
                                      " border: 1px solid palette(dark); padding-left: 3px;"
                                      " combobox-popup: 0; }"
                                      "QComboBox:disabled { color: %3; }"
                                      "QComboBox QAbstractItemView { background-color: %1;"
                                      " color: %2; selection-background-color: %4;"
                                      " selection-color: %5; outline: 0; }"
                                      "QComboBox QAbstractItemView::item { padding-left: 3px; }")
                           .arg(kPeach.name(), kText.name(), kDisabledText.name(), kCurrent.name(),
                                kCurrentText.name()));
}

}  // namespace bazolit
