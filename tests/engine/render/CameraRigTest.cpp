/*
 * Checks that the winning virtual camera sets the main camera's position and size, that an impulse
 * shakes only the view and dies out, and that points convert to the screen and back. All stages
 * share one test, so each starts from the camera state the previous one left.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

TEST(CameraRig, TheLiveVirtualCameraPlacesTheMainCameraAndShakesDecay) {
    Screen::SetSize(1080, 1920);
    Engine eng;
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    Camera& cam = camObj.AddComponent<Camera>();
    camObj.transform().SetPosition({0, 0, -10});
    GameObject& target = GameObject::Create("Player");
    target.transform().SetPosition({3, 4, 0});
    VirtualCamera& low = GameObject::Create("Low").AddComponent<VirtualCamera>();
    low.priority = 1;
    low.m_Lens.orthographicSize = 2;
    // This camera keeps its default priority; the size of 7 expected below, not 2, shows that the
    // default beats 1.
    VirtualCamera& vcam = GameObject::Create("Follow").AddComponent<VirtualCamera>();
    vcam.Follow = &target.transform();
    vcam.m_Lens.orthographicSize = 7;

    eng.Step(0.02f);
    // x and y come from the followed target, while z stays at the camera's own -10.
    EXPECT_EQ(cam.transform().position(), Vector3(3, 4, -10));
    EXPECT_FLOAT_EQ(cam.orthographicSize, 7);
    EXPECT_EQ(cam.shakeOffset(), Vector3(0, 0, 0));

    ImpulseSource& impulse = GameObject::Create("Impulse").AddComponent<ImpulseSource>();
    impulse.duration = 0.2f;
    impulse.GenerateImpulse({0.5f, 0, 0});
    eng.Step(0.02f);
    EXPECT_GT(std::fabs(cam.shakeOffset().x), 0.01f);
    EXPECT_EQ(cam.transform().position(), Vector3(3, 4, -10));  // shake moves the view, not the transform
    EXPECT_NE(cam.viewPosition(), cam.transform().position());
    // 15 frames of 0.02 s make 0.3 s, longer than the 0.2 s impulse, so the offset must be exactly
    // zero and the impulse dropped.
    eng.StepFrames(15, 0.02f);
    EXPECT_EQ(cam.shakeOffset(), Vector3(0, 0, 0));
    EXPECT_EQ(CameraRig::Get().activeImpulses(), 0u);

    // World and screen points round-trip through the view.
    const Vector3 world{4.5f, 2.25f, 0};
    const Vector3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
}

}  // namespace
