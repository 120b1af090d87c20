/*
 * Checks when trigger contacts begin and end while colliders, objects and bodies are switched,
 * destroyed or re-parented, often from inside a contact handler. Enters are dispatched during a
 * physics step, one side of a pair after the other, while switching a collider off sends the exits
 * before the call returns. The tests compare exact event sequences, so the order in which objects
 * are created matters: the side enabled first hears first. The helper behaviours make their
 * changes from routines, Update or handlers, as game code would.
 */
#include <memory>
#include <utility>

#include "LogCheck.h"
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace physics_test;

namespace {

// Switches a collider off and on every `interval` seconds, like the player's delivery trigger.
struct Blinker : Behaviour {
    // Both pointers must be set before the first wait ends, as the routine uses them unchecked.
    Collider2D* target = nullptr;
    ContactLog* station = nullptr;
    float interval = 0.05f;
    int disables = 0, enables = 0;
    // Starts true and is only ever combined with further checks, so a single late exit leaves it
    // false for good.
    bool exitWasImmediate = true;
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        for (;;) {
            co_await WaitForSeconds{interval};
            target->SetEnabled(false);
            ++disables;
            // No co_await stands between the switch and this count, so an exit that waited for the
            // next physics step would be missed here: after the third switch-off the station must
            // already have logged three.
            exitWasImmediate = exitWasImmediate && station->Count("-Deliver") == disables;
            co_await WaitForSeconds{interval};
            target->SetEnabled(true);
            ++enables;
        }
    }
};

TEST(ColliderToggle, OnOffCycleOverOneSecondGivesANewContactEveryCycleWithABodyAtRest) {
    Engine eng;
    Made station = MakeBox("Tent", {0, 0}, Body::None, true, 2.0f);
    GameObject& player = GameObject::Create("Player");
    player.AddComponent<Rigidbody2D>();  // never moves: nothing but the switching makes contacts
    player.AddComponent<BoxCollider2D>().SetSize({0.3f, 0.3f});
    // Has no body of its own, so its trigger belongs to the player's Rigidbody2D; a static trigger
    // would make no contact with the static tent.
    GameObject& deliver = GameObject::Create("Deliver", &player.transform());
    auto& trigger = deliver.AddComponent<CircleCollider2D>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(0.4f);
    auto& deliverLog = deliver.AddComponent<ContactLog>();
    auto& blink = player.AddComponent<Blinker>();
    blink.target = &trigger;
    blink.station = station.log;

    // The tenth switch-off comes after 19 waits of 0.05 s, nominally 0.95 s, and each wait may run
    // over to the next frame. Every phase is longer than two physics steps of 0.02 s, so no switch
    // goes by without a step to notice it.
    ASSERT_TRUE(eng.StepUntil([&] { return blink.disables == 10; }, 200, 1.0f / 60.0f));
    EXPECT_NEAR(Time::time(), 1.0f, 0.15f);
    // Ten on phases (the first and nine re-enables), each one new contact; each switch-off one exit.
    EXPECT_EQ(station.log->Count("+Deliver"), 10);
    // Stopping right at the tenth switch-off makes enters and exits equal; a stop during an on
    // phase could leave one enter more.
    EXPECT_EQ(station.log->Count("-Deliver"), 10);
    EXPECT_EQ(deliverLog.Count("+Tent"), 10);
    EXPECT_EQ(deliverLog.Count("-Tent"), 10);
    EXPECT_TRUE(blink.exitWasImmediate) << "the exit must arrive inside SetEnabled(false)";
    // The body's own solid collider stays inside the whole time: one contact, never ended.
    EXPECT_EQ(station.log->Count("+Player"), 1);
    // Switching the child's trigger must not disturb the other collider on the same body.
    EXPECT_EQ(station.log->Count("-Player"), 0);
}

// ---------------------------------------------------------------- hit box / hurt box

