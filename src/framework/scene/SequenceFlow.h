/// Plays the sequences of the directors on its object and below it one after the other, in the order in
/// which they stand in the tree, each director switched on only while it plays.
#pragma once

#include <vector>

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

class SequenceDirectorHelper;

class SequenceFlow final : public XBehaviour {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    std::vector<Handle<SequenceDirectorHelper>> Directors;
    Handle<SequenceDirectorHelper> cur;  ///< The one that plays, or played last.
    int32_t Index = 0;                   ///< Of the one to play next.

private:
    void OnCreate() override;
    /// Ends with the component.
    static Task Play(Handle<SequenceFlow> self);
};

}  // namespace Zorlo
