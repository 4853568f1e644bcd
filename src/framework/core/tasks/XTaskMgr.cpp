#include "framework/core/tasks/XTaskMgr.h"

namespace Zorlo {
namespace {

constexpr size_t kInitSize = 256;
constexpr size_t kChunkSize = 128;
/// The slots are compacted after this many passes, or by a pass that meets this many holes.
constexpr int32_t kResizeFrame = 64;
constexpr int32_t kWarningSize = 64;

}  // namespace

XTaskMgr::XTaskMgr(const ITaskHolder& holder)
    : m_holder(holder), m_objStackIEnumeratorPool(Bind<&XTaskMgr::CreateXStackInst>()) {
    m_list.reserve(kInitSize);
}

XTaskMgr::~XTaskMgr() { DoEnd(); }

bool XTaskMgr::StartTask(int32_t lcoKey, Task task) {
    if (!task)
        throw NullError("A null task cannot be started.");
    StackPtr stack = m_objStackIEnumeratorPool.TakeObject();
    stack->SetKey(lcoKey);
    stack->Push(std::move(task));

    const ActiveRuns::Run run(m_runs);
    stack->DoTask(run);
    if (run.IsInterrupted())
        return false;
    if (stack->count() == 0) {
        Recycle(std::move(stack));
        return false;
    }
    AddTask(lcoKey, std::move(stack));
    return true;
}

void XTaskMgr::StopTask(int32_t lcoKey) {
    if (const size_t* stackIndex = m_keys.Find(lcoKey))
        RemoveTask(*stackIndex, lcoKey);
}

void XTaskMgr::OnRunTask(int32_t /*deltaTimes*/) {
    const ActiveRuns::Run run(m_runs);
    int32_t holes = 0;
    for (size_t i = 0; i < m_list.size(); ++i) {
        if (!m_list[i])
            ++holes;
        else if (!m_list[i]->IsRunning() && !m_holder.IsPauseTask(m_list[i]->key()))
            StepTask(m_list[i], run);
        if (run.IsInterrupted())
            return;
    }
    if (++m_frame >= kResizeFrame || holes >= kWarningSize)
        RemoveUnused();
}

void XTaskMgr::DoBegin() {
    DoEnd();
    m_objStackIEnumeratorPool.DoBegin();
}

// Until none is left, because a task may start or stop others as it is disposed of.
void XTaskMgr::DoEnd() {
    m_runs.InterruptAll();
    while (!m_list.empty()) {
        if (m_list.back())
            StopTask(m_list.back()->key());
        else
            m_list.pop_back();
    }
    m_frame = 0;
}

/// The copy of `stack` keeps a stopped task whole until its step has returned.
void XTaskMgr::StepTask(StackPtr stack, const ActiveRuns::Run& run) {
    stack->DoTask(run);
    if (run.IsInterrupted())
        return;
    if (stack->IsStopped())
        Recycle(std::move(stack));
    else if (stack->count() == 0)
        StopTask(stack->key());
}

void XTaskMgr::AddTask(int32_t lcoKey, StackPtr stack) {
    m_keys.Add(lcoKey, m_list.size());
    if (m_list.size() == m_list.capacity())
        m_list.reserve(m_list.size() + kChunkSize);
    m_list.push_back(std::move(stack));
}

void XTaskMgr::RemoveTask(size_t stackIndex, int32_t key) {
    StackPtr stack = std::move(m_list[stackIndex]);
    m_keys.Remove(key);
    stack->Stop();
    if (!stack->IsRunning())
        Recycle(std::move(stack));
}

void XTaskMgr::RemoveUnused() {
    m_frame = 0;
    if (std::erase(m_list, nullptr) == 0)
        return;
    for (size_t i = 0; i < m_list.size(); ++i)
        m_keys[m_list[i]->key()] = i;
}

void XTaskMgr::Recycle(StackPtr stack) {
    stack->Release();
    m_objStackIEnumeratorPool.PutObject(std::move(stack));
}

}  // namespace Zorlo
