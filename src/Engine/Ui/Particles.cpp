/*
 * Simulates particles in their node's local space and draws them as rotated quads. Each frame
 * Advance hands the elapsed time and the optional attractor position to ParticleSim::Step, which
 * emits, moves, ages and removes particles, then returns how many reached the target. Advance
 * turns that into notifications, and Draw reads the surviving states. The random stream is seeded
 * in Play, so a simulation with the same seed, settings and steps draws the same values.
 */
#include "Engine/Ui/Particles.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Ui/Draw.hpp"

#include <algorithm>
#include <cmath>

namespace Engine::Ui {

namespace {
// Clamping t keeps the nearest point between the ends. A segment of zero length, from a particle
// that did not move, falls back to the distance to a.
float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0 ? Clamp01(glm::dot(point - a, ab) / length2) : 0;
    return glm::length(point - (a + ab * t));
}
} // namespace

// Restarts emission but keeps particles already in flight; Clear removes those. Bursts are sorted
// because Step walks them with a single advancing index.
void ParticleSim::Play(std::uint64_t seed) {
    random_.Seed(seed);
    time_ = 0;
    owed_ = 0;
    nextBurst_ = 0;
    emitting_ = true;
    std::sort(Settings.Bursts.begin(), Settings.Bursts.end(),
              [](const auto& a, const auto& b) { return a.Time < b.Time; });
}

void ParticleSim::Clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSim::Emit(int count) {
    const ParticleSettings& s = Settings;
    // Particles beyond MaxParticles are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.MaxParticles; ++i) {
        ParticleState p;
        p.Position = {random_.Range(-0.5f, 0.5f) * s.EmitArea.x, random_.Range(-0.5f, 0.5f) * s.EmitArea.y};
        // Spread is the full width of the cone: Direction 90 with Spread 40 gives angles from 70
        // to 110 degrees.
        const float angle = (s.Direction + random_.Range(-0.5f, 0.5f) * s.Spread) * DegToRad;
        const float speed = random_.Range(s.Speed.x, s.Speed.y);
        p.Velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        // The floor keeps Age / Lifetime from dividing by zero.
        p.Lifetime = std::max(1e-3f, random_.Range(s.Lifetime.x, s.Lifetime.y));
        p.StartSize = p.Size = random_.Range(s.StartSize.x, s.StartSize.y);
        p.Rotation = random_.Range(s.StartRotation.x, s.StartRotation.y);
        p.Spin = random_.Range(s.Spin.x, s.Spin.y);
        if (!s.Colors.empty())
            p.Tint = s.Colors[static_cast<std::size_t>(random_.Range(0, static_cast<int>(s.Colors.size())))];
        particles_.push_back(p);
    }
}

int ParticleSim::Step(float dt, const Vec2* target) {
    const ParticleSettings& s = Settings;
    if (dt < 0)
        dt = 0;
    if (emitting_) {
        // A positive duration guarantees that each looping cycle uses up time, so the loop below
        // ends.
        const float duration = std::max(1e-3f, s.Duration);
        float remaining = dt;
        // Walk the step through the duration, so a looping system's bursts each come once a cycle.
        while (emitting_) {
            const float until = std::min(duration, time_ + remaining);
            while (nextBurst_ < s.Bursts.size() && s.Bursts[nextBurst_].Time <= until) {
                Emit(s.Bursts[nextBurst_].Count);
                ++nextBurst_;
            }
            // The fraction is carried between steps: at Rate 10 and steps of 0.05 each adds 0.5,
            // so one particle comes every second step.
            owed_ += s.Rate * (until - time_);
            const int due = static_cast<int>(owed_);
            owed_ -= static_cast<float>(due);
            Emit(due);
            remaining -= until - time_;
            time_ = until;
            // With Duration 1, time 0.9 and a step of 0.3, the first turn covers 0.1 to the end,
            // and a looping system goes round again with 0.2.
            if (time_ < duration)
                break;
            if (!s.Loop) {
                emitting_ = false;
            } else {
                time_ = 0;
                nextBurst_ = 0;
                if (remaining <= 0)
                    break;
            }
        }
    }

    int arrived = 0;
    // Held at zero or above, so a long step stops a particle instead of reversing it.
    const float drag = std::max(0.0f, 1 - s.Drag * dt);
    for (ParticleState& p : particles_) {
        p.Age += dt;
        if (target && s.Attraction > 0 && p.Age >= s.AttractDelay) {
            const Vec2 to = *target - p.Position;
            const float distance = glm::length(to);
            if (distance > 0) {
                const Vec2 direction = to / distance;
                p.Velocity += direction * s.Attraction * dt;
                // Sideways speed dies away, so particles home in rather than orbit.
                const Vec2 along = direction * glm::dot(p.Velocity, direction);
                p.Velocity = along + (p.Velocity - along) * std::max(0.0f, 1 - 4 * dt);
            }
        }
        p.Velocity = (p.Velocity + s.Gravity * dt) * drag;
        const Vec2 from = p.Position;
        p.Position += p.Velocity * dt;
        p.Rotation += p.Spin * dt;
        const float life = Clamp01(p.Age / p.Lifetime);
        p.Size = p.StartSize * Lerp(1, s.EndSizeFactor, life);
        // FadeOut is the closing share of life: at 0.25, a particle at 0.9 of its life has alpha
        // 0.1 / 0.25 = 0.4.
        p.Alpha = s.FadeOut > 0 ? Clamp01((1 - life) / s.FadeOut) : 1;
        // Taken when this step's path passes within reach of the target, so fast particles cannot jump past it.
        if (target && s.Attraction > 0 && p.Age >= s.AttractDelay &&
            DistanceToSegment(*target, from, p.Position) <= s.ArriveRadius) {
            // An age past Lifetime makes the sweep below remove it in this same step, so it is
            // counted once.
            p.Age = p.Lifetime + 1; // taken
            ++arrived;
        }
    }
    std::erase_if(particles_, [](const ParticleState& p) { return p.Age >= p.Lifetime; });
    return arrived;
}