struct Hurt : Behaviour {
    Collider2D* own = nullptr;
    float pause = 0.1f;
    bool pausing = false;
    int hits = 0;
    std::vector<float> hitTimes;
    // Accepts a hit only outside a pause. The routine runs up to its first wait inside
    // StartRoutine, so the collider is already off when this returns true.
    bool TryHit() {
        if (pausing) return false;
        ++hits;
        hitTimes.push_back(Time::time());
        StartRoutine(Pause());
        return true;
    }
    Routine Pause() {
        // Ends the running contact at once and drops contacts still queued for this collider,
        // which is what keeps a second hit box in the same step from being told.
        own->SetEnabled(false);  // inside the hit box's contact handler
        pausing = true;
        co_await WaitForSeconds{pause};
        // Switching on only makes a contact possible; it is reported in a later physics step, when
        // pausing is already false again.
        own->SetEnabled(true);
        pausing = false;
    }
};

// Counts every meeting with a hurt box apart from the accepted ones, so a test can tell a refused
// hit from a handler that never ran.
struct Hit : Behaviour {
    int accepted = 0, hurtCalls = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        // The heads also overlap the enemy's solid circle and each other; those objects carry no
        // Hurt and are ignored.
        Hurt* h = other.GetComponent<Hurt>();
        if (!h) return;
        ++hurtCalls;
        if (other.isTrigger() && h->TryHit()) ++accepted;
    }
};

TEST(ColliderToggle, HurtBoxPausedInsideTheHandlerIsHitAgainAfterEachPauseAndOnlyByTheFirstHitBox) {
    Engine eng;
    GameObject& enemy = GameObject::Create("Enemy");
    enemy.AddComponent<Rigidbody2D>();
    enemy.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    GameObject& body = GameObject::Create("HurtBox", &enemy.transform());
    auto& hurtCollider = body.AddComponent<BoxCollider2D>();
    hurtCollider.SetIsTrigger(true);
    auto& hurt = body.AddComponent<Hurt>();
    hurt.own = &hurtCollider;
    // The hurt box is enabled before the heads, so its log hears each enter before the head's
    // handler switches the collider off.
    auto& hurtLog = body.AddComponent<ContactLog>();

    // Two wand heads held on the enemy: transform-driven dynamic trigger bodies.
    Hit* heads[2];
    for (int i = 0; i < 2; ++i) {
        // The heads overlap the hurt box from the same step on, at x 0 and 0.1. Head1 is made
        // first and its contact is reported first, so it wins every round.
        Made m = MakeBox(i == 0 ? "Head1" : "Head2", {0.1f * static_cast<float>(i), 0}, Body::Dynamic, true, 0.3f);
        heads[i] = &m.go->AddComponent<Hit>();
    }
    ASSERT_TRUE(eng.StepUntil([&] { return hurt.hits == 5; }, 200, 1.0f / 60.0f));
    EXPECT_EQ(heads[0]->accepted, 5);
    EXPECT_EQ(heads[1]->accepted, 0);
    EXPECT_EQ(heads[1]->hurtCalls, 0) << "its contact ended before it was reported";
    // A new hit needs the pause to be over, so neighbouring times lie at least 0.1 s apart; the
    // 1e-4 absorbs float rounding.
    for (std::size_t i = 1; i < hurt.hitTimes.size(); ++i) EXPECT_GE(hurt.hitTimes[i] - hurt.hitTimes[i - 1], 0.1f - 1e-4f);
    // The hurt box heard the first head come and go with each pause; the second never reached it.
    EXPECT_EQ(hurtLog.Count("+Head1"), 5);
    // The fifth exit is included although the run stops at the fifth hit, because it arrived
    // inside that hit's handler.
    EXPECT_EQ(hurtLog.Count("-Head1"), 5);
    EXPECT_EQ(hurtLog.Count("+Head2"), 0);
    EXPECT_EQ(hurtLog.Count("-Head2"), 0);
}

// ---------------------------------------------------------------- ways a contact ends

