/*
 * Keeps a list of runs, each a stack of tasks in which the top one works and those below wait for
 * it. One pass resumes the runs that wait for the end of the frame, another those with other
 * waits. Stopping merely empties a run, and the list sheds empty runs at the end of a pass.
 */
#include "engine/tasks/TaskRunner.h"

#include "engine/base/ProcessWide.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"

namespace Zorlo::Engine {

/// One started task, with the tasks that it is waiting on stacked above it.
class TaskRunner::Run {
public:
    Run(ObjectId owner, Task task) : m_owner(owner), m_stack{std::move(task)} {}

    ObjectId Owner() const { return m_owner; }
    bool IsOver() const { return m_stack.empty(); }
    bool StartedWith(const Task& task) const { return !IsOver() && m_stack.front() == task; }

    void ResumeIfDue(bool atEndOfFrame) {
        if (IsOver() || atEndOfFrame != (m_wait.GetKind() == Wait::Kind::EndOfFrame))
            return;
        m_isStepping = true;
        const bool survived = Guarded([this] {
            if (IsWaitOver())
                Advance();
        });
        m_isStepping = false;
        // An error from any task in the stack ends the whole run, parents included. A stop asked
        // for during the step is carried out here, when none of its tasks is running.
        if (!survived || m_isStopped)
            Stop();
    }

    void Stop() {
        m_isStopped = true;
        if (m_isStepping)
            return;
        m_wait = {};
        // Taken out first, so that a disposal that stops this run again finds nothing left to do.
        // The innermost task goes before its parents.
        std::vector<Task> stack = std::exchange(m_stack, {});
        for (; !stack.empty(); stack.pop_back())
            Guarded([&] { stack.back()->Dispose(); });
    }

private:
    bool IsWaitOver() {
        if (m_wait.GetKind() == Wait::Kind::EndOfFrame)
            return true;
        // These waits never end in the frame they began: a task that pauses in frame 7 for 0
        // seconds goes on in frame 8 at the earliest.
        if (m_pausedInFrame == Time::FrameCount())
            return false;
        switch (m_wait.GetKind()) {
            case Wait::Kind::Seconds: return Time::Seconds() >= m_dueSeconds;
            case Wait::Kind::RealSeconds: return Time::RealSeconds() >= m_dueSeconds;
            case Wait::Kind::Condition: return !m_wait.Condition()->keepWaiting();
            default: return true;
        }
    }

    // A nested task starts at once, and its parent goes on in the step in which it ends.
    void Advance() {
        m_wait = {};
        while (!IsOver() && !m_isStopped) {
            ITask& task = *m_stack.back();
            if (!task.MoveNext()) {
                m_stack.pop_back();
                continue;
            }
            Wait wait = task.Current();
            if (!wait.NestedTask())
                return Pause(std::move(wait));
            // Stacked on itself, the task would be advanced again at once, without a pause.
            if (wait.NestedTask().get() == &task)
                return Pause(Wait::NextFrame());
            m_stack.push_back(wait.NestedTask());
        }
    }

    void Pause(Wait wait) {
        const double now = wait.GetKind() == Wait::Kind::RealSeconds ? Time::RealSeconds() : Time::Seconds();
        m_dueSeconds = now + static_cast<double>(wait.Duration());
        m_pausedInFrame = Time::FrameCount();
        m_wait = std::move(wait);
    }

    ObjectId m_owner;
    std::vector<Task> m_stack;
    Wait m_wait;
    double m_dueSeconds = 0;
    int64_t m_pausedInFrame = -1;
    bool m_isStepping = false;
    bool m_isStopped = false;
};

TaskRunner::TaskRunner() = default;
TaskRunner::~TaskRunner() = default;

TaskRunner& TaskRunner::Instance() { return ProcessWide<TaskRunner>(); }

void TaskRunner::Start(ObjectId owner, Task task) {
    if (!task)
        throw NullError("A null task cannot be started.");
    // The run has its own allocation, so it stays put if its first step starts further tasks and
    // the list grows.
    m_runs.emplace_back(std::make_unique<Run>(owner, std::move(task)))->ResumeIfDue(false);
}

// By index, here and below: what a task does when it steps or stops may start further tasks.
template <class Predicate>
void TaskRunner::StopWhere(Predicate matches) {
    // The count is fixed beforehand: a task started by a disposal is not stopped with the others.
    for (size_t i = 0, count = m_runs.size(); i < count; ++i) {
        if (matches(*m_runs[i]))
            m_runs[i]->Stop();
    }
}

void TaskRunner::Stop(ObjectId owner, const Task& task) {
    // The caller's pointer may live in the very task that is stopped.
    StopWhere([owner, task](const Run& run) { return run.Owner() == owner && run.StartedWith(task); });
}

void TaskRunner::StopAllOf(ObjectId owner) {
    StopWhere([owner](const Run& run) { return run.Owner() == owner; });
}

void TaskRunner::StopAll() {
    StopWhere([](const Run&) { return true; });
}

void TaskRunner::RunAfterUpdates() { ResumeDue(false); }
void TaskRunner::RunAtEndOfFrame() { ResumeDue(true); }

void TaskRunner::ResumeDue(bool atEndOfFrame) {
    for (size_t i = 0, count = m_runs.size(); i < count; ++i)
        m_runs[i]->ResumeIfDue(atEndOfFrame);
    // Runs leave the list only here, after the loop, so a stop in mid-pass shifts no index.
    std::erase_if(m_runs, [](const auto& run) { return run->IsOver(); });
}

}  // namespace Zorlo::Engine
