/// Lets a container learn what its own callbacks have done to it. Each operation that calls out keeps a Run
/// on the stack, and looks at it afterwards instead of at the container, which may be empty or gone.
#pragma once

#include <utility>

namespace Zorlo {

class ActiveRuns {
public:
    class Run {
    public:
        explicit Run(ActiveRuns& runs) : m_runs(&runs), m_outer(std::exchange(runs.m_innermost, this)) {}
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        ~Run() {
            if (m_runs)
                m_runs->m_innermost = m_outer;
        }

        /// The container was emptied or destroyed since this run began.
        bool IsInterrupted() const { return m_isInterrupted; }
        bool IsOwnerGone() const { return m_runs == nullptr; }

    private:
        friend class ActiveRuns;

        ActiveRuns* m_runs;
        Run* m_outer;
        bool m_isInterrupted = false;
    };

    ActiveRuns() = default;
    ActiveRuns(const ActiveRuns&) = delete;
    ActiveRuns& operator=(const ActiveRuns&) = delete;
    ~ActiveRuns() {
        InterruptAll();
        for (Run* run = m_innermost; run; run = run->m_outer)
            run->m_runs = nullptr;
    }

    void InterruptAll() {
        for (Run* run = m_innermost; run; run = run->m_outer)
            run->m_isInterrupted = true;
    }

private:
    Run* m_innermost = nullptr;
};

}  // namespace Zorlo
