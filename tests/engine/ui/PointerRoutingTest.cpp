/*
 * Checks how queued pointer events reach UI elements in a live engine: which element takes a
 * press, who gets the moves and the release after it, and when a click results. A test lays out
 * images on a canvas, queues Down, Move and Up through Pointer, then calls Frame, because the
 * handlers run inside the engine step and not at queueing. A Recorder on an element appends its
 * calls to the fixture's log, and many tests compare that log as one ordered list. Elements
 * created later under a canvas lie in front, which several tests build on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Writes every pointer call it receives into a shared log as "<name>:<kind>".
class Recorder : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Has to be set before the first pointer event arrives, since the handlers write through it
    // unchecked; MakeElement sets it on the recorders it adds.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnDrag(PointerEventData& e) override {
        log->push_back(name() + ":drag");
        lastDelta = e.delta;
    }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + ":click"); }
    Vector2 lastDelta;
};

class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }

    Canvas& MakeCanvas(int sortingOrder = 0) {
        GameObject& go = GameObject::Create("Canvas");
        go.AddComponent<RectTransform>();
        Canvas& c = go.AddComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A 200x200 image centred at `pos` (canvas units from the canvas centre, which is screen pixels
    // here since the screen matches the reference resolution).
    GameObject& MakeElement(const std::string& name, Transform& parent, Vector2 pos, bool recorder = true) {
        GameObject& go = GameObject::Create(name, &parent);
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetSizeDelta({200, 200});
        rt.SetAnchoredPosition(pos);
        go.AddComponent<Image>();
        // Without a recorder the element still has an Image and so still takes part in hit tests,
        // but it holds no pointer handler of its own.
        if (recorder) go.AddComponent<Recorder>().log = &log;
        return go;
    }
    void Pointer(PointerPhase phase, Vector2 screen, int id = -1) {
        // Callers give offsets from the screen centre: half of 1080x1920 is added here, so {-300,
        // 0} is queued as (240, 960). Elements are placed with the same offsets, so equal values
        // mean a hit in the middle of the image.
        EventSystem::Current().QueuePointer({id, phase, Vector2{540 + screen.x, 960 + screen.y}});
    }
    void Frame() { eng->Step(1.0f / 60); }
    // A new engine and scene, for table cases.
    void Fresh() {
        // The old engine is destroyed before the new one is built. A plain assignment would
        // construct the new one first, and for a moment two would exist while GameObject::Create
        // and EventSystem::Current are called without naming an engine.
        eng.reset();
        eng = std::make_unique<Engine>();
        log.clear();
    }

    std::unique_ptr<Engine> eng = std::make_unique<Engine>();
    std::vector<std::string> log;
};

// Routing follows the press, not the position: A spans x from -400 to -200, so the first Move at
// -250 is still over it, while the second lies in the middle of B.
TEST_F(PointerRouting, DownDragAndUpReachTheElementThatTookTheDown) {
    Canvas& canvas = MakeCanvas();
    MakeElement("A", canvas.transform(), {-300, 0});
    MakeElement("B", canvas.transform(), {300, 0});

    Pointer(PointerPhase::Down, {-300, 0});
    Frame();
    Pointer(PointerPhase::Move, {-250, 0});
    Pointer(PointerPhase::Move, {300, 0});  // now over B
    Frame();
    Pointer(PointerPhase::Up, {300, 0});
    Frame();

    // Moving off A and releasing over B still ends on A; and it is not a click (neither on A nor B).
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:drag", "A:drag", "A:up"}));
}

TEST_F(PointerRouting, SmallMovesBelowTheDragThresholdSendNoDrag) {
    Canvas& canvas = MakeCanvas();
    MakeElement("A", canvas.transform(), {0, 0});
    Pointer(PointerPhase::Down, {0, 0});
    // (4, 3) is 5 pixels from the press and sends nothing; 12 pixels does, and the Move to 20 is
    // reported too although it adds just 8. The release is still on A, whose image reaches to 100,
    // yet there is no click because a drag took place.
    Pointer(PointerPhase::Move, {4, 3});
    Pointer(PointerPhase::Move, {12, 0});
    Pointer(PointerPhase::Move, {20, 0});
    Pointer(PointerPhase::Up, {20, 0});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:drag", "A:drag", "A:up"}));
}

// Follows the pointer from its first pixel, like a joystick.
class EagerRecorder : public Recorder, public IInitializePotentialDragHandler {
public:
    // Runs for the press before its first Move is judged, so the flag cleared in the event data
    // already applies to that Move.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
};

TEST_F(PointerRouting, AnElementCanTurnTheDragThresholdOffForItsPresses) {
    Canvas& canvas = MakeCanvas();
    // Built without the plain Recorder, since EagerRecorder already is one and a second on the
    // object could log the same event twice.
    GameObject& eager = MakeElement("Eager", canvas.transform(), {-300, 0}, false);
    eager.AddComponent<EagerRecorder>().log = &log;
    MakeElement("Plain", canvas.transform(), {300, 0});

    // Two pointer ids are down at once, which shows that the flag belongs to one press: a single
    // pixel is a drag for id 0 and nothing for id 1.
    Pointer(PointerPhase::Down, {-300, 0}, 0);
    Pointer(PointerPhase::Move, {-299, 0}, 0);  // one pixel
    Pointer(PointerPhase::Down, {300, 0}, 1);
    Pointer(PointerPhase::Move, {301, 0}, 1);  // the other element keeps the threshold
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Eager:down", "Eager:drag", "Plain:down"}));
}

TEST_F(PointerRouting, TopmostElementWins) {
    struct Case {
        const char* name;
        // Orders of the canvas created first and of the one created second. In the second row the
        // first canvas has 5 against 1 and therefore lies on top. With sameCanvas the second order
        // goes unread.
        int lowerCanvasOrder, upperCanvasOrder;
        bool sameCanvas;
        std::string expected;
    };
    const Case cases[] = {
        {"later sibling is on top", 0, 0, true, "Second:down"},
        {"higher canvas sorting order wins", 5, 1, false, "First:down"},
        {"equal canvas orders: later canvas wins", 0, 0, false, "Second:down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Canvas& first = MakeCanvas(c.lowerCanvasOrder);
        Canvas& second = c.sameCanvas ? first : MakeCanvas(c.upperCanvasOrder);
        MakeElement("First", first.transform(), {0, 0});
        MakeElement("Second", second.transform(), {50, 0});
        // x = 20 lies on both images, First covering -100 to 100 and Second -50 to 150, so the
        // stacking alone decides.
        Pointer(PointerPhase::Down, {20, 0});
        Pointer(PointerPhase::Up, {20, 0});
        Frame();
        ASSERT_FALSE(log.empty());
        // Further entries may follow for the release; the first one tells who took the press.
        EXPECT_EQ(log.front(), c.expected);
    }
}

TEST_F(PointerRouting, HiddenAndNonBlockingElementsLetPointersThrough) {
    Canvas& canvas = MakeCanvas();
    MakeElement("Below", canvas.transform(), {0, 0});
    GameObject& hidden = MakeElement("Hidden", canvas.transform(), {0, 0});
    GameObject& passThrough = MakeElement("Glass", canvas.transform(), {0, 0});
    GameObject& label = MakeElement("Label", canvas.transform(), {0, 0});
    // The three elements in front of Below each drop out in another way: an inactive object, a
    // CanvasGroup that does not block, an Image that is no raycast target. All three carry a
    // recorder, so one that caught the press would show in the log by name.
    hidden.SetActive(false);
    passThrough.AddComponent<CanvasGroup>().blocksRaycasts = false;
    label.GetComponent<Image>()->raycastTarget = false;

    Pointer(PointerPhase::Down, {0, 0});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Below:down"}));
}

TEST_F(PointerRouting, HandlerIsFoundOnTheHitElementOrItsParents) {
    Canvas& canvas = MakeCanvas();
    GameObject& panel = MakeElement("Panel", canvas.transform(), {0, 0});
    // Icon is a child and lies in front of Panel, so it takes the hit but has no handler. The
    // search then climbs to its parent; if it stopped at Icon, the log would stay empty.
    MakeElement("Icon", panel.transform(), {0, 0}, /*recorder=*/false);
    Pointer(PointerPhase::Down, {10, 10});
    Pointer(PointerPhase::Up, {10, 10});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(PointerRouting, TwoFingersAreRoutedIndependently) {
    Canvas& canvas = MakeCanvas();
    MakeElement("A", canvas.transform(), {-300, 0});
    MakeElement("B", canvas.transform(), {300, 0});
    // Both presses overlap and are delivered in one frame in queue order. Finger 1 does not move
    // and gets a click; finger 0 travels 100 pixels, which makes a drag, so its release is no
    // click.
    Pointer(PointerPhase::Down, {-300, 0}, 0);
    Pointer(PointerPhase::Down, {300, 0}, 1);
    Pointer(PointerPhase::Up, {300, 0}, 1);
    Pointer(PointerPhase::Move, {-200, 0}, 0);
    Pointer(PointerPhase::Up, {-200, 0}, 0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "B:down", "B:up", "B:click", "A:drag", "A:up"}));
}

