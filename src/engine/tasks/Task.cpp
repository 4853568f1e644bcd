/*
 * Makes a coroutine into a task that owns its frame: each step resumes the body up to its next
 * yield, and the frame is destroyed when the body ends, on disposal, or with the task.
 */
#include "engine/tasks/Task.h"

#include "engine/base/Errors.h"

namespace Zorlo {

namespace {

class CoroutineTask final : public ITask {
public:
    using Frame = std::coroutine_handle<Detail::TaskPromise>;

    explicit CoroutineTask(Frame frame) : m_frame(frame) {}
    ~CoroutineTask() override { FreeFrame(); }

    bool MoveNext() override {
        if (m_isRunning)
            throw std::logic_error("A task cannot advance itself.");
        if (!m_frame)
            return false;

        m_frame.promise().current = {};
        m_isRunning = true;
        m_frame.resume();
        m_isRunning = false;

        // Copied out before the frame goes, since the promise that holds the error dies with it.
        const std::exception_ptr error = m_frame.promise().error;
        if (m_frame.done() || m_isDisposed)
            FreeFrame();
        if (error)
            std::rethrow_exception(error);
        // A task that disposed of itself in this step has no frame left, so it counts as finished
        // even if it paused at a yield.
        return static_cast<bool>(m_frame);
    }

    Wait Current() const override { return m_frame ? m_frame.promise().current : Wait(); }

    // A task that stops itself still needs its frame until the step returns.
    void Dispose() override {
        m_isDisposed = true;
        if (!m_isRunning)
            FreeFrame();
    }

private:
    void FreeFrame() {
        if (const Frame frame = std::exchange(m_frame, nullptr))
            frame.destroy();
    }

    Frame m_frame;
    bool m_isRunning = false;
    bool m_isDisposed = false;
};

}  // namespace

void ITask::Reset() { throw NotImplementedError("This task cannot start over."); }

Task Detail::TaskPromise::get_return_object() {
    return std::make_shared<CoroutineTask>(CoroutineTask::Frame::from_promise(*this));
}

}  // namespace Zorlo
