#include "framework/scene/SequenceFlow.h"

#include "engine/animation/SequenceDirector.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/SequenceDirectorHelper.h"

namespace Zorlo {

void SequenceFlow::VisitFields(Engine::FieldVisitor& visit) { visit("Index", Index); }

void SequenceFlow::OnCreate() {
    Directors = Owner().GetComponentsInChildren<SequenceDirectorHelper>();
    for (const Handle<SequenceDirectorHelper> helper : Directors) {
        helper->Director().SetEnabled(false);
        helper->Init();
    }
    StartTask(Play(Handle<SequenceFlow>(this)));
}

// A director that is not playing once started finishes in the same frame. The task ends with this
// component; an index beyond the list throws.
Task SequenceFlow::Play(Handle<SequenceFlow> self) {
    for (; self->Index < static_cast<int32_t>(self->Directors.size()); ++self->Index) {
        self->cur = self->Directors.at(static_cast<size_t>(self->Index));
        XLog::LogWarning("Sequence " + self->cur->Name() + " started");
        Engine::SequenceDirector& director = self->cur->Director();
        director.SetEnabled(true);
        director.Play();
        // Through the handle: the object may go while its sequence plays.
        while (self->cur->Director().IsPlaying())
            co_yield Wait::NextFrame();
        self->cur->Director().SetEnabled(false);
        XLog::LogWarning("Sequence " + self->cur->Name() + " finished");
    }
}

}  // namespace Zorlo