struct EndCase {
    // One way to break a contact, with the way to bring it back if there is one.
    const char* what;
    std::function<void(Made& player, Made& area)> end;
    std::function<void(Made& player, Made& area)> restore;  // empty: gone for good
    bool atOnce;  // false: at the end of the frame
};

TEST(ColliderLifecycle, EveryWayOfEndingAContactSendsExitsToBothSidesAndReenablingBeginsAnew) {
    const EndCase cases[] = {
        {"collider switched off", [](Made& p, Made&) { p.collider->SetEnabled(false); },
         [](Made& p, Made&) { p.collider->SetEnabled(true); }, true},
        {"object deactivated", [](Made& p, Made&) { p.go->SetActive(false); }, [](Made& p, Made&) { p.go->SetActive(true); }, true},
        {"parent deactivated",
         [](Made& p, Made&) { p.go->transform().parent()->gameObject().SetActive(false); },
         [](Made& p, Made&) { p.go->transform().parent()->gameObject().SetActive(true); }, true},
        {"static side switched off", [](Made&, Made& a) { a.collider->SetEnabled(false); },
         [](Made&, Made& a) { a.collider->SetEnabled(true); }, true},
        {"object destroyed immediately", [](Made& p, Made&) { DestroyImmediate(p.go); }, nullptr, true},
        {"collider destroyed immediately", [](Made& p, Made&) { DestroyImmediate(p.collider); }, nullptr, true},
        {"object destroyed at the end of the frame", [](Made& p, Made&) { Destroy(p.go); }, nullptr, false},
    };
    for (const EndCase& c : cases) {
        Engine eng;
        GameObject& root = GameObject::Create("Root");
        Made player = MakeBox("Player", {0, 0}, Body::Dynamic, true, 0.5f);
        // The parent is needed by the case that deactivates it; the object itself then stays
        // switched on and is only inactive through its parent.
        player.go->transform().SetParent(&root.transform());
        Made area = MakeBox("Area", {0.2f, 0}, Body::None, true);
        // The area's partner sees the leaving collider alive while it is told.
        bool otherAlive = true;
        // Gathers over all exits, so one call with an already destroyed collider is enough to fail
        // the case.
        area.log->onExit = [&](Collider2D& other) { otherAlive = otherAlive && !other.destroyed(); };
        Frames(eng, 1);
        ASSERT_EQ(area.log->events, std::vector<std::string>{"+Player"}) << c.what;

        if (c.atOnce) {
            c.end(player, area);
        } else {
            // Calls the change from Update, so that a deferred Destroy is requested and carried
            // out within one frame.
            struct Ender : Behaviour {
                std::function<void()> fn;
                void Update() override {
                    if (fn) fn();
                    // Cleared after the first call, so later frames do not repeat the change on an
                    // object that is gone.
                    fn = nullptr;
                }
            };
            auto& ender = root.AddComponent<Ender>();
            ender.fn = [&] { c.end(player, area); };
            // At 0.001 s against a step of 0.02 s, the exit has to come from the destruction at
            // the frame's end and not from a physics step noticing the loss.
            eng.Step(0.001f);  // a frame without a physics step
        }
        EXPECT_EQ(area.log->events, (std::vector<std::string>{"+Player", "-Player"})) << c.what;
        EXPECT_TRUE(otherAlive) << c.what;
        if (c.restore) {
            // Read only in the cases that can be restored: after a destroyed object its log is
            // gone as well and the pointer dangles.
            EXPECT_EQ(player.log->events, (std::vector<std::string>{"+Area", "-Area"})) << c.what;
            Frames(eng, 1);
            EXPECT_EQ(area.log->events.size(), 2u) << c.what << ": nothing while off";
            c.restore(player, area);
            // Enabling again does not report by itself; the new enter needs a physics step.
            Frames(eng, 1);
            EXPECT_EQ(area.log->events, (std::vector<std::string>{"+Player", "-Player", "+Player"})) << c.what;
        } else {
            Frames(eng, 2);
            // Two more steps must bring neither a second exit nor a new enter.
            EXPECT_EQ(area.log->events.size(), 2u) << c.what;
        }
    }
}

