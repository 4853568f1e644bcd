/*
 * Copies one group of settings into the listed bones and steps them: Run fills runTime, Step
 * drains it and, while some is left, calls Force on the bones before Resume eases them back. A
 * bone whose handle gives null is skipped.
 */
#include "battle/view/spring/SpringManager.h"

#include "battle/view/spring/SpringBone.h"
#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo {

void SpringManager::VisitFields(Engine::FieldVisitor& visit) {
    visit("boneAxis", boneAxis);
    visit("radius", radius);
    visit("stiffnessForce", stiffnessForce);
    visit("dragForce", dragForce);
    visit("springForce", springForce);
    visit("debug", debug);
    visit("resumeTime", resumeTime);
    visit("springBones", springBones);
}

void SpringManager::Init() {
    for (const Handle<SpringBone>& handle : springBones) {
        SpringBone* bone = handle.Get();
        if (!bone)
            continue;
        // The values are copied, so a later change to the manager's settings reaches the bones
        // with the next Init.
        bone->boneAxis = boneAxis;
        bone->radius = radius;
        bone->stiffnessForce = stiffnessForce;
        bone->springForce = springForce;
        bone->dragForce = dragForce;
        bone->debug = debug;
    }
}

void SpringManager::Run() {
    isRuning = true;
    isStoping = false;
    runTime = resumeTime;
}

void SpringManager::Stop() {
    isRuning = false;
    isStoping = true;
}

void SpringManager::Step(float deltaSeconds) {
    if (runTime > 0) {
        runTime -= deltaSeconds;
        // The frame that uses up the window no longer simulates: from 0.1 s with frames of 0.04 s,
        // two steps run and the third leaves -0.02.
        if (runTime > 0) {
            for (const Handle<SpringBone>& bone : springBones) {
                if (SpringBone* live = bone.Get())
                    live->Force(deltaSeconds);
            }
        }
    }
    for (const Handle<SpringBone>& bone : springBones) {
        if (SpringBone* live = bone.Get())
            live->Resume();
    }
}

void SpringManager::OnLateUpdate() { Step(Engine::Time::DeltaSeconds()); }

}  // namespace Zorlo
