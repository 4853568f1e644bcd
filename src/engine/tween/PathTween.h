/// Moves a transform along a smooth curve through waypoints in the world. The curve starts where the
/// transform is at the first step and passes through every waypoint in turn: a Catmull-Rom curve in all three
/// axes, whose two ends repeat the first and the last point. The transform travels along it at a speed that
/// follows the easing, measured on straight pieces of a tenth of each stretch between two points.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Zorlo::Engine {

class PathTween final : public Tween {
public:
    static constexpr int32_t kSubdivisionsPerSegment = 10;

    PathTween(Transform& transform, std::vector<Vector3> waypoints, float seconds);

private:
    void Begin() override;
    void ShowAt(double seconds) override;
    double Length() const override { return m_seconds; }

    Handle<Transform> m_transform;
    std::vector<Vector3> m_waypoints;
    double m_seconds;
    std::vector<Vector3> m_curve;  ///< The pieces' ends, from the start to the last waypoint.
    std::vector<float> m_reach;    ///< The distance along the curve to each end.
};

}  // namespace Zorlo::Engine
