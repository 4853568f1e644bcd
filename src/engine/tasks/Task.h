/// Resumable tasks: work that is spread over frames. Most are coroutines:
///
///     Task Blink(Handle<SceneObject> lamp) {
///         lamp->SetActive(false);
///         co_yield Wait::Seconds(0.5f);
///         co_yield FadeIn(lamp);  // Runs nested, to its end.
///     }
///
/// A coroutine does not start until it is first advanced, so it takes its arguments by value, and is never
/// a lambda with captures.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Zorlo {

class ITask;
using Task = std::shared_ptr<ITask>;

/// A wait that the engine asks once per frame.
class IWaitCondition {
public:
    virtual ~IWaitCondition() = default;
    virtual bool keepWaiting() = 0;
};

/// What a task hands out when it pauses.
class Wait {
public:
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Condition, Nested };

    Wait() = default;

    /// A null task or condition waits for the next frame.
    template <std::derived_from<ITask> T>
    Wait(std::shared_ptr<T> task) : m_kind(task ? Kind::Nested : Kind::NextFrame), m_task(std::move(task)) {}
    template <std::derived_from<IWaitCondition> T>
    Wait(std::shared_ptr<T> condition)
        : m_kind(condition ? Kind::Condition : Kind::NextFrame), m_condition(std::move(condition)) {}

    static Wait NextFrame() { return {}; }
    /// After this frame's updates and drawing.
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0}; }
    /// Game time, which follows the time scale.
    static Wait Seconds(float seconds) { return {Kind::Seconds, seconds}; }
    static Wait RealSeconds(float seconds) { return {Kind::RealSeconds, seconds}; }

    Kind GetKind() const { return m_kind; }
    float Duration() const { return m_seconds; }
    const Task& NestedTask() const { return m_task; }
    const std::shared_ptr<IWaitCondition>& Condition() const { return m_condition; }

private:
    Wait(Kind kind, float seconds) : m_kind(kind), m_seconds(seconds) {}

    Kind m_kind = Kind::NextFrame;
    float m_seconds = 0;
    Task m_task;
    std::shared_ptr<IWaitCondition> m_condition;
};

class ITask {
public:
    virtual ~ITask() = default;

    /// Runs up to the next pause; false once the task has finished. The caller keeps the task alive
    /// meanwhile. An error that escapes finishes the task.
    virtual bool MoveNext() = 0;
    /// What the task handed out at its last pause.
    virtual Wait Current() const { return {}; }
    /// Most tasks cannot start over, and throw NotImplementedError.
    virtual void Reset();
    /// The task was stopped and will not be advanced again: it lets go of what it holds.
    virtual void Dispose() {}
};

namespace Detail {

class TaskPromise {
public:
    Task get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait wait) {
        current = std::move(wait);
        return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Wait current;
    std::exception_ptr error;
};

}  // namespace Detail

}  // namespace Zorlo

template <class... Args>
struct std::coroutine_traits<Zorlo::Task, Args...> {
    using promise_type = Zorlo::Detail::TaskPromise;
};
