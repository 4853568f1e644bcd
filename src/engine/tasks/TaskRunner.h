/// Steps the tasks that run on components, in the order in which they were started. A task that throws is
/// logged and ends; any task may stop any other, or itself.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/tasks/Task.h"

namespace Zorlo::Engine {

class TaskRunner {
public:
    TaskRunner();
    ~TaskRunner();

    static TaskRunner& Instance();

    /// Runs the first step before it returns.
    void Start(ObjectId owner, Task task);
    /// Stops the task together with those nested in it.
    void Stop(ObjectId owner, const Task& task);
    void StopAllOf(ObjectId owner);
    void StopAll();

    void RunAfterUpdates();
    void RunAtEndOfFrame();

private:
    class Run;

    template <class Predicate>
    void StopWhere(Predicate matches);
    void ResumeDue(bool atEndOfFrame);

    std::vector<std::unique_ptr<Run>> m_runs;
};

}  // namespace Zorlo::Engine