// ---------------------------------------------------------------- world changes inside handlers

TEST(ColliderLifecycle, HandlersMayDestroyCreateAndSwitchCollidersDuringTheDispatch) {
    // Announced before the step that throws; the dispatch is expected to catch the exception and
    // log it once.
    testing_support::ExpectLogError("std::runtime_error: handler broke", 1);
    Engine eng;
    testing::internal::CaptureStderr();
    // The probe has the only body. The other boxes overlap each other too, but static triggers
    // make no contacts among themselves, so each log can name the probe alone.
    Made probe = MakeBox("Probe", {0, 0}, Body::Dynamic, true, 0.5f);
    Made victim = MakeBox("Victim", {0.1f, 0}, Body::None, true);
    Made shy = MakeBox("Shy", {-0.1f, 0}, Body::None, true);
    Made thrower = MakeBox("Thrower", {0, 0.1f}, Body::None, true);
    GameObject* spawned = nullptr;
    probe.log->onEnter = [&](Collider2D& other) {
        // Compares addresses while the collider is still alive; after the destruction the handler
        // no longer touches other.
        if (&other == victim.collider) {
            DestroyImmediate(victim.go);  // the object of the collider being reported
            // Overlaps the probe at once, yet its contact belongs to the next step and must not
            // slip into the running dispatch.
            spawned = MakeBox("Spawned", {0, -0.1f}, Body::None, true).go;
            shy.collider->SetEnabled(false);  // its own contact with the probe is still queued
        }
    };
    thrower.log->onEnter = [](Collider2D&) { throw std::runtime_error("handler broke"); };
    // A second log on the same object, added after the throwing one, so it hears the enter only if
    // the dispatch goes on past the exception.
    auto& afterThrow = thrower.go->AddComponent<ContactLog>();

    Frames(eng, 1);
    // Enable order: Probe, Victim, Shy, Thrower. Shy went off before its enter was due: nobody hears of it.
    // The destroyed victim's contact ended with an exit, inside the handler that destroyed it.
    EXPECT_EQ(probe.log->events, (std::vector<std::string>{"+Victim", "-Victim", "+Thrower"}));
    // Overlapping was not enough: its enter was cancelled while queued, and without an enter there
    // is no exit either.
    EXPECT_TRUE(shy.log->events.empty());
    EXPECT_EQ(afterThrow.events, std::vector<std::string>{"+Probe"}) << "a throwing handler stops no one";
    ASSERT_NE(spawned, nullptr);
    Frames(eng, 1);
    EXPECT_EQ(probe.log->events, (std::vector<std::string>{"+Victim", "-Victim", "+Thrower", "+Spawned"}));
    EXPECT_EQ(spawned->GetComponent<ContactLog>()->events, std::vector<std::string>{"+Probe"});
    // Ends the capture begun at the top of the test and shows that the exception's text reached
    // stderr.
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("handler broke"), std::string::npos);
}

TEST(ColliderLifecycle, HandlerSwitchingTheOtherColliderOffEndsThePairBeforeTheOtherSideHearsOfIt) {
    Engine eng;
    Made a = MakeBox("A", {0, 0}, Body::Dynamic, true);
    Made b = MakeBox("B", {0.1f, 0}, Body::None, true);
    // A was enabled first, so this runs before B's side is told. The exit comes back to A inside
    // the call, and B, which never had the enter, gets neither event.
    a.log->onEnter = [&](Collider2D& other) { other.SetEnabled(false); };
    Frames(eng, 1);
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"+B", "-B"}));
    EXPECT_TRUE(b.log->events.empty());
    // The boxes still overlap, so this reads the state of the contact and not the geometry.
    EXPECT_FALSE(a.collider->IsTouching(*b.collider));
}

