/// Gives the director on its object the sequence that the object names, loaded when a flow prepares it.
#pragma once

#include <string>

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
class SequenceDirector;
}

class SequenceDirectorHelper final : public XBehaviour {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// The director on the same object, found once. Throws NullError when the object has none.
    Engine::SequenceDirector& Director();
    /// Loads the sequence at once, gives it to the director and makes the director one of its users, so that
    /// it stays loaded while the director lives. A failed load is logged and leaves no sequence.
    void Init();

    std::string Asset;  ///< The sequence's asset path.

private:
    Handle<Engine::SequenceDirector> director;
};

}  // namespace Zorlo
