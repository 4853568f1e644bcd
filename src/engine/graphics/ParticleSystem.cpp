/*
 * Runs a particle effect on the CPU. Each late update scales the frame's time and hands it to
 * Advance, which first ages and moves the living particles, then walks through the cycle and emits
 * new ones, already aged to the moment of the step at which they appear. Simulate drives the same
 * Advance in fixed steps, so a jump and ordinary play share one path. Emitting and playing are
 * separate states: a system that no longer emits is still advanced until its last particle is
 * gone. Size, colour and sheet tile are not stored but worked out from a particle's age when asked
 * for.
 */
#include "engine/graphics/ParticleSystem.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "math/MathX.h"
#include "math/SaturatingCast.h"

namespace Zorlo::Engine {

namespace {

constexpr float kGravity = 9.81f;
/// However many a file asks for, so that one effect cannot take the memory of the game.
constexpr int32_t kParticleLimit = 100000;
/// A jump of Simulate runs in at most this many steps; what a longer one would add is no longer visible.
constexpr int32_t kMaxSimulateSteps = 20000;
/// A cycle needs a length, or a loop would never leave it.
constexpr float kShortestDuration = 0.01f;

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Evenly over the sphere's surface.
Vector3 RandomDirection() {
    // Bands of equal height on a sphere have equal area, so an even z with an even turn covers the
    // surface evenly; two even angles would crowd the poles.
    const float z = MathX::Random(-1.0f, 1.0f);
    const float turn = MathX::Random(0.0f, glm::two_pi<float>());
    // Rounding could take 1 - z * z just below 0, and the root would then be NaN.
    const float across = std::sqrt(std::max(0.0f, 1 - z * z));
    return {across * std::cos(turn), across * std::sin(turn), z};
}

/// A curve's value at a point of life; keys are taken in the order given, which should be by time.
template <class Key, class Value>
Value Evaluate(const std::vector<Key>& keys, float t, Value Key::*value, Value none) {
    // With keys of 1 at time 0 and 0 at time 1, a t of 0.25 gives 0.75. Two keys at the same time
    // make a jump: exactly there the earlier one counts, and just after it the curve goes on from
    // the later one.
    if (keys.empty())
        return none;
    if (t <= keys.front().time)
        return keys.front().*value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& before = keys[i - 1];
        const Key& after = keys[i];
        if (t > after.time)
            continue;
        const float span = after.time - before.time;
        // Reaching this pair means that t has passed before.time, so the span is positive unless a
        // time is NaN; then the later key's value is taken.
        return span > 0 ? Lerp(before.*value, after.*value, (t - before.time) / span) : after.*value;
    }
    return keys.back().*value;
}

/// A cycle's length in seconds: never so short, nor a number so odd, that a loop could not leave it.
float CycleOf(float duration) { return duration > kShortestDuration ? duration : kShortestDuration; }

float LifeFraction(const Particle& particle) {
    // A lifetime of 0 counts as fully lived, which avoids dividing by it.
    return particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void ParticleRange::VisitFields(FieldVisitor& visit) {
    visit("min", min);
    visit("max", max);
}

float ParticleRange::Pick() const { return min == max ? min : MathX::Random(min, max); }

void ParticleColorRange::VisitFields(FieldVisitor& visit) {
    visit("min", min);
    visit("max", max);
}

// One fraction serves all four channels, so the result lies on the straight line between the two
// colours and never mixes, say, the red of one with the green of the other.
Color ParticleColorRange::Pick() const { return min == max ? min : Lerp(min, max, MathX::Random()); }

void ParticleBurst::VisitFields(FieldVisitor& visit) {
    visit("time", time);
    visit("count", count);
}

void ParticleSizeKey::VisitFields(FieldVisitor& visit) {
    visit("time", time);
    visit("size", size);
}

void ParticleColorKey::VisitFields(FieldVisitor& visit) {
    visit("time", time);
    visit("color", color);
}

void ParticleSystem::VisitFields(FieldVisitor& visit) {
    visit("duration", duration);
    visit("loop", loop);
    visit("playOnAwake", playOnAwake);
    visit("startLifetime", startLifetime);
    visit("startSpeed", startSpeed);
    visit("startSize", startSize);
    visit("startRotation", startRotation);
    visit("startColor", startColor);
    visit("gravityModifier", gravityModifier);
    visit("simulationSpace", simulationSpace);
    visit("simulationSpeed", simulationSpeed);
    visit("maxParticles", maxParticles);
    visit("rateOverTime", rateOverTime);
    visit("bursts", bursts);
    visit("shapeEnabled", shapeEnabled);
    visit("shape", shape);
    visit("radius", radius);
    visit("angle", angle);
    visit("boxSize", boxSize);
    visit("sizeOverLifetime", sizeOverLifetime);
    visit("colorOverLifetime", colorOverLifetime);
    visit("sheetTilesX", sheetTilesX);
    visit("sheetTilesY", sheetTilesY);
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
    if (!withChildren || !HasOwner())
        return {this};
    std::vector<ParticleSystem*> systems;
    for (const Handle<ParticleSystem>& system : Owner().GetComponentsInChildren<ParticleSystem>(true))
        systems.push_back(system.Get());
    return systems;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : WithChildren(withChildren)) {
        // A system that is emitting keeps its place in the cycle. One that was stopped starts at 0
        // again, and owes no fraction of a particle from before.
        if (system->m_isEmitting)
            continue;
        system->m_isPlaying = true;
        system->m_isEmitting = true;
        system->m_time = 0;
        system->m_emitCarry = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* system : WithChildren(withChildren)) {
        // Particles left alive still move and age, since OnLateUpdate goes on while there are any.
        system->m_isPlaying = false;
        system->m_isEmitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear)
            system->m_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : WithChildren(withChildren))
        system->m_particles.clear();
}

