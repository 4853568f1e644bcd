/*
 * Hands a timeline's length and its activations, each a target with two times, to a visitor under
 * fixed names.
 */
#include "engine/animation/SequenceAsset.h"

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void SequenceAsset::Activation::VisitFields(FieldVisitor& visit) {
    visit("target", target);
    visit("start", start);
    visit("end", end);
}

void SequenceAsset::VisitFields(FieldVisitor& visit) {
    visit("duration", duration);
    visit("activations", activations);
}

}  // namespace Zorlo::Engine
