/// A single cloud of fog that now and then appears near the map camera, drifts and fades away again. It
/// sits on the main camera's scene object. Main thread only.
///
/// The cycle: `MaxLoopInterval` seconds after the component starts, it runs. Then, while it runs, a cloud
/// is placed near the camera once more than `MaxLoopInterval` seconds have passed without one, fades in
/// over 0.8 s, stays `MinHoldTime` to `MaxHoldTime` - 1 whole seconds from its placement, fades out over
/// 0.8 s, and the wait starts again. The cloud drifts along its own x axis all the while. Its places and
/// times come from the presentation's random numbers.
#pragma once

#include <string_view>

#include "engine/tasks/Task.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo::Engine {
struct SpriteRenderer;
}

namespace Zorlo {

class FogCtrl final : public XBehaviour {
public:
    /// The cloud's template, taken from the shared scene-object pools.
    static constexpr std::string_view kCloudTemplate = "mapFog.template";
    static constexpr float kFadeSeconds = 0.8f;

    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Takes the cloud from its pool when there is none yet, and hides it at once.
    void Init();
    /// Init, then runs the cycle from the start of a wait.
    void Run();
    /// Halts the cycle where it is; a fade under way still ends.
    void Stop();
    /// Ends the cycle and gives the cloud back to its pool.
    void Dispose();

    /// Seconds since the last placement or the start of the last fade-out.
    float Time() const { return time; }
    bool IsShowing() const { return showing; }
    bool IsRunning() const { return run; }
    int32_t HoldTime() const { return holdTime; }
    Handle<Engine::SpriteRenderer> Cloud() const { return m_spriteRenderer; }

    /// Seconds before the first cloud's wait, and the least wait between clouds.
    int32_t MaxLoopInterval = 10;
    /// The least seconds that a cloud stays, and the bound, excluded, of the most.
    int32_t MinHoldTime = 20;
    int32_t MaxHoldTime = 30;
    /// Thousandths of a world unit a frame.
    float Speed = 2;

private:
    void OnStart() override;
    void OnUpdate() override;
    static Task StartCycle(Handle<FogCtrl> self);
    void PlaceCloud();
    /// Fades the cloud's alpha to `alpha`, and then sets `showing` to `showingAfter`.
    void FadeTo(float alpha, bool showingAfter);

    float time = 0;
    bool showing = false;
    bool run = false;
    int32_t holdTime = 0;
    Handle<Engine::SceneObject> m_cloud;
    Handle<Engine::SpriteRenderer> m_spriteRenderer;
};

}  // namespace Zorlo
