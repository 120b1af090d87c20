/*
 * Checks how events and feedback lists call their handlers: in the order added, with changes made
 * during a call taking effect from the next one. Handlers write to a shared log or counter that is
 * compared as a whole, so a missing, extra or misplaced call shows up.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "LogCheck.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

// Holds plain pointers, so the log and the event must outlive its use. Only HandleAndRemoveSelf
// needs the event; Handle works with it left null.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* event = nullptr;
    void Handle(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void HandleAndRemoveSelf(int v) {
        Handle(v);
        // Names the same object and member function that were added, since the pair identifies the
        // handler.
        event->Remove(this, &Listener::HandleAndRemoveSelf);
    }
};

TEST(Events, HandlersRunInOrderAdded) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"};
    // b goes in first, so the logged order cannot come from the names or the order of declaration.
    e.Add(&b, &Listener::Handle);
    e.Add(&a, &Listener::Handle);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:1"}));
}

TEST(Events, HandlerRemovingItselfDuringRaiseStillLetsTheRestRun) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a", &e}, b{&log, "b", &e};
    e.Add(&a, &Listener::HandleAndRemoveSelf);
    e.Add(&b, &Listener::Handle);
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST(Events, HandlerRemovingAnotherDuringRaiseAffectsOnlyLaterRaises) {
    std::vector<std::string> log;
    Event<int> e;
    Listener b{&log, "b"};
    e.Add([&](int v) {
        log.push_back("a:" + std::to_string(v));
        e.Remove(&b, &Listener::Handle);
    });
    e.Add(&b, &Listener::Handle);
    e.Raise(1);  // the raise goes over the list as it stood
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2"}));
}

TEST(Events, RemovalByIdentityTakesTheRightHandler) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Add(&a, &Listener::Handle);
    e.Add(&b, &Listener::Handle);
    // A lambda has no object and member function to name later, so it is removed by the token Add
    // returns.
    auto token = e.Add([&](int) { log.push_back("lambda"); });
    e.Remove(&a, &Listener::Handle);
    e.Remove(&a, &Listener::Handle);  // absent now: nothing happens
    e.Remove(token);
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Events, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    testing_support::ExpectLogError("std::logic_error: bad handler", 1);
    testing_support::LogCapture logs;
    Event<> e;
    int ran = 0;
    e.Add([] { throw std::logic_error("bad handler"); });
    // Added after the throwing handler, so it runs only if the exception does not end the raise.
    e.Add([&] { ++ran; });
    e.Raise();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(logs.Contains("bad handler"));
}

TEST(Events, FeedbackListInvokesInOrder) {
    FeedbackList<int> list;
    std::vector<int> got;
    list.Add([&](int v) { got.push_back(v); });
    list.Add([&](int v) { got.push_back(v * 10); });
    list.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{2, 20}));

    // A callback that changes the list mid-invoke changes the next invoke, not this one.
    FeedbackList<> changing;
    int ran = 0;
    // The first invoke adds 1 here and 1 in the next callback, which still runs although Clear has
    // dropped it, giving 2. The second runs only the callback added here, giving 102.
    changing.Add([&] {
        ++ran;
        changing.Clear();
        changing.Add([&] { ran += 100; });
    });
    changing.Add([&] { ++ran; });
    changing.Invoke();
    EXPECT_EQ(ran, 2);
    changing.Invoke();
    EXPECT_EQ(ran, 102);
    EXPECT_EQ(changing.Count(), 1u);
}

}  // namespace
