#include "framework/core/tasks/XTaskMgr.h"

#include <algorithm>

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
    m_live.reserve(kInitSize / kSlotsPerWord);
}

XTaskMgr::~XTaskMgr() { DoEnd(); }

bool XTaskMgr::StartTask(int32_t lcoKey, Task task) {
    if (!task)
        throw NullError("A null task cannot be started.");
    StackPtr stack = m_objStackIEnumeratorPool.TakeObject();
    stack->SetKey(lcoKey);
    stack->Push(std::move(task));
    TaskStack* const bare = stack.get();
    return Start({std::move(stack), lcoKey, bare});
}

bool XTaskMgr::StartTask(int32_t lcoKey, TaskPtr task) {
    if (!task)
        throw NullError("A null task cannot be started.");
    return Start({std::move(task), lcoKey});
}

bool XTaskMgr::Start(Slot slot) {
    const ActiveRuns::Run run(m_runs);
    const bool waits = slot.task->Step(run);
    if (run.IsInterrupted())
        return false;
    if (!waits) {
        Recycle(std::move(slot));
        return false;
    }
    AddTask(std::move(slot));
    return true;
}

void XTaskMgr::StopTask(int32_t lcoKey) {
    if (const size_t* stackIndex = m_keys.Find(lcoKey))
        RemoveTask(*stackIndex, lcoKey);
}

// The holes are those that the pass jumps over: a task stopped ahead of it counts, one stopped behind it does
// not. Slots added meanwhile are reached too.
void XTaskMgr::OnRunTask(int32_t /*deltaTimes*/) {
    const ActiveRuns::Run run(m_runs);
    size_t holes = 0;
    for (size_t i = 0; i < m_list.size(); ++i) {
        const size_t live = NextLive(i);
        holes += live - i;
        if (live == m_list.size())
            break;
        i = live;
        const Slot& slot = m_list[i];
        if (!slot.task->IsRunning() && !m_holder.IsPauseTask(slot.key))
            StepTask(slot, run);
        if (run.IsInterrupted())
            return;
    }
    if (++m_frame >= kResizeFrame || holes >= static_cast<size_t>(kWarningSize))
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
        if (m_list.back().task)
            StopTask(m_list.back().key);
        else
            m_list.pop_back();
    }
    m_frame = 0;
}

/// The copy of the slot keeps a stopped task whole until its step has returned.
void XTaskMgr::StepTask(Slot slot, const ActiveRuns::Run& run) {
    const bool waits = slot.task->Step(run);
    if (run.IsInterrupted())
        return;
    if (slot.task->IsStopped())
        Recycle(std::move(slot));
    else if (!waits)
        StopTask(slot.key);
}

void XTaskMgr::AddTask(Slot slot) {
    m_keys.Add(slot.key, m_list.size());
    if (m_list.size() == m_list.capacity())
        m_list.reserve(m_list.size() + kChunkSize);
    m_list.push_back(std::move(slot));
    MarkLastLive();
}

void XTaskMgr::RemoveTask(size_t stackIndex, int32_t key) {
    Slot slot = std::exchange(m_list[stackIndex], {});
    MarkEnded(stackIndex);
    m_keys.Remove(key);
    slot.task->Stop();
    if (!slot.task->IsRunning())
        Recycle(std::move(slot));
}

void XTaskMgr::RemoveUnused() {
    m_frame = 0;
    if (std::erase_if(m_list, [](const Slot& slot) { return !slot.task; }) == 0)
        return;
    for (size_t i = 0; i < m_list.size(); ++i)
        m_keys[m_list[i].key] = i;
    // All that is left is live.
    const size_t full = m_list.size() / kSlotsPerWord;
    std::fill_n(m_live.begin(), full, ~uint64_t{0});
    std::fill(m_live.begin() + static_cast<ptrdiff_t>(full), m_live.end(), 0);
    if (const size_t rest = m_list.size() % kSlotsPerWord; rest != 0)
        m_live[full] = BitOf(rest) - 1;
}

// A task of its own goes with its owner; a stack goes back to the pool.
void XTaskMgr::Recycle(Slot slot) {
    if (!slot.stack)
        return;
    slot.stack->Release();
    m_objStackIEnumeratorPool.PutObject(StackPtr(std::move(slot.task), slot.stack));
}

}  // namespace Zorlo
