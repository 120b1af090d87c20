/*
 * Checks components that react to the player or to another object once per frame: camera zoom,
 * camera shake, a marker that grows and spins, an alpha copy, a position follower and a sprite
 * fade. Build wires a component before it starts up, and tests then set the shared input and step
 * frames by hand, so that each eased value can be calculated. The fades are the exception: they
 * run on the manual tween update, so frames do not move them. Several tests depend on when a value
 * is taken, at creation or at play.
 */
#include <gtest/gtest.h>

#include "Camera/CameraMovementManager.h"
#include "Misc/ImpulseCaller.h"
#include "Player/AlphaLink.h"
#include "Player/GrowAndRotateByMagnitude.h"
#include "Player/PlayerInput.h"
#include "Player/SpriteFadeTween.h"
#include "Player/TargetFollower.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

constexpr float DT = 0.02f;

class CameraAndFollowersTest : public ::testing::Test {
protected:
    // Runs the setup callback on the new component while the batch is open. The inner block closes
    // the batch before the return, so the caller receives a component that has started with its
    // fields set.
    template <class T, class F>
    T& Build(const std::string& name, F setup) {
        T* made = nullptr;
        {
            CreationBatch batch;
            auto& go = GameObject::Create(name);
            made = &go.AddComponent<T>();
            setup(*made, go);
        }
        return *made;
    }
    void Frame(float dt = DT) { eng.Step(dt); }

    // Declared before the input because members are initialised in order, and the input's game
    // object needs a running engine.
    Engine eng;
    PlayerInput& input = GameObject::Create("Input").AddComponent<PlayerInput>();
};

// ---- camera zoom ----

TEST_F(CameraAndFollowersTest, TheZoomEasesTowardTheMovingSizeWhileTheStickIsHeldAndBack) {
    auto& cam = GameObject::Create("VCam").AddComponent<VirtualCamera>();
    cam.m_Lens.orthographicSize = 5;
    auto& zoom = Build<CameraMovementManager>("Zoom", [&](CameraMovementManager& z, GameObject&) {
        z.virtualCamera = cam;
        z.input = input;
        z.zoomIdle = 5;
        z.zoomMoving = 8;
    });
    // zoomSpeed 2: each 0.02 s frame closes 4 % of the gap.
    input.SetInput({0, 100});
    // The gap is 8 - 5 = 3 and 4 % of it is 0.12. The next frame closes 4 % of the remaining 2.88,
    // which gives 5.2352.
    Frame();
    EXPECT_NEAR(cam.m_Lens.orthographicSize, 5.12f, 1e-5f);
    Frame();
    EXPECT_NEAR(cam.m_Lens.orthographicSize, 5.2352f, 1e-5f);

    // One canvas unit of deflection is already full input; half a unit wants half the way. A fraction
    // of 1 or more closes the whole gap and no more.
    zoom.zoomSpeed = 10;
    input.SetInput({1, 0});
    // The fraction is 10 x 0.2 = 2 and has to be limited to 1; unlimited, the lens would shoot
    // past 8 to about 11.
    Frame(0.2f);
    EXPECT_NEAR(cam.m_Lens.orthographicSize, 8, 1e-5f);
    input.SetInput({0.5f, 0});
    // Half input aims at 5 + 0.5 x 3 = 6.5, and the full fraction gets there in one frame.
    Frame(0.2f);
    EXPECT_NEAR(cam.m_Lens.orthographicSize, 6.5f, 1e-5f);

    zoom.zoomSpeed = 2;
    input.SetInput({0, 0});
    Frame();
    EXPECT_NEAR(cam.m_Lens.orthographicSize, 6.5f - 1.5f * 0.04f, 1e-5f);
    // The gap of 1.44 shrinks by a factor of 0.96 per frame and is about 0.0004 after 200, inside
    // the tolerance but still above the idle size.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_NEAR(cam.m_Lens.orthographicSize, 5, 1e-3f);
    EXPECT_GT(cam.m_Lens.orthographicSize, 5);  // exponential: it never overshoots

    // Sizes left at 0 drive the lens toward 0.
    zoom.zoomIdle = zoom.zoomMoving = 0;
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_NEAR(cam.m_Lens.orthographicSize, 0, 1e-3f);
}

// ---- camera shake ----

TEST_F(CameraAndFollowersTest, CallImpulseEmitsOneShakeWithTheVelocity) {
    auto& source = GameObject::Create("Impulse").AddComponent<ImpulseSource>();
    auto& caller = GameObject::Create("Caller").AddComponent<ImpulseCaller>();
    caller.impulseSource = source;
    caller.velocity = {0.3f, -0.2f, 0};
    caller.CallImpulse();
    CameraRig& rig = CameraRig::Get();
    EXPECT_EQ(rig.activeImpulses(), 1u);
    // Sampled at the time of the call, with no frame in between, so the shake has not yet faded
    // and equals the velocity given.
    const Vector3 now = rig.ShakeOffset(Time::timeAsDouble());
    EXPECT_NEAR(now.x, 0.3f, 1e-5f);
    EXPECT_NEAR(now.y, -0.2f, 1e-5f);
}

