/// zorlo-sweep: many generated battles and crowd scenes, each printed as one line of JSON, so that builds
/// for other compilers and processors can be compared line by line (tools/compare-battles).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Zorlo::Sweep {

/// A change of the smallest unit that a test makes to every battle of a run in one battle frame, to show
/// that the comparison names the first battle and frame that differ.
struct Fault {
    enum class Kind { Mover, Damage, Random };
    Kind kind = Kind::Mover;
    int32_t frame = 0;  ///< The battle frame after which the change is made.
};

/// Plays each start file as the player's client would, its recorded inputs sent as the player's own in
/// their frames, then replays the record that the battle kept, and prints one line for each file, in order.
/// False if a battle could not be run; the lines before it have been written.
bool RunBattles(const std::vector<std::string>& files, const std::optional<Fault>& fault, std::ostream& out);

/// Runs the crowd scenes of the seeds first..last, one line for each, in order: downward when last is
/// below first, to show that a scene does not depend on those before it. False if a scene could not be run;
/// the lines before it have been written.
bool RunCrowdScenes(int32_t first, int32_t last, std::ostream& out);

}  // namespace Zorlo::Sweep
