#pragma once
// Long steps off the user-interface thread, and the window's input held while one runs.
//
// A step that may be long runs as a job on one worker thread, under a WorkControl of its own
// that the engine checks between blocks of work. The job works on copies of what it needs and
// returns its outcome: what the user-interface thread is to do once the job is done (write
// the line, put back the state). While it runs, every input event meant for the window
// (presses, releases, keys, typing, the wheel, input methods, context menus) is held here, in
// the order it arrives, together with whatever else asks to run in between (holdBehind); when
// the outcome has been applied, the held input is delivered as it would have been to a window
// that froze for the length of the step. A cancelled step's job is dropped on the worker, its
// outcome never runs, and the input held behind it goes too (releases excepted, so that no
// key stays down), so the window is exactly as it was before the step began.
//
// This is the one place every input of the window passes through on its way in; a step's
// start, inline or here, is Form1::runStep.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class QEvent;
class QWidget;

namespace bazolit {

class WorkControl;
class StepWorker;

class StepRunner : public QObject {
    Q_OBJECT
public:
    // What a job leaves for the user-interface thread, done there once the job has finished
    // and was not cancelled.
    using Outcome = std::function<void()>;
    // Work for the worker thread. It runs there under the step's WorkControl and may throw
    // WorkCancelled at the engine's checkpoints; whatever else it throws (memory ran out, the
    // engine refused) makes the step refused. It may read the window's own state (the line,
    // the Calculator) until it calls releaseWindow, which it calls once it has copied what it
    // needs: until then the window's input stays held, also after a cancel. A job that never
    // calls it holds the window to its end.
    using Job = std::function<Outcome(const std::function<void()>& releaseWindow)>;

    // Holds the input meant for window and its widgets while a step runs. Install it as the
    // application's event filter after every other filter of the window, so that it sees the
    // events first.
    explicit StepRunner(QWidget& window);
    // Cancels a step under way and waits for the worker to end.
    ~StepRunner() override;

    // A widget whose input is never held: the cancel mark.
    void exempt(QWidget* widget) { exempt_ = widget; }

    bool underway() const { return current_ != nullptr; }
    // Whether input is held: a step is under way, or a cancelled one still reads the window.
    bool holding() const { return underway() || lent_ != nullptr; }
    // Starts job on the worker. Nothing may be held (holding()).
    void start(Job job);
    // Stops the step under way; nothing when none is. Its outcome is dropped, and with it
    // the input held behind it.
    void cancel();
    // What becomes of held input when its step is cancelled: dropped, or delivered all the
    // same (a release, whose press may have started the step: without it a key stays down).
    enum class OnCancel { Drop, Deliver };
    // Runs input when nothing is held (holding()); otherwise holds it behind, in order.
    void deliver(std::function<void()> input, OnCancel onCancel = OnCancel::Drop);

    // The share of the step's estimated work done, 0 to 1, never falling; negative while the
    // engine has made no estimate, or when no step is under way.
    double progress() const;
    // Milliseconds since the step under way started; 0 when none is.
    qint64 elapsedMs() const;

    // Cancels the step under way and waits at most grace for the worker to leave its job.
    // Returns whether it has: the window may end the program only when nothing runs on.
    bool stopWorker(std::chrono::milliseconds grace);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void started();
    // The step's outcome was applied (or it was refused); held input follows.
    void finished();
    void cancelled();
    // After cancelled(), once the releases held behind the step have been delivered.
    void cancelSettled();
    // The job threw something other than WorkCancelled: nothing changes, the alert sounds.
    void refused();

private:
    struct Step;
    void jobDone(const std::shared_ptr<Step>& step, Outcome outcome, bool refused);
    void windowReleased(const std::shared_ptr<Step>& step);
    void deliverHeld();
    bool holds(QObject* watched) const;

    QWidget& window_;
    QPointer<QWidget> exempt_;
    std::shared_ptr<Step> current_;
    std::shared_ptr<Step> lent_;  // the step that may still read the window's state
    bool settlePending_ = false;  // cancelSettled() waits for lent_ to go
    QElapsedTimer clock_;
    struct Held {
        std::function<void()> input;
        OnCancel onCancel;
    };
    std::deque<Held> held_;
    std::unique_ptr<StepWorker> worker_;
};

}  // namespace bazolit