// Writes "<own name><+|-><other object>" to a log shared by every recorder of a test.
struct Recorder : Behaviour {
    std::string tag;
    // Must be set before the first contact. One shared list also shows the order between
    // components and objects, which separate logs could not.
    std::vector<std::string>* out = nullptr;
    std::function<void()> onEnter;
    void OnTriggerEnter2D(Collider2D& other) override {
        out->push_back(tag + "+" + other.gameObject().name());
        // The callback is taken out of the member before it runs, so it fires once. Otherwise it
        // would end the contact again after the restore, and the full enter sequence could not
        // appear.
        if (onEnter) std::exchange(onEnter, nullptr)();
    }
    void OnTriggerExit2D(Collider2D& other) override { out->push_back(tag + "-" + other.gameObject().name()); }
};

struct EnterEndCase {
    const char* what;
    bool onA;  // the handler runs on the first-enabled object's first recorder, else on the other's
    std::function<void(GameObject& a, GameObject& b)> end;
    // The whole shared log after the first step, in order of delivery.
    std::vector<std::string> expect;
    std::function<void(GameObject& a, GameObject& b)> restore;  // empty: gone for good
};

TEST(ColliderLifecycle, ContactEndedInsideAnEnterHandlerExitsOnlyTheComponentsThatGotTheEnter) {
    auto otherOff = [](GameObject&, GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); };
    auto otherOn = [](GameObject&, GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(true); };
    auto ownOff = [](GameObject& a, GameObject&) { a.GetComponent<Collider2D>()->SetEnabled(false); };
    auto ownOn = [](GameObject& a, GameObject&) { a.GetComponent<Collider2D>()->SetEnabled(true); };
    // In the first case A1 hears the enter and switches B off, so only A1 gets an exit; A2, B1 and
    // B2 hear nothing. In the last case A1, A2 and B1 have heard the enter when B1 switches A off,
    // so those three get exits and B2 gets nothing.
    const EnterEndCase cases[] = {
        {"other collider switched off", true, otherOff, {"A1+B", "A1-B"}, otherOn},
        {"other object deactivated", true, [](GameObject&, GameObject& b) { b.SetActive(false); }, {"A1+B", "A1-B"},
         [](GameObject&, GameObject& b) { b.SetActive(true); }},
        {"other object destroyed", true, [](GameObject&, GameObject& b) { DestroyImmediate(&b); }, {"A1+B", "A1-B"},
         nullptr},
        {"own collider switched off", true, ownOff, {"A1+B", "A1-B"}, ownOn},
        // On the later side, the first side has heard the whole enter and hears the whole exit.
        {"first side switched off by the later side", false, ownOff, {"A1+B", "A2+B", "B1+A", "A1-B", "A2-B", "B1-A"},
         ownOn},
    };
    for (const EnterEndCase& c : cases) {
        Engine eng;
        std::vector<std::string> log;
        // Each object gets two recorders, such as A1 and A2, so a dispatch that stops halfway
        // through one object's components shows in the log.
        auto make = [&](const char* name, Vector2 pos, Body body) {
            GameObject& go = GameObject::Create(name);
            go.transform().SetPosition({pos.x, pos.y, 0});
            if (body == Body::Dynamic) go.AddComponent<Rigidbody2D>();
            go.AddComponent<BoxCollider2D>().SetIsTrigger(true);
            Recorder* recs[2];
            for (int i = 0; i < 2; ++i) {
                recs[i] = &go.AddComponent<Recorder>();
                recs[i]->tag = std::string(name) + std::to_string(i + 1);
                recs[i]->out = &log;
            }
            // Returns the first recorder, the one that acts, so the second shows whether the
            // dispatch went on.
            return std::pair<GameObject*, Recorder*>{&go, recs[0]};
        };
        // Made before B and so enabled first, which puts A's side first in every dispatch.
        auto [a, a1] = make("A", {0, 0}, Body::Dynamic);
        auto [b, b1] = make("B", {0.2f, 0}, Body::None);
        (c.onA ? a1 : b1)->onEnter = [&, a = a, b = b] { c.end(*a, *b); };
        Frames(eng, 1);
        EXPECT_EQ(log, c.expect) << c.what;
        Frames(eng, 2);
        EXPECT_EQ(log, c.expect) << c.what << ": nothing more while ended";
        if (!c.restore) continue;
        // Begun anew, the contact reaches everyone; a component added meanwhile hears no exit.
        log.clear();
        // Called outside any dispatch, and the one-shot callback is used up, so this contact runs
        // its full course.
        c.restore(*a, *b);
        Frames(eng, 1);
        EXPECT_EQ(log, (std::vector<std::string>{"A1+B", "A2+B", "B1+A", "B2+A"})) << c.what;
        // Joins while the contact is already going on; having had no enter, it must be missing
        // from the exits below.
        auto& late = a->AddComponent<Recorder>();
        late.tag = "A3";
        late.out = &log;
        log.clear();
        // Moves A out of reach, so this time the exits come from the physics step and not from a
        // switch.
        a->transform().SetPosition({-5, 0, 0});
        Frames(eng, 1);
        EXPECT_EQ(log, (std::vector<std::string>{"A1-B", "A2-B", "B1-A", "B2-A"})) << c.what;
    }
}

