/*
 * Checks the UI layer without drawing: screen points turned into rect coordinates, layout under
 * changing window sizes, root canvases, and the value rules of images, canvas groups and sliders.
 * The layout tests set a screen size, build a UiScene, let the canvas lay itself out through
 * SyncToScreen or an engine step, and compare places with numbers worked out from anchor, offset
 * and scale. The screen size is shared static state, so tests that change it set it back to 1080 x
 * 1920 at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Members are built in the order declared: the engine has to exist before the first object is
// created, and the rect is added before the canvas.
struct UiScene {
    Engine eng;
    GameObject& canvasObj = GameObject::Create("Canvas");
    RectTransform& canvasRect = canvasObj.AddComponent<RectTransform>();
    Canvas& canvas = canvasObj.AddComponent<Canvas>();

    // With both anchors at one point nothing stretches, so the size is exactly 200 x 100 units and
    // pos is the offset from that anchor. A null parent means directly under the canvas.
    RectTransform& Element(Vector2 anchor, Vector2 pos, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create("Element", parent ? parent : &canvasObj.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta({200, 100});
        rt.SetAnchoredPosition(pos);
        return rt;
    }
};

TEST(ScreenToLocalPoint, FollowsTheCanvasScaleAndAnchorsAtSeveralWindowSizes) {
    struct Case {
        int w, h;
    };
    const Case sizes[] = {{1080, 1920}, {540, 960}, {720, 1600}, {1440, 2560}, {800, 800}};
    for (const Case& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Screen::SetSize(size.w, size.h);
        UiScene s;
        RectTransform& centred = s.Element({0.5f, 0.5f}, {100, -200});
        RectTransform& topRight = s.Element({1, 1}, {-150, -120});
        s.canvas.SyncToScreen();

        const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
        // The scale is the geometric mean of the width and height ratios to 1080 x 1920. 540 x 960
        // gives 0.5; 800 x 800 gives the root of 0.741 x 0.417, about 0.556.
        const float scale = std::exp2(0.5f * (std::log2(w / 1080) + std::log2(h / 1920)));
        EXPECT_NEAR(s.canvas.scaleFactor(), scale, 1e-5f);

        // A screen point a known number of canvas units away from each element's pivot.
        const Vector2 offset{37, -12};
        // Offsets are in canvas units and turn into pixels through the scale. At 540 x 960 the
        // centred pivot is at (270 + 50, 480 - 100) = (320, 380).
        const Vector2 centredPivot{w / 2 + 100 * scale, h / 2 - 200 * scale};
        const Vector2 cornerPivot{w - 150 * scale, h - 120 * scale};
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(centred, centredPivot + offset * scale,
                                                                             nullptr, local));
        EXPECT_NEAR(local.x, offset.x, 1e-2f);
        EXPECT_NEAR(local.y, offset.y, 1e-2f);
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(topRight, cornerPivot + offset * scale,
                                                                             nullptr, local));
        EXPECT_NEAR(local.x, offset.x, 1e-2f);
        EXPECT_NEAR(local.y, offset.y, 1e-2f);
        // The canvas rect itself: its centre is the screen centre, its size the screen in canvas units.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(s.canvasRect, {w, h}, nullptr, local));
        // The point passed in is the top right corner, so the result is half the canvas size: at
        // 540 x 960 that is 540 by 960 units.
        EXPECT_NEAR(local.x, w / scale / 2, 1e-2f);
        EXPECT_NEAR(local.y, h / scale / 2, 1e-2f);
    }
    Screen::SetSize(1080, 1920);
}

TEST(ScreenToLocalPoint, ThroughACameraAndOnADegenerateRect) {
    Screen::SetSize(1080, 1920);
    UiScene s;
    GameObject& camObj = GameObject::Create("Camera");
    Camera& cam = camObj.AddComponent<Camera>();
    // Half the view height is 10 units, so 1920 px cover 20 units.
    cam.orthographicSize = 10;  // 96 px per unit
    camObj.transform().SetPosition({5, 5, -10});
    s.canvas.renderMode = RenderMode::WorldSpace;
    s.canvasRect.SetSizeDelta({4, 2});
    s.canvasObj.transform().SetPosition({6, 4, 0});

    Vector2 local;
    // World (6.5, 4.25) is 0.5, 0.25 from the rect's pivot; on screen it is 96 px per unit from the centre.
    const Vector2 screen{540 + 1.5f * 96, 960 - 0.75f * 96};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(s.canvasRect, screen, &cam, local));
    EXPECT_NEAR(local.x, 0.5f, 1e-3f);
    EXPECT_NEAR(local.y, 0.25f, 1e-3f);

    // With no width on x the point cannot be turned back into local coordinates. The call must
    // report that and also clear local, which still holds the result from above.
    s.canvasObj.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(s.canvasRect, screen, &cam, local));
    EXPECT_EQ(local, Vector2(0, 0));
}

TEST(RectTransformLayout, AnchoredPositionSurvivesParentResizeAndFollowsTransformMoves) {
    Screen::SetSize(1080, 1920);
    UiScene s;
    RectTransform& top = s.Element({0.5f, 1}, {0, -100});
    s.canvas.SyncToScreen();
    EXPECT_NEAR(top.transform().position().y, 1920 - 100, 1e-3f);

    Screen::SetSize(1080, 2400);  // taller phone: still 100 units under the top edge
    s.canvas.SyncToScreen();
    // A height of 2400 raises the scale to about 1.118, so the 100 units are now about 111.8 px.
    const float scale = s.canvas.scaleFactor();
    EXPECT_NEAR(top.transform().position().y, 2400 - 100 * scale, 1e-2f);

    // Moving the Transform (as a tween of transform position would) moves the anchored position.
    top.transform().SetLocalPosition(top.transform().localPosition() + Vector3{30, -40, 0});
    // Local positions are in canvas units, so the move of (30, -40) is added unscaled, although
    // the canvas scale is not 1 here.
    EXPECT_NEAR(top.anchoredPosition().x, 30, 1e-3f);
    EXPECT_NEAR(top.anchoredPosition().y, -140, 1e-3f);
    Screen::SetSize(1080, 1920);
}

// A tree of every kind of element: nested and stretched ones, pivots off centre, objects without a rect in
// between, hidden branches. The one-pass layout must leave each element where working it out alone puts it.
TEST(RectTransformLayout, OnePassPlacesEveryElementWhereItsOwnSyncWould) {
    Screen::SetSize(1080, 1920);
    UiScene s;
    // A fixed seed builds the same tree on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        // Unsigned overflow wraps by definition, which the generator relies on. The top 24 bits
        // fit a float exactly, so the factor lies from 0 up to but not including 1.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<RectTransform*> all;
    std::vector<GameObject*> hidden;
    // Held in a std::function because the lambda has to call itself. Three children on each of
    // five levels make 363 objects, 243 of them with a rect.
    std::function<void(Transform&, int)> grow = [&](Transform& parent, int depth) {
        for (int i = 0; i < 3; ++i) {
            GameObject& go = GameObject::Create("e", &parent);
            if (depth > 0 && i == 2) {  // no rect of its own: what is under it is placed by its Transform
                go.transform().SetLocalPosition({next(-50, 50), next(-50, 50), 0});
            } else {
                auto& rt = go.AddComponent<RectTransform>();
                const Vector2 a{next(0, 1), next(0, 1)};
                // The lower anchor is the upper one times a factor below 1, so it does not pass it
                // on either axis. The draws inside braces run left to right, which keeps their
                // order fixed.
                rt.SetAnchors({a.x * next(0, 1), a.y * next(0, 1)}, a);
                rt.SetPivot({next(0, 1), next(0, 1)});
                rt.SetSizeDelta({next(-80, 300), next(-80, 300)});
                rt.SetAnchoredPosition({next(-200, 200), next(-200, 200)});
                all.push_back(&rt);
            }
            // Hidden ones are only collected here and switched off after the whole tree stands.
            // They come from levels 1 and 3, so some hidden branches lie inside others.
            if (i == 1 && depth % 2 == 1) hidden.push_back(&go);
            if (depth < 4) grow(go.transform(), depth + 1);
        }
    };
    grow(s.canvasObj.transform(), 0);
    for (GameObject* go : hidden) go->SetActive(false);

    auto expectSettled = [&](bool activeOnly) {
        for (RectTransform* rt : all) {
            if (activeOnly && !rt->gameObject().activeInHierarchy()) continue;
            // Order matters: the position is read as the layout left it, before anchoredPosition()
            // can work the element out by itself. The comparison is exact, and repeating both
            // reads must not shift anything.
            const Vector3 laidOut = rt->transform().localPosition();
            const Vector2 anchored = rt->anchoredPosition();  // works it out alone
            EXPECT_EQ(rt->transform().localPosition(), laidOut);
            EXPECT_EQ(rt->anchoredPosition(), anchored);
        }
    };
    s.eng.Step(0.02f);
    // Elements in hidden branches are skipped, since the layout passes them by.
    expectSettled(true);
    Screen::SetSize(720, 1600);
    s.eng.Step(0.02f);
    expectSettled(true);
    // The hidden branches missed that layout; each catches up as it comes back.
    for (GameObject* go : hidden) go->SetActive(true);
    // No step comes between showing the branches and this check, so they must be right without
    // waiting for another layout.
    expectSettled(false);
    Screen::SetSize(1080, 1920);
}

TEST(RectTransformLayout, AnElementUnderAHiddenParentIsRightOnceShown) {
    struct Case {
        const char* name;
        bool builtHidden;  // hidden before the first layout placed anything
    };
    // Built hidden, the corner has no earlier place when it is shown; hidden later, it has one
    // from the 1920 high screen that is out of date by then.
    for (const Case c : {Case{"built hidden", true}, Case{"hidden later", false}}) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(1080, 1920);
        UiScene s;
        GameObject& panelObj = GameObject::Create("Panel", &s.canvasObj.transform());
        auto& panel = panelObj.AddComponent<RectTransform>();
        // Anchors at opposite corners with no size delta make the panel cover the whole canvas, so
        // its top right corner is the screen's.
        panel.SetAnchors({0, 0}, {1, 1});
        panel.SetSizeDelta({0, 0});
        if (c.builtHidden) panelObj.SetActive(false);
        RectTransform& corner = s.Element({1, 1}, {-150, -120}, &panelObj.transform());
        s.eng.Step(0.02f);
        if (!c.builtHidden) panelObj.SetActive(false);

        Screen::SetSize(1080, 2400);
        s.eng.Step(0.02f);
        const Rect r = corner.rect();  // worked out on demand, hidden or not
        EXPECT_EQ(r.width, 200);
        // The pivot is in the middle, so the rect starts half its width to the left of it.
        EXPECT_EQ(r.x, -100);

        panelObj.SetActive(true);
        // There is no step after showing the panel: the first read of the position must already be
        // right. At a scale of about 1.118 that is near (912.3, 2265.8).
        const float scale = s.canvas.scaleFactor();
        const Vector3 at = corner.transform().position();
        EXPECT_NEAR(at.x, 1080 - 150 * scale, 1e-2f);
        EXPECT_NEAR(at.y, 2400 - 120 * scale, 1e-2f);
        Vector3 corners[4];
        corner.GetWorldCorners(corners);
        // Corner 2 is the top right one, 100 right of and 50 above the pivot: -150 + 100 = -50 and
        // -120 + 50 = -70 units.
        EXPECT_NEAR(corners[2].x, 1080 - 50 * scale, 1e-2f);
        EXPECT_NEAR(corners[2].y, 2400 - 70 * scale, 1e-2f);
        EXPECT_EQ(corner.anchoredPosition(), Vector2(-150, -120));
        EXPECT_EQ(corner.transform().position(), at) << "the reads found it settled";
    }
    Screen::SetSize(1080, 1920);
}

TEST(RectTransformLayout, AMovedTransformIsTakenOverAndThenFollowsItsAnchorThroughNestedParents) {
    Screen::SetSize(1080, 1920);
    UiScene s;
    GameObject& panelObj = GameObject::Create("Panel", &s.canvasObj.transform());
    auto& panel = panelObj.AddComponent<RectTransform>();
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetSizeDelta({-40, -40});  // 20 units in from every edge
    RectTransform& top = s.Element({0.5f, 1}, {0, -100}, &panelObj.transform());
    s.eng.Step(0.02f);

    // Unlike the test that reads the anchored position after its move, nothing is read here, so
    // the layout step itself must notice the moved transform.
    top.transform().SetLocalPosition(top.transform().localPosition() + Vector3{30, -40, 0});
    s.eng.Step(0.02f);  // the layout takes the move over
    Screen::SetSize(1080, 2400);
    s.eng.Step(0.02f);
    const float scale = s.canvas.scaleFactor();
    EXPECT_EQ(top.anchoredPosition(), Vector2(30, -140));
    const Vector3 at = top.transform().position();
    EXPECT_NEAR(at.x, 540 + 30 * scale, 1e-2f);
    // The distance from the top is the panel's 20 unit inset plus the moved 140, together 160
    // units or about 179 px.
    EXPECT_NEAR(at.y, 2400 - (20 + 140) * scale, 1e-2f);
    Screen::SetSize(1080, 1920);
}

// Whether a canvas is a root depends on its whole chain of parents, so the answer must follow
// changes made far above it. Each step changes one link and asks again.
TEST(CanvasRoot, FollowsCanvasesAboveThroughMovesAndChanges) {
    Engine eng;
    GameObject& outer = GameObject::Create("Outer");
    outer.AddComponent<RectTransform>();
    auto& outerCanvas = outer.AddComponent<Canvas>();
    GameObject& innerObj = GameObject::Create("Inner", &outer.transform());
    innerObj.AddComponent<RectTransform>();
    auto& inner = innerObj.AddComponent<Canvas>();
    EXPECT_FALSE(inner.isRootCanvas());
    EXPECT_TRUE(outerCanvas.isRootCanvas());

    innerObj.transform().SetParent(nullptr);
    EXPECT_TRUE(inner.isRootCanvas()) << "moved out";
    GameObject& holder = GameObject::Create("Holder");
    innerObj.transform().SetParent(&holder.transform());
    EXPECT_TRUE(inner.isRootCanvas()) << "under an object without a canvas";
    // The inner object's own parent stays the same; only the holder above it moves.
    holder.transform().SetParent(&outer.transform());
    EXPECT_FALSE(inner.isRootCanvas()) << "a parent further up moved under a canvas";
    GameObject::Create("Sibling", &holder.transform());
    EXPECT_FALSE(inner.isRootCanvas());
    // Only the component goes. The outer object stays as a parent, so it is the canvas that counts
    // and not the depth.
    DestroyImmediate(&outerCanvas);
    EXPECT_TRUE(inner.isRootCanvas()) << "the canvas above went";
    holder.AddComponent<Canvas>();
    EXPECT_FALSE(inner.isRootCanvas()) << "a canvas was added above";
}

// NaN needs its own rule because comparisons with it are false, so a plain clamp may let it
// through. The exact check would catch that, since NaN does not equal 0.
TEST(ImageFill, AmountIsHeldWithinZeroToOne) {
    struct Case {
        float in, out;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1},
                          {std::nanf(""), 0}, {inf, 1}, {-inf, 0}};
    Engine eng;
    Image& image = GameObject::Create("Image").AddComponent<Image>();
    for (const Case& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.fillAmount(), c.out) << "input " << c.in;
    }
}

// The leaf has no group of its own, so its alpha comes from the groups above it, for example 0.5 x
// 0.5 = 0.25. In the last case 3 is held at 1 and -1 at 0, giving 0 and not -3.
TEST(CanvasGroupAlpha, ReachesChildrenThroughEnabledGroups) {
    struct Case {
        const char* name;
        float outer, inner;
        bool innerIgnoresParents, outerEnabled;
        float expected;
    };
    const Case cases[] = {
        {"groups multiply", 0.5f, 0.5f, false, true, 0.25f},
        {"an inner group can ignore the outer ones", 0.5f, 0.8f, true, true, 0.8f},
        {"a disabled group counts for nothing", 0.1f, 0.5f, false, false, 0.5f},
        {"alpha is held in 0..1", 3.0f, -1.0f, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine eng;
        GameObject& outer = GameObject::Create("Outer");
        GameObject& inner = GameObject::Create("Inner", &outer.transform());
        GameObject& leaf = GameObject::Create("Leaf", &inner.transform());
        auto& og = outer.AddComponent<CanvasGroup>();
        og.SetAlpha(c.outer);
        og.SetEnabled(c.outerEnabled);
        auto& ig = inner.AddComponent<CanvasGroup>();
        ig.SetAlpha(c.inner);
        ig.ignoreParentGroups = c.innerIgnoresParents;
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf), c.expected, 1e-6f);
    }
}

TEST(SliderValue, IsClampedAndDrivesTheFill) {
    Screen::SetSize(1080, 1920);
    UiScene s;
    RectTransform& fill = s.Element({0, 0}, {0, 0});
    Slider& slider = s.canvasObj.AddComponent<Slider>();
    slider.fillRect = &fill;
    int changes = 0;
    slider.onValueChanged.Add([&changes](float) { ++changes; });
    slider.SetValue(0.4f);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
    // The fill shows the value through its right anchor, so 0.4 stretches it to 40 percent of its
    // parent's width.
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.4f);
    slider.SetValue(7);
    EXPECT_FLOAT_EQ(slider.value(), 1);
    slider.SetValue(1);  // unchanged: no event
    // The two events are for 0.4 and for 7, which was held at 1. Setting 1 again changes nothing,
    // as the comparison is with the held value.
    EXPECT_EQ(changes, 2);
}

}  // namespace