void ParticleSystem::Restart() {
    m_particles.clear();
    // Play passes over a system that is emitting, so the flag must fall first for the cycle to
    // start again.
    m_isEmitting = false;
    Play(false);
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    // Written as a negation so that NaN becomes 0 as well as a negative number.
    if (!(seconds > 0))
        seconds = 0;
    for (ParticleSystem* system : WithChildren(withChildren)) {
        // The loop already goes through the children, so each system is started alone; reaching
        // for children here would start the lower ones again.
        if (restart)
            system->Restart();
        else
            system->Play(false);
        // Before the last cycle and the longest life, nothing that happens can still be seen.
        const float cycle = CycleOf(system->duration);
        // With a duration and a lifetime of 5 seconds this is about 10.03. A jump of 60 seconds
        // then skips 49.97, which sets a looping system to 4.97 in its cycle, and the remaining
        // 10.03 bring it to the same point as the full run would.
        const float visible =
            cycle + std::max(system->startLifetime.min, system->startLifetime.max) + kSimulateStep;
        float remaining = seconds;
        if (remaining > visible) {
            const float skipped = remaining - visible;
            system->m_particles.clear();
            if (system->loop) {
                system->m_time = std::fmod(system->m_time + skipped, cycle);
            } else {
                system->m_time = std::min(system->m_time + skipped, cycle);
                // A cycle that ended within the skipped time emits no more, and the first Advance
                // below then finds no particles and ends the playing too.
                system->m_isEmitting = system->m_time < cycle;
            }
            remaining = visible;
        }
        for (int32_t steps = 0; remaining > 0 && steps < kMaxSimulateSteps; ++steps) {
            const float step = std::min(remaining, kSimulateStep);
            system->Advance(step);
            remaining -= step;
        }
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        Restart();
}

void ParticleSystem::OnLateUpdate() {
    // A stopped system with particles left still has to be advanced, or they would hang in place.
    if (!m_isPlaying && m_particles.empty())
        return;
    const float speed = simulationSpeed > 0 ? simulationSpeed : 0;  // NaN too
    Advance(Time::DeltaSeconds() * speed);
}

void ParticleSystem::Advance(float seconds) {
    if (!(seconds > 0))
        return;
    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    // Local particles live in the object's turned axes, so the world's downward pull is turned
    // into those axes first; otherwise a tilted object would have its particles fall sideways.
    if (simulationSpace == ParticleSpace::Local && HasOwner())
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    // Done before anything is emitted: new particles get their age within the step from
    // EmitOverCycle and would be aged twice if they were already here. Velocity changes before
    // position, so the move uses the new speed.
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // The negated test also removes a particle whose age or lifetime is NaN, which would otherwise
    // never die.
    std::erase_if(m_particles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });

    const float cycle = CycleOf(duration);
    float remaining = seconds;
    // Splits the time at the end of a cycle. At 4.9 of a looping 5-second cycle, a step of 0.3
    // emits from 4.9 to 5 and then from 0 to 0.2, so bursts early in the new cycle are met in the
    // same frame.
    while (m_isEmitting && remaining > 0) {
        const float step = std::min(remaining, cycle - m_time);
        EmitOverCycle(m_time, m_time + step);
        m_time += step;
        remaining -= step;
        if (m_time < cycle)
            break;
        if (loop) {
            m_time = 0;
        } else {
            m_time = cycle;
            m_isEmitting = false;
        }
    }
    // Asked only after emitting, so a system whose last particles appear in this very step plays
    // on until they die.
    if (m_isPlaying && !m_isEmitting && m_particles.empty())
        m_isPlaying = false;
}

