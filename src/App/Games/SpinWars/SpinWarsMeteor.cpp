/*
 * Runs the meteor as one endless tween sequence of waiting, drawing a target, falling and
 * striking. StartAnimation builds the sequence, and its steps share one record of the drawn points
 * and angles, so the rock lands where the shadow was laid. Spawn sets the pieces in place, Fall
 * moves them by a progress from 0 to 1, and Strike hides them and raises OnHit before the camera
 * shakes.
 */
#include "App/Games/SpinWars/SpinWarsMeteor.hpp"

#include "App/Games/SpinWars/SpinWarsSounds.hpp"
#include "App/Games/SpinWars/SpinWarsUtils.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <memory>

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

namespace {

// The camera shake adds to where the camera stands; the camera's rest is kept while it shakes.
struct CameraShake {
    Ref<Node> Camera;
    Vec3 Rest{0};
    // The offset now contained in the camera's position; the next update takes exactly this much
    // out again.
    Vec3 Applied{0};
};

} // namespace

// Only x and y count: for (3, 4) the direction is (0.6, 0.8), so the rock starts at (9, 12, 0).
Vec3 SpinWarsMeteor::StartFor(Vec3 end) {
    const Vec2 flat(end);
    // The centre has no direction, and normalizing a zero vector would divide by zero.
    if (glm::length(flat) <= 1e-5f)
        return Vec3(0);
    return Vec3(glm::normalize(flat) * START_DISTANCE, 0);
}

// The shadow starts at the landing point with no size and no opacity, for Fall to grow. The dust
// is moved there as well, so Strike only has to play it.
void SpinWarsMeteor::Spawn(Vec3 startPosition, Vec3 endPosition, float startAngle) {
    if (MeteorSpriteRenderer) {
        Node& rock = MeteorSpriteRenderer->GetNode();
        rock.SetActive(true);
        rock.SetWorldPosition(startPosition);
        rock.SetRotationZ(startAngle);
    }
    if (ShadowSpriteMask)
        ShadowSpriteMask->GetNode().SetActive(true);
    if (ShadowSpriteRenderer) {
        Node& shadow = ShadowSpriteRenderer->GetNode();
        shadow.SetWorldPosition(endPosition);
        shadow.SetLocalScale(0);
        shadow.SetRotationZ(startAngle);
        ShadowSpriteRenderer->Tint = Color::Rgba(0, 0, 0, 0);
    }
    if (HitParticles)
        HitParticles->GetNode().SetWorldPosition(endPosition);
}

void SpinWarsMeteor::Despawn() {
    if (MeteorSpriteRenderer)
        MeteorSpriteRenderer->GetNode().SetActive(false);
    if (ShadowSpriteMask)
        ShadowSpriteMask->GetNode().SetActive(false);
}

void SpinWarsMeteor::Fall(Vec3 start, Vec3 end, float startAngle, float endAngle, float t) {
    const float angle = startAngle + (endAngle - startAngle) * t;
    if (ShadowSpriteRenderer) {
        ShadowSpriteRenderer->Tint = Color::Rgba(0, 0, 0, 0.5f * t);
        Node& shadow = ShadowSpriteRenderer->GetNode();
        shadow.SetLocalScale(t);
        shadow.SetRotationZ(angle);
    }
    if (MeteorSpriteRenderer) {
        Node& rock = MeteorSpriteRenderer->GetNode();
        rock.SetRotationZ(angle);
        // t squared: it falls faster and faster, and comes down from high (drawn larger) to the ground.
        rock.SetWorldPosition(start + (end - start) * (t * t));
        // At t = 0.5 the rock has covered a quarter of its way and is drawn at 1 + 0.7 * 0.75 =
        // 1.525; at t = 1 it is back to scale 1.
        rock.SetLocalScale(1 + 0.7f * (1 - t * t));
    }
}

void SpinWarsMeteor::Strike(Vec3 end) {
    Despawn();
    if (HitParticles)
        HitParticles->Play();
    if (SpinWarsSounds* sounds = SpinWarsSounds::Instance())
        sounds->PlayMeteorHit();
    OnHit.Invoke(end);
    if (Camera* camera = Camera::Main()) {
        auto shake = std::make_shared<CameraShake>();
        shake->Camera = camera->GetNode();
        // The callback shares ownership of the shake's state, so the last applied offset outlives
        // Strike.
        Tweens::Shake(camera->GetNode(), 0.15f, Vec3(0.25f, 0.25f, 0),
                      [shake](const Vec3& offset) {
                          Node* node = shake->Camera.Get();
                          if (!node)
                              return;
                          // Take back the last offset, then add this one, so the camera comes home at the end.
                          node->SetLocalPosition(node->LocalPosition() - shake->Applied + offset);
                          shake->Applied = offset;
                      },
                      {.Vibrato = 30, .Randomness = 90, .FadeOut = true})
            .IgnoreTimeScale();
    }
}

void SpinWarsMeteor::StartAnimation(PolygonCollider2D& arenaCollider) {
    // A second call replaces the running loop; without this, two loops would drop rocks side by
    // side.
    Tweens::Kill(TweenId(SpinWarsUtils::TWEEN_ID_METEOR_ANIMATION_LOOP), false);
    Ref<SpinWarsMeteor> self = *this;
    Ref<PolygonCollider2D> arena = arenaCollider;
    // What one cycle drew, shared by its steps.
    struct Drawn {
        Vec3 Start{0}, End{0};
        float StartAngle = 0, EndAngle = 0;
    };
    auto drawn = std::make_shared<Drawn>();

    Timeline& loop = Tweens::Sequence(*this);
    loop.AppendInterval(WAIT_DURATION);
    loop.AppendCallback([self, arena, drawn] {
        // The loop can outlast the meteor or the arena, so the refs are tested on each cycle.
        if (!self || !arena)
            return;
        Random& random = Random::Shared();
        drawn->End = SpinWarsUtils::GetRandomPointInPolygon(*arena, random);
        drawn->Start = StartFor(drawn->End);
        drawn->StartAngle = random.Range(90.0f, 180.0f);
        // The rock turns 15 to 30 degrees either way during the fall, for example from 120 to 100.
        float turn = random.Range(15.0f, 30.0f);
        if (!(random.Range(-1.0f, 1.0f) >= 0))
            turn = -turn;
        drawn->EndAngle = drawn->StartAngle + turn;
        self->Spawn(drawn->Start, drawn->End, drawn->StartAngle);
        if (SpinWarsSounds* sounds = SpinWarsSounds::Instance())
            sounds->PlayMeteorSpawn();
    });
    // The progress stays linear because Fall squares it itself; an ease here would bend the path
    // twice.
    loop.Append(Tweens::FromTo(*this, 0.0f, 1.0f, FALL_DURATION, [self, drawn](float t) {
                    if (self)
                        self->Fall(drawn->Start, drawn->End, drawn->StartAngle, drawn->EndAngle, t);
                }).Ease(Ease::Linear));
    loop.AppendCallback([self, drawn] {
        if (self)
            self->Strike(drawn->End);
    });
    // The 2.5 s wait and the 2.5 s fall make a 5 s cycle, with the first strike 5 s after the
    // start.
    loop.Loops(-1).Id(TweenId(SpinWarsUtils::TWEEN_ID_METEOR_ANIMATION_LOOP)).IgnoreTimeScale();
}

} // namespace Zintworks::Duomino::SpinWars
