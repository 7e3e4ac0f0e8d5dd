#include "ui/step_runner.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/engine.hpp"

namespace bazolit {

// The one thread that runs the jobs, one after the other. A job that was cancelled before
// it began is skipped; one cancelled while it runs ends at the engine's next checkpoint.
// What a job made (the copies it worked on, an outcome that will never be applied) is freed
// here, so that the user-interface thread never pays for freeing tens of megabytes.
class StepWorker {
public:
    using Finished = std::function<void(StepRunner::Outcome outcome, bool refused)>;
    using Released = std::function<void()>;

    StepWorker() : thread_([this] { loop(); }) {}
    ~StepWorker() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    StepWorker(const StepWorker&) = delete;
    StepWorker& operator=(const StepWorker&) = delete;

    void post(std::shared_ptr<WorkControl> control, StepRunner::Job job, Released released,
              Finished finished) {
        {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(
                {std::move(control), std::move(job), std::move(released), std::move(finished)});
        }
        wake_.notify_all();
    }

    // Whether the worker is idle within grace.
    bool waitIdle(std::chrono::milliseconds grace) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, grace, [this] { return !running_ && tasks_.empty(); });
    }

private:
    struct Task {
        std::shared_ptr<WorkControl> control;
        StepRunner::Job job;
        Released released;
        Finished finished;
    };

    void loop() {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (stopping_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
                running_ = true;
            }
            run(task);
            {
                const std::lock_guard lock(mutex_);
                running_ = false;
            }
            idle_.notify_all();
        }
    }

    static void run(Task& task) {
        StepRunner::Outcome outcome;
        bool refused = false;
        bool released = false;
        const std::function<void()> release = [&] {
            if (released) return;
            released = true;
            task.released();
        };
        if (!task.control->cancelled()) {
            const WorkScope scope(task.control.get());
            try {
                outcome = task.job(release);
            } catch (const WorkCancelled&) {
            } catch (...) {
                // Memory ran out or the engine refused: the step changes nothing.
                refused = true;
                outcome = nullptr;
            }
        }
        task.job = nullptr;
        release();
        if (task.control->cancelled()) return;  // outcome goes with this frame
        task.finished(std::move(outcome), refused);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts at once and reads the members above
};

struct StepRunner::Step {
    std::shared_ptr<WorkControl> control = std::make_shared<WorkControl>();
};

StepRunner::StepRunner(QWidget& window)
    : QObject(&window), window_(window), worker_(std::make_unique<StepWorker>()) {}

StepRunner::~StepRunner() {
    if (current_) current_->control->cancel();
    worker_.reset();
}

void StepRunner::start(Job job) {
    Q_ASSERT(!holding());
    current_ = std::make_shared<Step>();
    lent_ = current_;
    clock_.start();
    const std::shared_ptr<Step> step = current_;
    const auto released = [this, step] {
        QMetaObject::invokeMethod(
            this, [this, step] { windowReleased(step); }, Qt::QueuedConnection);
    };
    worker_->post(step->control, std::move(job), released,
                  [this, step](Outcome outcome, bool refused) {
                      // Queued to this object: it runs on the user-interface thread, and not at all
                      // when the runner is gone by then.
                      QMetaObject::invokeMethod(
                          this,
                          [this, step, outcome = std::move(outcome), refused]() mutable {
                              jobDone(step, std::move(outcome), refused);
                          },
                          Qt::QueuedConnection);
                  });
    emit started();
}

void StepRunner::jobDone(const std::shared_ptr<Step>& step, Outcome outcome, bool refused) {
    if (step != current_) return;  // cancelled after the job had finished
    current_.reset();
    if (refused) {
        emit this->refused();
    } else if (outcome) {
        outcome();
    }
    emit finished();
    deliverHeld();
}

void StepRunner::windowReleased(const std::shared_ptr<Step>& step) {
    if (step != lent_) return;
    lent_.reset();
    // A step that is still under way delivers the held input when it is done.
    if (underway()) return;
    deliverHeld();
    if (settlePending_) {
        settlePending_ = false;
        emit cancelSettled();
    }
}

void StepRunner::cancel() {
    if (!current_) return;
    current_->control->cancel();
    current_.reset();
    std::deque<Held> held;
    held.swap(held_);
    // Releases are delivered now, or once the cancelled step no longer reads the window.
    for (Held& h : held) {
        if (h.onCancel == OnCancel::Deliver) deliver(std::move(h.input), h.onCancel);
    }
    emit cancelled();
    if (holding()) {
        settlePending_ = true;
    } else {
        emit cancelSettled();
    }
}

void StepRunner::deliver(std::function<void()> input, OnCancel onCancel) {
    if (holding()) {
        held_.push_back({std::move(input), onCancel});
        return;
    }
    input();
}

void StepRunner::deliverHeld() {
    // Each input may start a step of its own; the rest then waits behind that one.
    while (!held_.empty() && !holding()) {
        Held next = std::move(held_.front());
        held_.pop_front();
        next.input();
    }
}

double StepRunner::progress() const {
    return current_ ? current_->control->progress() : -1.0;
}

qint64 StepRunner::elapsedMs() const {
    return current_ ? clock_.elapsed() : 0;
}

bool StepRunner::stopWorker(std::chrono::milliseconds grace) {
    cancel();
    return worker_->waitIdle(grace);
}

namespace {

bool isRelease(const QEvent& event) {
    return event.type() == QEvent::MouseButtonRelease || event.type() == QEvent::KeyRelease;
}

bool isInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        // A key bound to an action of the window (Ctrl+Z, Ctrl+G, ...) reaches the action
        // without a key event reaching any widget.
        case QEvent::Shortcut:
            return true;
        case QEvent::MouseMove:
            // A drag in the line selects; a move without a button only hovers.
            return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
        default:
            return false;
    }
}

// Asks for something that a step's end would make stale (a tooltip of the number) or that
// cannot wait (a drag offers its data only while it lasts): turned away while a step runs.
bool isTurnedAway(const QEvent& event) {
    switch (event.type()) {
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

bool isEscape(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Escape &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

}  // namespace

bool StepRunner::holds(QObject* watched) const {
    // An action's shortcut is held when the action belongs to the window.
    while (watched != nullptr && !watched->isWidgetType()) watched = watched->parent();
    if (watched == nullptr) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &window_) return false;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == exempt_) return false;
    }
    return true;
}

bool StepRunner::eventFilter(QObject* watched, QEvent* event) {
    if (!holding()) return false;
    if (!isInput(*event) && !isTurnedAway(*event)) return false;
    if (!holds(watched)) return false;
    if (underway() && isEscape(*event)) {
        cancel();
        return true;
    }
    if (isTurnedAway(*event)) {
        event->ignore();
        return true;
    }
    // The event is delivered later as it would have been now: to the same widget, which
    // passes it on to its parents as Qt does when the widget ignores it.
    const QPointer<QObject> target(watched);
    const std::shared_ptr<QEvent> copy(event->clone());
    deliver(
        [target, copy] {
            if (target) QCoreApplication::sendEvent(target, copy.get());
        },
        isRelease(*event) ? OnCancel::Deliver : OnCancel::Drop);
    return true;
}

}  // namespace bazolit