void ParticleSystem::EmitOverCycle(float from, float to) {
    const float span = to - from;
    // The ages of those emitted so far into the step that they have lived through by its end.
    const auto emit = [&](int32_t count, auto ageOf) {
        // Lowering maxParticles below the number alive makes the room negative; the loop then runs
        // not once, and the living particles stay.
        const int32_t room = std::min(maxParticles, kParticleLimit) - ParticleCount();
        count = std::min(count, room);
        for (int32_t i = 0; i < count; ++i) {
            Particle& particle = m_particles.emplace_back();
            PlaceNew(particle);
            const float age = std::clamp(ageOf(i), 0.0f, span);
            particle.age = age;
            // Moves the particle along as if it had left at its own moment, so that those of one
            // frame form a stream and not a clump. Gravity acts on it from the next step on.
            particle.position += particle.velocity * age;
            // One whose life is over before the step ends, or whose lifetime is 0, is not kept.
            if (!(particle.age < particle.lifetime))
                m_particles.pop_back();
        }
    };
    if (rateOverTime > 0) {
        // At a rate of 10 a step of 0.25 seconds owes 2.5: two are emitted now, with ages of 0.15
        // and 0.05, and 0.5 is carried over. Without the carry, a rate below one particle a frame
        // would emit nothing at all. The ages use the carry that is left, so it has to be reduced
        // before emit is called.
        m_emitCarry += rateOverTime * span;
        const float whole = std::floor(m_emitCarry);
        const int32_t count = std::min(SaturatingCast<int32_t>(whole), kParticleLimit);
        // A rate beyond all measure leaves nothing owed.
        m_emitCarry = std::isfinite(m_emitCarry) ? m_emitCarry - whole : 0;
        // One every 1 / rate seconds, the last of them m_emitCarry / rate before the end.
        emit(count,
             [&](int32_t i) { return (m_emitCarry + static_cast<float>(count - 1 - i)) / rateOverTime; });
    }
    for (const ParticleBurst& burst : bursts) {
        // The start counts and the end does not, so a burst on the border between two steps goes
        // off once, in the later one.
        if (burst.count > 0 && burst.time >= from && burst.time < to)
            emit(burst.count, [&](int32_t) { return to - burst.time; });
    }
}

void ParticleSystem::PlaceNew(Particle& particle) const {
    Vector3 position(0);
    Vector3 direction(0, 0, 1);
    if (shapeEnabled) {
        switch (shape) {
            case ParticleShape::Sphere:
                direction = RandomDirection();
                // Volume grows with the cube of the distance, so the cube root spreads particles
                // evenly through the sphere: a draw of 0.125 lands half way out. Without it they
                // would crowd the centre.
                position = direction * radius * std::cbrt(MathX::Random());
                break;
            case ParticleShape::Cone: {
                const float turn = MathX::Random(0.0f, glm::two_pi<float>());
                // The same for a disc, whose area grows with the square: a draw of 0.25 lands half
                // way out.
                const float out = std::sqrt(MathX::Random());
                position = Vector3(std::cos(turn), std::sin(turn), 0) * (radius * out);
                // Further out on the disc, further from the axis, so that the cone opens from its base.
                const float tilt = glm::radians(angle) * out;
                // Uses the turn of the position, so a particle leans away from the axis on the
                // side where it starts. With an angle of 25, one half way out leans 12.5 degrees.
                direction = {std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                             std::cos(tilt)};
                break;
            }
            case ParticleShape::Box:
                position =
                    Vector3(MathX::Random() - 0.5f, MathX::Random() - 0.5f, MathX::Random() - 0.5f) * boxSize;
                break;
        }
    }
    // World particles are placed once, at birth, so later moves of the object do not carry them
    // along. The direction is only rotated, not scaled, which keeps the speed as picked.
    if (simulationSpace == ParticleSpace::World && HasOwner()) {
        const Transform& transform = GetTransform();
        position = transform.TransformPoint(position);
        direction = transform.Rotation() * direction;
    }
    particle.position = position;
    particle.velocity = direction * startSpeed.Pick();
    particle.lifetime = startLifetime.Pick();
    particle.startSize = startSize.Pick();
    particle.rotation = startRotation.Pick();
    particle.startColor = startColor.Pick();
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.startSize *
           Evaluate(sizeOverLifetime, LifeFraction(particle), &ParticleSizeKey::size, 1.0f);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const Color overLife =
        Evaluate(colorOverLifetime, LifeFraction(particle), &ParticleColorKey::color, Color{1, 1, 1, 1});
    return Times(particle.startColor, overLife);
}

glm::vec4 ParticleSystem::SheetRectOf(const Particle& particle) const {
    const int32_t columns = std::max(sheetTilesX, 1);
    const int32_t rows = std::max(sheetTilesY, 1);
    // Multiplied in 64 bits, since two large counts could overflow 32.
    const int64_t tiles = int64_t{columns} * rows;
    if (tiles == 1)
        return {0, 0, 1, 1};
    // At the end of life the fraction is 1 and would give one tile too many, hence the limit. On a
    // sheet of 4 by 2, a fraction of 0.6 gives tile 4, in column 0 and row 1: the rectangle 0,
    // 0.5, 0.25, 1.
    const auto tile =
        std::min(static_cast<int64_t>(LifeFraction(particle) * static_cast<float>(tiles)), tiles - 1);
    const auto column = static_cast<float>(tile % columns);
    const auto row = static_cast<float>(tile / columns);
    const auto width = static_cast<float>(columns);
    const auto height = static_cast<float>(rows);
    return {column / width, row / height, (column + 1) / width, (row + 1) / height};
}

}  // namespace Zorlo::Engine
