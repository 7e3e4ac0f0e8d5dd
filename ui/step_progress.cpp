#include "ui/step_progress.hpp"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "ui/step_runner.hpp"

namespace bazolit {
namespace {

constexpr int kShowAfterMs = 300;  // a step done sooner shows nothing
constexpr int kPollMs = 40;        // the bar's pace, well inside the eye's
constexpr int kTellCancelMs = 4000;
constexpr int kSteps = 1000;  // the bar's range: tenths of a per cent
constexpr int kBarHeight = 3;

}  // namespace

StepProgress::StepProgress(StepRunner& runner, QWidget& line)
    : QObject(&line),
      runner_(runner),
      line_(line),
      bar_(new QProgressBar(&line)),
      mark_(new QToolButton(&line)),
      poll_(new QTimer(this)) {
    bar_->setObjectName(QStringLiteral("stepProgress"));
    bar_->setAccessibleName(tr("Progress"));
    bar_->setTextVisible(false);
    bar_->setRange(0, kSteps);
    bar_->setFocusPolicy(Qt::NoFocus);
    mark_->setObjectName(QStringLiteral("stepCancel"));
    mark_->setText(QStringLiteral("\u00D7"));
    mark_->setAccessibleName(tr("Cancel"));
    mark_->setToolTip(tr("Cancel (Esc)"));
    mark_->setAutoRaise(true);
    mark_->setFocusPolicy(Qt::NoFocus);
    mark_->setCursor(Qt::ArrowCursor);
    runner_.exempt(mark_);
    hide();

    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &StepProgress::update);
    connect(&runner_, &StepRunner::started, this, [this] {
        sinceCancel_.invalidate();
        poll_->start();
    });
    connect(&runner_, &StepRunner::finished, this, [this] {
        // The bar ends full: the step is done, whatever the estimate said last.
        if (bar_->isVisible()) {
            bar_->setRange(0, kSteps);
            bar_->setValue(kSteps);
        }
        hide();
    });
    connect(&runner_, &StepRunner::cancelled, this, [this] {
        hide();
        sinceCancel_.start();
    });
    // Shown once the held releases are through, which would close a tooltip shown before.
    connect(&runner_, &StepRunner::cancelSettled, this, [this] {
        const QPoint below(line_.width() / 2, line_.height());
        QToolTip::showText(line_.mapToGlobal(below), cancelledText(), &line_, QRect(),
                           kTellCancelMs);
    });
    connect(mark_, &QToolButton::clicked, &runner_, &StepRunner::cancel);
}

bool StepProgress::tellsOfCancel() const {
    return sinceCancel_.isValid() && sinceCancel_.elapsed() < kTellCancelMs;
}

QString StepProgress::cancelledText() {
    return QCoreApplication::translate("bazolit::StepProgress", "Cancelled");
}

void StepProgress::place() {
    // Inside the line's frame: the bar along the bottom, the mark a square at the left end.
    const int inset = 2;
    const int side = std::max(8, line_.height() - 2 * inset - kBarHeight);
    mark_->setGeometry(inset, inset, side, side);
    bar_->setGeometry(inset, line_.height() - inset - kBarHeight, line_.width() - 2 * inset,
                      kBarHeight);
}

void StepProgress::update() {
    if (!runner_.underway()) {
        hide();
        return;
    }
    if (runner_.elapsedMs() < kShowAfterMs) return;
    const double done = runner_.progress();
    if (done < 0) {
        bar_->setRange(0, 0);  // no estimate: the bar runs without a value
    } else {
        bar_->setRange(0, kSteps);
        bar_->setValue(std::max(bar_->value(), static_cast<int>(done * kSteps)));
    }
    if (!bar_->isVisible()) {
        place();
        bar_->show();
        mark_->show();
        bar_->raise();
        mark_->raise();
    }
}

void StepProgress::hide() {
    poll_->stop();
    bar_->hide();
    mark_->hide();
    bar_->reset();
    bar_->setRange(0, kSteps);
}

}  // namespace bazolit
