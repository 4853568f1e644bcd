/// The battle's own scheduler. It knows nothing of time: each pass advances every task once, in the order in
/// which they became live, and any wait other than a nested task lasts one pass.
///
/// A task may start and stop tasks, itself included, and may end the scheduler. A task's error reaches the
/// caller and cuts the pass short.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/core/containers/ActiveRuns.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/pools/XNewObjPool.h"
#include "framework/core/tasks/ITaskHolder.h"
#include "framework/core/tasks/ScheduledTask.h"
#include "framework/core/tasks/TaskStack.h"

namespace Zorlo {

class XTaskMgr final : public IHolderWidget {
public:
    explicit XTaskMgr(const ITaskHolder& holder);
    ~XTaskMgr() override;

    /// Runs the first step at once, and only then makes the task live under the key: false when it has
    /// already finished. A task started during a pass steps once more in that pass. A key that is live
    /// throws.
    bool StartTask(int32_t lcoKey, Task task);
    /// The same for a task that never nests another, which runs as it is, without a stack.
    bool StartTask(int32_t lcoKey, std::shared_ptr<ScheduledTask> task);
    /// Does nothing for a key that is not live.
    void StopTask(int32_t lcoKey);
    bool ContainsTask(int32_t lcoKey) const { return m_keys.ContainsKey(lcoKey); }

    void OnRunTask(int32_t deltaTimes);

    /// Both stop every task.
    void DoBegin() override;
    void DoEnd() override;

    /// The slots that a pass walks, those of ended tasks included.
    size_t SlotCount() const { return m_list.size(); }

private:
    using StackPtr = std::shared_ptr<TaskStack>;
    using TaskPtr = std::shared_ptr<ScheduledTask>;

    /// A live task. One that ended leaves a null task, so that no index moves during a pass.
    struct Slot {
        TaskPtr task;
        int32_t key = 0;
        TaskStack* stack = nullptr;  ///< The task itself when it is a stack of the pool's.
    };

    static StackPtr CreateXStackInst() { return std::make_shared<TaskStack>(); }

    bool Start(Slot slot);
    void StepTask(Slot slot, const ActiveRuns::Run& run);
    void AddTask(Slot slot);
    void RemoveTask(size_t stackIndex, int32_t key);
    void RemoveUnused();
    void Recycle(Slot slot);

    static constexpr size_t kSlotsPerWord = 64;

    /// The first live slot at `from` or after it, else the end of the slots.
    size_t NextLive(size_t from) const {
        size_t word = from / kSlotsPerWord;
        if (word >= m_live.size())
            return m_list.size();
        uint64_t bits = m_live[word] & (~uint64_t{0} << (from % kSlotsPerWord));
        while (bits == 0) {
            if (++word == m_live.size())
                return m_list.size();
            bits = m_live[word];
        }
        return word * kSlotsPerWord + static_cast<size_t>(std::countr_zero(bits));
    }

    static uint64_t BitOf(size_t index) { return uint64_t{1} << (index % kSlotsPerWord); }
    /// Slots become live at the end only, one at a time.
    void MarkLastLive() {
        const size_t index = m_list.size() - 1;
        if (index / kSlotsPerWord == m_live.size())
            m_live.push_back(0);
        m_live[index / kSlotsPerWord] |= BitOf(index);
    }
    void MarkEnded(size_t index) { m_live[index / kSlotsPerWord] &= ~BitOf(index); }

    const ITaskHolder& m_holder;
    XNewObjPool<TaskStack> m_objStackIEnumeratorPool;
    std::vector<Slot> m_list;
    XMap<int32_t, size_t> m_keys;  ///< The slot of each live task.
    /// A bit for each slot, set while it holds a task, so that a pass jumps over the ended ones. The bits
    /// past the last slot are clear.
    std::vector<uint64_t> m_live;
    int32_t m_frame = 0;  ///< Passes since the last compaction.
    ActiveRuns m_runs;
};

}  // namespace Zorlo
