/// Lets an interpreted class be a resumable task: the engine steps it once per frame, and what it hands out
/// (a Wait or a task, or nothing for the next frame) says when to step it again.
#pragma once

#include "engine/tasks/Task.h"
#include "hotfix/adaptors/ClassAdaptorObject.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"

namespace Zorlo {

struct IEnumeratorAdaptor {
    class Adaptor final : public ITask, public ClassAdaptorObject {
    public:
        bool MoveNext() override;
        Wait Current() const override;
        void Reset() override { Forward(3); }
        void Dispose() override { Forward(1); }

    protected:
        std::vector<AdaptHelper::AdaptMethod> Methods() const override {
            return {{"Current", 0, "ITask.Current"},
                    {"Dispose", 0, "ITask.Dispose"},
                    {"MoveNext", 0},
                    {"Reset", 0}};
        }
    };

    /// Stands for a list of native types rather than one base.
    class Registration final : public SharedAdaptorOf<Adaptor, ITask> {
    public:
        const HotBind::ClassInfo* BaseCLRType() const override { return nullptr; }
        std::vector<const HotBind::ClassInfo*> BaseCLRTypes() const override {
            return {&HotBind::ClassInfo::Of<ITask>()};
        }
    };
};

}  // namespace Zorlo
