/// Emits, moves and ages the particles of an effect; the ParticleRenderer beside it draws them. A system
/// runs in game time times its simulation speed, so a speed of 0 holds it still where it is. Its
/// randomness is the presentation's own, never a battle's.
///
/// A cycle lasts `duration` seconds: particles flow at `rateOverTime` a second and come in bursts at the
/// times given, and a looping system starts the next cycle when one ends. A system that does not loop
/// stops emitting at the end of its cycle and stops playing once its last particle has died. Sizes are in
/// metres, whatever the object's scale.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

class FieldVisitor;

/// Where new particles start and which way they go. Sphere: anywhere inside a sphere of `radius`, outward
/// from its centre. Cone: from a disc of `radius` across the object's z axis, within `angle` degrees of
/// that axis. Box: anywhere inside a box of `boxSize` around the object, along its z axis.
ZORLO_ENUM(ParticleShape, Sphere, Cone, Box);
/// Local particles move with their object; world particles stay where they were emitted.
ZORLO_ENUM(ParticleSpace, Local, World);
ZORLO_ENUM(ParticleStopBehavior, StopEmitting, StopEmittingAndClear);

/// A value drawn evenly between two bounds each time it is needed; equal bounds give a constant.
struct ParticleRange {
    float min = 0;
    float max = 0;

    void VisitFields(FieldVisitor& visit);
    float Pick() const;
};

/// A colour drawn between two colours, channel by channel with one fraction.
struct ParticleColorRange {
    Color min{1, 1, 1, 1};
    Color max{1, 1, 1, 1};

    void VisitFields(FieldVisitor& visit);
    Color Pick() const;
};

/// So many particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int32_t count = 0;

    void VisitFields(FieldVisitor& visit);
};

/// A point of a curve over a particle's life: `time` runs from 0 at birth to 1 at death. Between points the
/// value runs straight; before the first and after the last it stays.
struct ParticleSizeKey {
    float time = 0;
    float size = 1;

    void VisitFields(FieldVisitor& visit);
};

struct ParticleColorKey {
    float time = 0;
    Color color{1, 1, 1, 1};

    void VisitFields(FieldVisitor& visit);
};

struct Particle {
    /// In the system's simulation space, in metres and metres a second.
    Vector3 position{0};
    Vector3 velocity{0};
    /// Seconds.
    float age = 0;
    float lifetime = 1;
    /// Metres across, before the size over life.
    float startSize = 1;
    /// Degrees about the line of sight.
    float rotation = 0;
    Color startColor{1, 1, 1, 1};
};

struct ParticleSystem final : Component {
    /// The steps in which Simulate runs, so that a long jump ages and moves like ordinary frames.
    static constexpr float kSimulateStep = 1.0f / 30;

    void VisitFields(FieldVisitor& visit) override;

    /// Starts emitting from the start of a cycle, unless it is emitting already. Particles still alive stay.
    void Play(bool withChildren = true);
    /// Emits no more; what is alive lives on unless told to clear.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every particle; whether it plays does not change.
    void Clear(bool withChildren = true);
    /// Runs the simulation `seconds` ahead at once, at speed 1, from a fresh start when `restart`, whether or
    /// not it was playing; it plays on from there.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    /// From Play until Stop, or, without a loop, until the cycle has ended and no particle is left.
    bool IsPlaying() const { return m_isPlaying; }
    bool IsEmitting() const { return m_isEmitting; }
    /// Seconds into the current cycle.
    float Time() const { return m_time; }
    int32_t ParticleCount() const { return static_cast<int32_t>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }

    /// A particle's size and colour now, with the curves over its life applied.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    /// The tile of the texture sheet that a particle shows now, as left, top, right, bottom fractions of the
    /// texture; the whole texture without a sheet. The tiles run left to right, top to bottom, once over
    /// the particle's life.
    glm::vec4 SheetRectOf(const Particle& particle) const;

    // The main settings.
    /// Seconds of one cycle.
    float duration = 5;
    bool loop = true;
    /// Plays from the start each time the object becomes active.
    bool playOnAwake = true;
    ParticleRange startLifetime{5, 5};
    /// Metres a second.
    ParticleRange startSpeed{5, 5};
    ParticleRange startSize{1, 1};
    /// Degrees.
    ParticleRange startRotation{0, 0};
    ParticleColorRange startColor;
    /// Times the pull of 9.81 m/s² down the world's y axis.
    float gravityModifier = 0;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    /// Multiplies game time; 0 pauses. A negative speed counts as 0.
    float simulationSpeed = 1;
    /// New particles are dropped while this many live.
    int32_t maxParticles = 1000;

    // Emission.
    /// Particles a second while emitting.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // The shape; without it particles start at the object and go along its z axis.
    bool shapeEnabled = true;
    ParticleShape shape = ParticleShape::Cone;
    /// Metres.
    float radius = 1;
    /// Degrees from the axis, for the cone.
    float angle = 25;
    Vector3 boxSize{1};

    // Over each particle's life; empty lists change nothing.
    /// Multiplies the start size.
    std::vector<ParticleSizeKey> sizeOverLifetime;
    /// Multiplies the start colour.
    std::vector<ParticleColorKey> colorOverLifetime;

    // The texture sheet: the renderer's texture cut into tiles; one tile each way is the whole picture.
    int32_t sheetTilesX = 1;
    int32_t sheetTilesY = 1;

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    /// The systems that a call with children reaches: this one and those below it, active or not.
    std::vector<ParticleSystem*> WithChildren(bool withChildren);
    void Restart();
    /// Ages, moves and emits over that many seconds of simulation.
    void Advance(float seconds);
    void EmitOverCycle(float from, float to);
    void Emit(int32_t count);
    void PlaceNew(Particle& particle) const;

    std::vector<Particle> m_particles;
    float m_time = 0;
    /// Fractions of a particle owed by the rate, carried from one frame to the next.
    float m_emitCarry = 0;
    bool m_isPlaying = false;
    bool m_isEmitting = false;
};

}  // namespace Zorlo::Engine