// ---- grow and spin ----

TEST_F(CameraAndFollowersTest, GrowAndRotateOnItsOwnObjectEasesBetweenTheScaleFactors) {
    auto& grow = Build<GrowAndRotateByMagnitude>("Marker", [&](GrowAndRotateByMagnitude& g, GameObject& go) {
        // A start scale other than 1 shows that the factors multiply it: the marker moves between
        // 2 and 3 x 2 = 6.
        go.transform().SetLocalScale({2, 2, 2});
        g.input = input;
        g.target = go.transform();
    });
    Transform* own = &grow.transform();
    Frame();  // no input: stays at minScale times the start scale
    EXPECT_NEAR(own->localScale().x, 2, 1e-5f);

    input.SetInput({100, 0});
    // The fraction is 5 x 0.02 = 0.1, and 2 + 0.1 x (6 - 2) = 2.4.
    Frame();  // scaleLerpSpeed 5: a tenth of the way to 3 times the start scale
    EXPECT_NEAR(own->localScale().x, 2.4f, 1e-5f);
    EXPECT_NEAR(own->localScale().z, 2.4f, 1e-5f);
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_NEAR(own->localScale().y, 6, 1e-3f);

    input.SetInput({0, 0});
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_NEAR(own->localScale().y, 2, 1e-3f);
}

TEST_F(CameraAndFollowersTest, GrowAndRotateOnAnotherObjectBlendsFromItsOwnScaleEachFrame) {
    auto& other = GameObject::Create("Other").transform();
    auto& grow = Build<GrowAndRotateByMagnitude>("Marker", [&](GrowAndRotateByMagnitude& g, GameObject& go) {
        go.transform().SetLocalScale({2, 2, 2});
        g.input = input;
        g.target = other;
    });
    input.SetInput({0, -100});
    // The blend starts from the marker's own scale, which stays at 2 because the result goes to
    // the other object. Each frame therefore calculates the same 2.4 again.
    for (int i = 0; i < 50; ++i) {
        Frame();
        EXPECT_NEAR(other.localScale().x, 2.4f, 1e-5f) << i;  // never settles at 6
    }
    EXPECT_NEAR(grow.transform().localScale().x, 2, 1e-5f);
    EXPECT_GT(std::fabs(grow.transform().eulerAngles().z), 1);  // the spin still turns its own object
    EXPECT_NEAR(other.eulerAngles().z, 0, 1e-5f);
}

TEST_F(CameraAndFollowersTest, TheSpinEasesTowardTheInputsSpeedAndSlowsSmoothlyOnRelease) {
    auto& grow = Build<GrowAndRotateByMagnitude>("Marker", [&](GrowAndRotateByMagnitude& g, GameObject& go) {
        g.input = input;
        g.target = go.transform();
    });
    auto z = [&] { return grow.transform().eulerAngles().z; };
    input.SetInput({100, 0});
    // The speed closes a tenth of its gap to 360 degrees per second before the turn is made: 36 x
    // 0.02 = 0.72. The next speed is 36 + 0.1 x 324 = 68.4.
    Frame();  // speed 0 -> 36 deg/s, turned 0.72 deg
    EXPECT_NEAR(z(), 0.72f, 1e-3f);
    Frame();  // speed 36 -> 68.4 deg/s, turned 1.368 deg more
    EXPECT_NEAR(z(), 2.088f, 1e-3f);
    for (int i = 0; i < 300; ++i) Frame();
    float before = z();
    Frame();
    // Adding 360 and taking the remainder corrects a turn past the full circle: from 358 to 5.2
    // the difference is -352.8, which becomes 7.2.
    EXPECT_NEAR(std::fmod(z() - before + 360.0f, 360.0f), 360 * DT, 1e-2f);

    input.SetInput({0, 0});
    float lastStep = 360 * DT;
    for (int i = 0; i < 20; ++i) {
        before = z();
        Frame();
        const float step = std::fmod(z() - before + 360.0f, 360.0f);
        // With no input the speed loses a share of itself each frame, so the turns keep shrinking
        // but stay above zero; an abrupt stop would fail the second check.
        EXPECT_LT(step, lastStep) << i;
        EXPECT_GT(step, 0) << i;
        lastStep = step;
    }
}

// ---- alpha link and follower ----

TEST_F(CameraAndFollowersTest, AlphaLinkCopiesOnlyTheAlpha) {
    auto& linked = GameObject::Create("Linked").AddComponent<SpriteRenderer>();
    auto& target = GameObject::Create("Target").AddComponent<SpriteRenderer>();
    linked.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    target.SetColor({0.9f, 0.8f, 0.7f, 1});
    auto& link = GameObject::Create("Link").AddComponent<AlphaLink>();
    link.linkedSpriteRenderer = linked;
    link.targetSpriteRenderer = target;
    Frame();
    EXPECT_EQ(target.color(), (Color{0.9f, 0.8f, 0.7f, 0.4f}));
    // An alpha of zero has to be copied like any other, and the white of the source must not reach
    // the target.
    linked.SetColor({1, 1, 1, 0});
    Frame();
    EXPECT_EQ(target.color(), (Color{0.9f, 0.8f, 0.7f, 0}));
}

