/*
 * Connects the asset path in a visited field with the director on the same object: Init loads the
 * sequence and hands it over, reaching the director through a handle that is filled at first need.
 */
#include "framework/scene/SequenceDirectorHelper.h"

#include "assets/ABMgr.h"
#include "engine/animation/SequenceAsset.h"
#include "engine/animation/SequenceDirector.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo {

void SequenceDirectorHelper::VisitFields(Engine::FieldVisitor& visit) { visit("Asset", Asset); }

Engine::SequenceDirector& SequenceDirectorHelper::Director() {
    // A search that finds nothing is not remembered, so a director added later is found by the
    // next call.
    if (!director)
        director = Owner().GetComponent<Engine::SequenceDirector>();
    if (!director)
        throw NullError("The object " + Name() + " has no sequence director.");
    return *director;
}

// Not tied to the scene: the director's use keeps the sequence.
void SequenceDirectorHelper::Init() {
    ABMgr& assets = ABMgr::instance();
    Engine::SequenceDirector& player = Director();
    player.sequence = assets.LoadAsset<Engine::SequenceAsset>(Asset);
    assets.RequireAsset(Asset, Handle<Engine::Object>(&player));
}

}  // namespace Zorlo
