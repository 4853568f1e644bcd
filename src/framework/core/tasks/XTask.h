/// Wraps a task so that whoever holds the wrapper can end it, without knowing who runs it.
#pragma once

#include "engine/tasks/Task.h"

namespace Zorlo {

class XTask final : public ITask {
public:
    explicit XTask(Task task) : m_it(std::move(task)) {}

    /// The next advance finishes, without the wrapped task.
    void SetStop() { m_bStop = true; }

    bool MoveNext() override {
        const Task task = m_it;  // It may reset its own wrapper.
        return !m_bStop && task && task->MoveNext();
    }
    Wait Current() const override { return m_it ? m_it->Current() : Wait(); }
    /// Drops the wrapped task.
    void Reset() override { m_it.reset(); }
    void Dispose() override {
        if (const Task task = std::move(m_it))
            task->Dispose();
    }

private:
    Task m_it;
    bool m_bStop = false;
};

}  // namespace Zorlo
