/// Drives a model's spring bones once a frame, after every update: for resumeTime seconds after each Run
/// they swing, and in every frame they ease toward their animated pose.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"

namespace Zorlo {

class SpringBone;

class SpringManager final : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Hands the settings below to every listed bone.
    void Init();
    /// Opens a window of resumeTime seconds of simulation; a second Run starts it again.
    void Run();
    /// Marks the manager stopped; a window that is open runs to its end.
    void Stop();
    /// The frame step with that frame time: what the late update runs.
    void Step(float deltaSeconds);

    float RunTime() const { return runTime; }

    Engine::Vector3 boneAxis{-1, 0, 0};
    float radius = 0.05f;
    float stiffnessForce = 0.01f;
    float dragForce = 0.4f;
    Engine::Vector3 springForce{0, -0.0001f, 0};
    bool debug = true;
    /// Seconds of simulation after each Run.
    float resumeTime = 0.1f;
    std::vector<Handle<SpringBone>> springBones;
    bool isRuning = false;
    bool isStoping = false;

private:
    void OnLateUpdate() override;

    float runTime = 0;  ///< Seconds of simulation left.
};

}  // namespace Zorlo