TEST_F(CameraAndFollowersTest, TargetFollowerCopiesTheWorldPositionOnly) {
    auto& target = GameObject::Create("Target").transform();
    target.SetPosition({3, 4, 1});
    target.SetEulerAngles({0, 0, 45});
    auto& parent = GameObject::Create("Parent").transform();
    // An offset parent tells world from local position: the world point (3, 4, 1) is (5, 3, 1)
    // seen from (-2, 1, 0).
    parent.SetPosition({-2, 1, 0});
    auto& self = GameObject::Create("Self", &parent).transform();
    self.SetLocalScale({2, 2, 1});
    self.SetLocalEulerAngles({0, 0, 10});
    // The component sits on a third object, so it has to move the transform in its self field and
    // not its own.
    auto& follower = GameObject::Create("Follower").AddComponent<TargetFollower>();
    follower.target = target;
    follower.self = self;
    Frame();
    EXPECT_EQ(self.position(), (Vector3{3, 4, 1}));
    EXPECT_EQ(self.localPosition(), (Vector3{5, 3, 1}));
    EXPECT_NEAR(self.localEulerAngles().z, 10, 1e-4f);
    EXPECT_EQ(self.localScale(), (Vector3{2, 2, 1}));
    target.SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(self.position(), Vector3::zero());
}

// ---- sprite fade ----

class SpriteFadeTweenTest : public CameraAndFollowersTest {
protected:
    using Orientation = Quorvane::TweenManagers::TweenGeneralSettings::TweenOrientation;
    // Builds a fade on the shared sprite. The sprite's alpha at this call matters, because a later
    // reset returns to it.
    SpriteFadeTween& Fade(float endValue, Orientation orientation) {
        return Build<SpriteFadeTween>("Fade", [&](SpriteFadeTween& f, GameObject&) {
            f.SetSpriteRenderer(sprite);
            f.SetFadeEndValue(endValue);
            f.TweenSettings.Orientation = orientation;
            // Linear easing makes the alpha after half the time the midpoint, which keeps the
            // expected values simple.
            f.TweenSettings.EaseType = tween::Ease::Linear;
            // Progress then comes from Advance alone, so the tests decide exactly how far the
            // tween has run.
            f.TweenSettings.Update = tween::UpdateType::Manual;
        });
    }
    static void Advance(float dt) { tween::Tweens().ManualUpdate(dt, dt); }
    SpriteRenderer& sprite = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
};

TEST_F(SpriteFadeTweenTest, ToFadesFromTheCurrentAlphaToTheEndValue) {
    sprite.SetColor({0.5f, 0.6f, 0.7f, 1});
    SpriteFadeTween& fade = Fade(0.2f, Orientation::To);
    fade.PlayTween();
    // Half of the one-second fade: 1 + 0.5 x (0.2 - 1) = 0.6. The second half ends on the exact
    // end value with the colour untouched.
    Advance(0.5f);
    EXPECT_NEAR(sprite.color().a, 0.6f, 1e-5f);
    Advance(0.5f);
    EXPECT_EQ(sprite.color(), (Color{0.5f, 0.6f, 0.7f, 0.2f}));
    EXPECT_FALSE(fade.IsTweenPlaying());
}

TEST_F(SpriteFadeTweenTest, FromJumpsToTheEndValueAndFadesBackToTheAlphaItHadThen) {
    sprite.SetColor({1, 1, 1, 0.3f});
    SpriteFadeTween& fade = Fade(1, Orientation::From);
    sprite.SetColor({1, 1, 1, 0.8f});  // the alpha at play, not at creation, is where it returns
    fade.PlayTween();
    // Nothing has advanced yet, so the jump to the end value has to happen inside PlayTween.
    EXPECT_NEAR(sprite.color().a, 1, 1e-5f);
    // Halfway back from 1 to the 0.8 found at play is 0.9; going back to the 0.3 from creation
    // would give 0.65.
    Advance(0.5f);
    EXPECT_NEAR(sprite.color().a, 0.9f, 1e-5f);
    Advance(0.5f);
    EXPECT_NEAR(sprite.color().a, 0.8f, 1e-5f);
}

TEST_F(SpriteFadeTweenTest, AResetStopRestoresTheAlphaTakenAtCreation) {
    sprite.SetColor({0.2f, 0.4f, 0.6f, 0.9f});
    SpriteFadeTween& fade = Fade(0, Orientation::To);
    // Changed after creation, so that the reset can be seen to restore the alpha of 0.9 while the
    // new red, green and blue stay.
    sprite.SetColor({0.3f, 0.3f, 0.3f, 0.5f});
    fade.PlayTween();
    Advance(0.5f);
    fade.StopTween(Quorvane::TweenManagers::TweenCompleteMode::Reset);
    EXPECT_EQ(sprite.color(), (Color{0.3f, 0.3f, 0.3f, 0.9f}));
    Advance(0.5f);
    EXPECT_NEAR(sprite.color().a, 0.9f, 1e-5f);  // the stopped tween writes nothing more
}

}  // namespace
