/// The function that an export generates beside its script classes: it registers every one of them with the
/// compiled-script registry. A program that runs compiled scripts calls it once at its start.
#pragma once

namespace ZGen::CSBattle {

void RegisterAll();

}  // namespace ZGen::CSBattle
