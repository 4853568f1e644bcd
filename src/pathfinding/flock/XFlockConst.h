/// The group rules' constants of the leader-following boids.
#pragma once

#include <cstdint>

namespace Zorlo::XFlockConst {

inline constexpr float MaxSpeed = 2.0f;
/// The least and the most of a rule's pull.
inline constexpr float MinUrgency = 0.05f;
inline constexpr float MaxUrgency = 0.1f;
/// How much the rules together may change the velocity in one step.
inline constexpr float MaxChanges = 20.0f;
inline constexpr float DesiredSpeed = 1.0f;
inline constexpr float KeepAwayDist = 6.0f;
/// The distance a boid keeps to its nearest flockmate.
inline constexpr float SeparationDist = 3.0f;
inline constexpr int32_t MaxBoids = 100;
inline constexpr int32_t MaxFlocks = 20;
inline constexpr float Default_Perception_Range = 10.0f;
inline constexpr float GRAVITY = 9.80665f;
inline constexpr float INFINITY_DISTANCE = 999999.0f;

}  // namespace Zorlo::XFlockConst