void Particles::OnEnable() {
    if (PlayOnEnable)
        Play();
}

void Particles::Play() {
    sim_.Play(Random::Shared().NextU32());
    // Arms the end notice, which Advance gives once when the simulation stops being alive.
    wasAlive_ = true;
}

void Particles::OnFrame() {
    Advance(UseRealTime ? Time::RealDelta() : Time::Delta());
}

void Particles::Advance(float seconds) {
    Vec2 target;
    const Vec2* aim = nullptr;
    if (const Node* attractor = Attractor.Get()) {
        // The simulation works in local space, so the attractor's world position is converted
        // every time, following movement of either node.
        target = Vec2(GetNode().InverseTransformPoint(attractor->WorldPosition()));
        aim = &target;
    }
    const int arrived = sim_.Step(seconds, aim);
    if (arrived > 0)
        OnArrived(arrived);
    if (wasAlive_ && !sim_.IsAlive()) {
        wasAlive_ = false;
        OnLastParticle();
    }
}

void ParticleSim::Collect(std::vector<Particle>& out) const {
    out.clear();
    for (const ParticleState& p : particles_) {
        Color tint = p.Tint;
        tint.A *= p.Alpha;
        out.push_back({Vec3(p.Position, 0), p.Size, p.Rotation, tint});
    }
}

void Particles::Draw(DrawContext& context, float alpha) {
    const auto& live = sim_.Live();
    if (live.empty())
        return;
    // The sprite's own proportions; a particle's size is its larger side.
    Vec2 shape(1, 1);
    if (Sprite.Size.x > 0 && Sprite.Size.y > 0)
        shape = Sprite.Size / std::max(Sprite.Size.x, Sprite.Size.y);
    // The corners start at the bottom left, so V is swapped to put UvMax.y at the bottom edge.
    const Vec2 uv0(Sprite.UvMin.x, Sprite.UvMax.y), uv1(Sprite.UvMax.x, Sprite.UvMin.y);
    const Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    context.Begin(Sprite.Texture, GetNode().WorldMatrix());
    for (const ParticleState& p : live) {
        const Color tint{p.Tint.R * Tint.R, p.Tint.G * Tint.G, p.Tint.B * Tint.B, p.Tint.A * Tint.A};
        const std::uint32_t color = PackColor(tint, alpha * p.Alpha);
        // Alpha sits in the top byte, so quads that would round to fully transparent are skipped.
        if ((color >> 24) == 0)
            continue;
        const float r = p.Rotation * DegToRad;
        // x and y are the rotated half extents. A 200 by 100 sprite has shape (1, 0.5), so Size 40
        // gives half extents of 20 and 10.
        const Vec2 x = Vec2(std::cos(r), std::sin(r)) * (p.Size * shape.x * 0.5f);
        const Vec2 y = Vec2(-std::sin(r), std::cos(r)) * (p.Size * shape.y * 0.5f);
        const Vec2 corners[4] = {p.Position - x - y, p.Position + x - y, p.Position + x + y, p.Position - x + y};
        context.Quad(corners, uvs, color);
    }
    context.End();
}

} // namespace Engine::Ui