TEST(ColliderLifecycle, AddingOrRemovingABodyMovesItsCollidersWithoutEndingTheirContacts) {
    Engine eng;
    Made area = MakeBox("Area", {0, 0}, Body::None, true, 2.0f);
    Made probe = MakeBox("Probe", {0, 0}, Body::Dynamic, false, 0.5f);
    Frames(eng, 1);
    ASSERT_EQ(area.log->events, std::vector<std::string>{"+Probe"});
    // Without its body the probe is static: no contact with a static trigger any more.
    DestroyImmediate(probe.body);
    // The step notices that the collider is no longer attached to a body and ends the contact with
    // an exit.
    Frames(eng, 1);
    EXPECT_EQ(probe.collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(area.log->events, (std::vector<std::string>{"+Probe", "-Probe"}));
    // A body added above it takes it along again.
    GameObject& parent = GameObject::Create("Carrier");
    probe.go->transform().SetParent(&parent.transform());
    auto& rb = parent.AddComponent<Rigidbody2D>();
    // The collider joins the nearest body above it at the step, although neither its object nor
    // its shape was changed.
    Frames(eng, 1);
    EXPECT_EQ(probe.collider->attachedRigidbody(), &rb);
    EXPECT_EQ(area.log->events, (std::vector<std::string>{"+Probe", "-Probe", "+Probe"}));
    // Moved under another body's object, it goes with that body.
    GameObject& other = GameObject::Create("OtherCarrier");
    auto& otherRb = other.AddComponent<Rigidbody2D>();
    probe.go->transform().SetParent(&other.transform());
    Frames(eng, 1);
    EXPECT_EQ(probe.collider->attachedRigidbody(), &otherRb);
    // The three events are the enter, the exit and the second enter from before; a change of body
    // that rebuilt the contact would add an exit and an enter.
    EXPECT_EQ(area.log->events.size(), 3u) << "still inside: the contact goes on";
    // Switching the body's type keeps the contact going, kinematic as well.
    otherRb.SetBodyType(RigidbodyType2D::Kinematic);
    otherRb.SetBodyType(RigidbodyType2D::Dynamic);
    // The type went to kinematic and back before this step, so the world sees both changes at
    // once; the kinematic type below is then kept over whole steps.
    Frames(eng, 3);
    EXPECT_EQ(area.log->events.size(), 3u);
    otherRb.SetBodyType(RigidbodyType2D::Kinematic);
    Frames(eng, 2);
    EXPECT_EQ(area.log->events.size(), 3u);
    // The count alone would also hold if the contact had been lost silently, so the live state is
    // checked too.
    EXPECT_TRUE(area.collider->IsTouching(*probe.collider));
}

}  // namespace