TEST_F(PointerRouting, ButtonClicksOnDownAndUpOverIt) {
    struct Case {
        const char* name;
        // The button covers -100 to 100 on both axes: {30, 20} is inside, about 36 pixels from the
        // press, and {400, 0} is outside.
        Vector2 down, up;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"down and up on the button", {0, 0}, {30, 20}, true, 1},
        {"released elsewhere", {0, 0}, {400, 0}, true, 0},
        {"pressed elsewhere", {400, 0}, {0, 0}, true, 0},
        {"not interactable", {0, 0}, {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Canvas& canvas = MakeCanvas();
        GameObject& go = MakeElement("Button", canvas.transform(), {0, 0}, false);
        Button& button = go.AddComponent<Button>();
        button.interactable = c.interactable;
        int clicks = 0;
        // The lambda refers to a local of this round. That holds because no frame runs between the
        // end of the round and the next Fresh, which destroys the button.
        button.onClick.Add([&clicks] { ++clicks; });
        Pointer(PointerPhase::Down, c.down);
        Frame();
        Pointer(PointerPhase::Up, c.up);
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        // Checked in each row, also after a release elsewhere: a button left in the pressed state
        // fails here even when the click count is right.
        EXPECT_FALSE(button.pressed());
    }
}

TEST_F(PointerRouting, PressTintIsUndoneOnRelease) {
    Canvas& canvas = MakeCanvas();
    GameObject& go = MakeElement("Button", canvas.transform(), {0, 0}, false);
    go.GetComponent<Image>()->SetColor({0.2f, 0.8f, 0.4f, 1});
    go.AddComponent<Button>();
    // Down and Up go into separate frames so that the tint can be read while the button is held;
    // in one frame the colour would already be back.
    Pointer(PointerPhase::Down, {0, 0});
    Frame();
    EXPECT_FALSE(go.GetComponent<Image>()->color() == Color(0.2f, 0.8f, 0.4f, 1));
    Pointer(PointerPhase::Up, {0, 0});
    Frame();
    EXPECT_EQ(go.GetComponent<Image>()->color(), Color(0.2f, 0.8f, 0.4f, 1));
}

TEST_F(PointerRouting, AHandlerDestroyingItsObjectEndsTheRouteQuietly) {
    Canvas& canvas = MakeCanvas();
    GameObject& a = MakeElement("A", canvas.transform(), {0, 0});
    Pointer(PointerPhase::Down, {0, 0});
    Frame();
    // A still owns the open press when it goes. The Move and Up that follow must be dropped
    // without a call into the destroyed object, and the reference a is not to be used from here
    // on.
    DestroyImmediate(&a);
    Pointer(PointerPhase::Move, {50, 0});
    Pointer(PointerPhase::Up, {50, 0});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down"}));
}

}  // namespace
