/*
 * Checks an on-screen joystick that appears where a finger goes down, follows the drag up to a
 * limit of 100 canvas units, and feeds the offset to the player input. Most tests call the pointer
 * handlers directly with positions made by At, and the last one sends pointers through the event
 * system to cover the full path. In each test a first frame runs before any press, which lets the
 * joystick start up and hide itself.
 */
#include <gtest/gtest.h>

#include "Joystick/JoystickManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// An overlay canvas at the reference size, so canvas units are screen pixels from the screen's centre.
class JoystickManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Matches the half sizes 540 and 960 in the Screen helper; changing one without the other
        // shifts each expected position.
        Screen::SetSize(1080, 1920);
        CreationBatch batch;
        GameObject& canvasObj = GameObject::Create("Canvas");
        canvasObj.AddComponent<RectTransform>();
        canvasObj.AddComponent<Canvas>();
        GameObject& area = GameObject::Create("TouchArea", &canvasObj.transform());
        auto& areaRect = area.AddComponent<RectTransform>();
        // Anchors at opposite corners and a size delta of zero stretch the touch area over the
        // whole canvas, so a press anywhere on the screen lands on it.
        areaRect.SetAnchors({0, 0}, {1, 1});
        areaRect.SetSizeDelta({0, 0});
        // Gives the event system a graphic to hit, while the alpha of 0 keeps it invisible.
        area.AddComponent<Image>().SetColor({1, 1, 1, 0});
        background = &GameObject::Create("Background", &canvasObj.transform()).AddComponent<RectTransform>();
        background->SetSizeDelta({200, 200});
        stick = &GameObject::Create("Stick", &background->transform()).AddComponent<RectTransform>();
        stick->SetSizeDelta({80, 80});
        input = &GameObject::Create("Input").AddComponent<PlayerInput>();
        // Sits on the touch area, the object that receives the pointer events, and not on the
        // background that it moves.
        joystick = &area.AddComponent<JoystickManager>();
        joystick->input = *input;
        joystick->stick = *stick;
        joystick->background = *background;
    }
    // Turns a canvas point measured from the centre into screen pixels: (-200, 300) becomes (340,
    // 1260). It shares its name with the engine's Screen class, but the name before a double colon
    // is looked up among types and namespaces, so SetUp still reaches the class.
    static Vector2 Screen(Vector2 canvasPoint) { return {540 + canvasPoint.x, 960 + canvasPoint.y}; }
    PointerEventData At(Vector2 canvasPoint) {
        PointerEventData e;
        e.position = Screen(canvasPoint);
        return e;
    }
    // True when both parts are active, so a false result can also mean that just one is hidden.
    // The first test therefore asks for each part separately.
    bool Shown() const { return stick->gameObject().activeSelf() && background->gameObject().activeSelf(); }

    Engine eng;
    RectTransform* background = nullptr;
    RectTransform* stick = nullptr;
    PlayerInput* input = nullptr;
    JoystickManager* joystick = nullptr;
};

TEST_F(JoystickManagerTest, HiddenBeforeTheFirstFrameAndShownUnderTheFingerWithTheStickAtItsCentre) {
    eng.Step(0.02f);
    EXPECT_FALSE(stick->gameObject().activeSelf());
    EXPECT_FALSE(background->gameObject().activeSelf());
    EXPECT_EQ(joystick->canvas.get(), joystick->GetComponentInParent<Canvas>());

    // A leftover input, so that the zero axis below proves that the press itself wrote to the
    // input.
    input->SetInput({7, 7});
    auto down = At({-200, 300});
    joystick->OnPointerDown(down);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(background->anchoredPosition(), (Vector2{-200, 300}));
    EXPECT_EQ(stick->anchoredPosition(), (Vector2{0, 0})) << "the drag of the same point, from the new centre";
    EXPECT_EQ(input->RawAxis(), Vector3::zero());
}

TEST_F(JoystickManagerTest, TheStickFollowsTheFingerWithinTheHandleLimit) {
    eng.Step(0.02f);
    auto down = At({100, -100});
    joystick->OnPointerDown(down);
    struct Case {
        Vector2 offset;  // from the touch point
        Vector2 stick;
        float magnitude;
    };
    // The third case is 500 long and is scaled by 100 / 500 to (60, 80), which keeps its
    // direction. The last has both parts at 70.5 but a length of 99.702, so it passes unchanged:
    // the limit is a circle, not a square.
    const Case cases[] = {
        {{30, -40}, {30, -40}, 50},
        {{100, 0}, {100, 0}, 100},
        {{300, 400}, {60, 80}, 100},
        {{0, -250}, {0, -100}, 100},
        {{-70.5f, 70.5f}, {-70.5f, 70.5f}, 99.702f},
    };
    for (const Case& c : cases) {
        // Offsets count from the press at (100, -100), where the background stands, and not from
        // the previous drag.
        auto drag = At({100 + c.offset.x, -100 + c.offset.y});
        joystick->OnDrag(drag);
        EXPECT_NEAR(stick->anchoredPosition().x, c.stick.x, 1e-3f) << c.offset;
        EXPECT_NEAR(stick->anchoredPosition().y, c.stick.y, 1e-3f) << c.offset;
        EXPECT_NEAR(input->RawAxis().x, c.stick.x, 1e-3f);
        EXPECT_NEAR(input->AxisMagnitude(), c.magnitude, 1e-3f);
        EXPECT_EQ(background->anchoredPosition(), (Vector2{100, -100})) << "the background stays";
    }
    auto far = At({100 + 300, -100 + 400});
    joystick->OnDrag(far);
    EXPECT_FLOAT_EQ(input->AxisMagnitude(), 100.0f) << "on the circle of the handle limit";
}

TEST_F(JoystickManagerTest, AnyPointerUpZeroesAndHidesAndASecondDownMovesTheBackground) {
    eng.Step(0.02f);
    auto first = At({200, 150});
    joystick->OnPointerDown(first);
    auto drag = At({250, 150});
    joystick->OnDrag(drag);
    // Placed by the press's point on the canvas, wherever the background stands from the first press.
    auto second = At({-300, -300});
    // A second press without a release in between, while the stick is still 50 units off its
    // centre.
    joystick->OnPointerDown(second);
    EXPECT_EQ(background->anchoredPosition(), (Vector2{-300, -300}));
    EXPECT_EQ(stick->anchoredPosition(), Vector2::zero());

    // Far from either press, to show that the release ignores its position.
    auto up = At({999, 999});
    joystick->OnPointerUp(up);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(stick->anchoredPosition(), Vector2::zero());
    EXPECT_EQ(input->RawAxis(), Vector3::zero());
    EXPECT_EQ(input->NormalizedAxis(), Vector3::zero());
    EXPECT_EQ(input->AxisMagnitude(), 0.0f);
}

TEST_F(JoystickManagerTest, ThroughTheEventSystemTheStickMovesFromTheFirstPixel) {
    eng.Step(0.02f);
    // A queued pointer is handled in the next frame, which is why a step follows each one.
    EventSystem::Current().QueuePointer({0, PointerPhase::Down, Screen({0, 0})});
    eng.Step(0.02f);
    ASSERT_TRUE(Shown());
    EventSystem::Current().QueuePointer({0, PointerPhase::Move, Screen({3, 0})});
    eng.Step(0.02f);
    EXPECT_NEAR(input->RawAxis().x, 3, 1e-4f) << "below the event system's 10 px drag threshold";
    EventSystem::Current().QueuePointer({0, PointerPhase::Up, Screen({3, 0})});
    eng.Step(0.02f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(input->RawAxis(), Vector3::zero());
}

}  // namespace
