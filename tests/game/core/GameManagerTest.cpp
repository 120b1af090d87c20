/*
 * Runs a GameManager in a booted engine and checks it through three windows: the save file, the
 * static SaveData and the events that reach the analytics double. Creating the session reads the
 * file, so a stored save has to be written before StartSession. Time moves only when a test steps
 * the engine, and most frame lengths are binary fractions, so play time can be compared exactly.
 * Where a test must prove that a save happened, it removes the file first and looks for its
 * return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class GameManagerTest : public SessionFixture {};

// Reads the save data in its own creation step, as the economy's components do.
class SaveReader : public Behaviour {
public:
    // SaveData() throws while no session exists, so this read gets a value only if the session's
    // creation step has already run. The -1 below cannot be mistaken for a stored amount.
    void Awake() override { money = GameManager::SaveData().PlayerMoney(); }
    int money = -1;
};

// One engine step and the play-time events expected from that step alone, in sending order.
struct Frame {
    float seconds;
    std::vector<std::string> newEvents;  // play-time events this frame sends
};
// `stored` is the play time in the file before the session starts. `storedAfter` is what the save
// data holds after the last frame: the last threshold sent, not the running total. The first case
// plays 301.25 s and ends with 300.
struct ThresholdCase {
    const char* what;
    float stored;
    std::vector<Frame> frames;
    float storedAfter;
};

}  // namespace

TEST_F(GameManagerTest, CreationWritesANewSaveAndSendsTheSessionStart) {
    GameManager& session = StartSession();
    EXPECT_EQ(GameManager::Instance(), &session);
    EXPECT_TRUE(SaveOnDisk());
    EXPECT_EQ(GameManager::SaveData().PlayerMoney(), 0);
    EXPECT_EQ(sdk->eventNames(), std::vector<std::string>{"gameplay_session_start"});
    // Stops the test here on a mismatch, because the next check indexes the first parameter.
    ASSERT_EQ(sdk->events()[0].parameters.size(), 1u);
    EXPECT_EQ(sdk->events()[0].parameters[0].name, "session_utc");
    EXPECT_NE(session.GameSavingSystem(), nullptr);
    EXPECT_EQ(session.GameSaveData(), &GameManager::SaveData());
}

TEST_F(GameManagerTest, CreationLoadsTheStoredSave) {
    WriteSave([](IGameSaveData& d) {
        d.SetPlayerMoney(77);
        d.SetPlayedTimeAnalytics(1250.0f);
    });
    GameManager& session = StartSession();
    EXPECT_EQ(GameManager::PlayerMoney(), 77);
    EXPECT_EQ(session.SessionPlayTimeAnalytics(), 1250.0f);
}

TEST_F(GameManagerTest, RunsItsCreationStepBeforeEveryOtherComponent) {
    WriteSave([](IGameSaveData& d) { d.SetPlayerMoney(12); });
    SaveReader* reader = nullptr;
    // The builder has run by the time LoadScene returns, so the captured pointer can be checked
    // straight after it.
    SceneManager::RegisterScene("SessionLevel", {nullptr, [&](Scene&, const SceneLoadContext&) {
                                                     // Added first, yet created after the session.
                                                     reader = &GameObject::Create("Reader").AddComponent<SaveReader>();
                                                     GameObject::Create("Session").AddComponent<GameManager>();
                                                 }});
    SceneManager::LoadScene("SessionLevel");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->money, 12);
}

TEST_F(GameManagerTest, PlayTimeEventsAtTheThresholds) {
    using V = std::vector<std::string>;
    // Frame lengths are multiples of 1/8 s, which floats add without rounding, so a total can land
    // on 300.0 exactly. In the jump case 300 grows to 599.5, then 601.25, which sends nothing,
    // then 900.125, which sends the 600 event.
    const std::vector<ThresholdCase> cases{
        {"new save: nothing before 300, then 300", 0, {{299.75f, {}}, {0.5f, V{"playtime_300s"}}, {1.0f, {}}}, 300},
        {"exactly 300.0 sends nothing; the next frame does", 0,
         {{299.5f, {}}, {0.5f, {}}, {0.25f, V{"playtime_300s"}}}, 300},
        {"stored 1250: nothing at 1500, 1800 above 1800", 1250,
         {{249.5f, {}}, {1.0f, {}}, {299.0f, {}}, {0.75f, V{"playtime_1800s"}}}, 1800},
        {"one long frame from 250 past 1200", 250,
         {{950.5f, V{"playtime_300s", "playtime_600s", "playtime_1200s"}}}, 1200},
        {"a frame jumping over 600..601 sends 600 at 900", 300,
         {{299.5f, {}}, {1.75f, {}}, {298.875f, V{"playtime_600s"}}}, 600},
        {"2400 is the last", 2300, {{100.5f, V{"playtime_2400s"}}, {300.0f, {}}, {300.0f, {}}}, 2400},
        {"above 2400 nothing again", 2400, {{300.25f, {}}, {300.0f, {}}, {600.0f, {}}}, 2400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp for this body and calls TearDown after it.
        // Tearing down first and setting up second keeps the calls paired on every pass.
        TearDown();  // a fresh engine and folder per case
        SetUp();
        WriteSave([&](IGameSaveData& d) { d.SetPlayedTimeAnalytics(c.stored); });
        StartSession();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Drops what earlier frames sent, so the comparison sees this frame's events alone.
            sdk->ClearEvents();
            eng->Step(c.frames[i].seconds);
            EXPECT_EQ(EventsStartingWith("playtime_"), c.frames[i].newEvents) << "frame " << i;
        }
        EXPECT_EQ(GameManager::SaveData().PlayedTimeAnalytics(), c.storedAfter);
    }
}

TEST_F(GameManagerTest, PlayTimeStandsStillWithoutFocusWhileAutosaveGoesOn) {
    GameManager& session = StartSession();
    eng->Step(10.0f);
    const float counted = session.SessionPlayTimeAnalytics();
    EXPECT_EQ(counted, 10.0f);
    // The change is only queued here and is delivered by a later step. Removing the save after it
    // means that a file found below was written during the unfocused frames.
    eng->QueueFocusChange(false);
    RemoveSave();
    // 61 s of scaled time in frames that the engine does not clamp.
    eng->StepFrames(244, 0.25f);
    EXPECT_TRUE(session.Paused());
    EXPECT_EQ(session.SessionPlayTimeAnalytics(), counted);
    EXPECT_TRUE(SaveOnDisk());
    eng->QueueFocusChange(true);
    eng->Step(0.25f);
    EXPECT_FALSE(session.Paused());
    // The frame that delivers the focus already counts: 10 s plus its own 0.25 s.
    EXPECT_EQ(session.SessionPlayTimeAnalytics(), counted + 0.25f);
}

TEST_F(GameManagerTest, AutosaveReadsTheIntervalAnewBeforeEachWait) {
    GameManager& session = StartSession();
    session.autoSaveInterval = 5.0f;  // the first wait (60 s) is already running
    RemoveSave();
    eng->StepFrames(238, 0.25f);  // 59.5 s
    EXPECT_FALSE(SaveOnDisk());
    eng->StepFrames(4, 0.25f);  // 60.5 s
    EXPECT_TRUE(SaveOnDisk());
    RemoveSave();
    // The wait that began at about 60 s uses the new 5 s and so ends at about 65 s. 64.5 s is just
    // short of that and 65.5 s just past it.
    eng->StepFrames(16, 0.25f);  // 64.5 s
    EXPECT_FALSE(SaveOnDisk());
    eng->StepFrames(4, 0.25f);  // 65.5 s
    EXPECT_TRUE(SaveOnDisk());
}

// The autosave waits scaled game time: at half speed its 60 s take 120 s of real time.
TEST_F(GameManagerTest, AutosaveWaitsScaledTime) {
    StartSession();
    RemoveSave();
    Time::SetTimeScale(0.5f);
    eng->StepFrames(400, 0.25f);  // 100 s real, 50 s scaled
    EXPECT_FALSE(SaveOnDisk());
    eng->StepFrames(84, 0.25f);  // 121 s real, 60.5 s scaled
    EXPECT_TRUE(SaveOnDisk());
    // The scale is set through a static call, so the test puts it back itself. EXPECT failures do
    // not leave the body, so this line still runs after one.
    Time::SetTimeScale(1);
}

TEST_F(GameManagerTest, DestructionStoresTheCumulativePlayTimeAndSaves) {
    WriteSave([](IGameSaveData& d) { d.SetPlayedTimeAnalytics(1250.0f); });
    GameManager& session = StartSession();
    eng->Step(0.5f);
    RemoveSave();
    // Destroy takes effect at the end of a frame. The zero-length step below supplies that frame
    // without adding play time, so the total stays 1250 + 0.5. No threshold lies there, so the
    // stored total comes from the destruction.
    Destroy(session.gameObject());
    eng->Step(0.0f);
    ASSERT_TRUE(SaveOnDisk());
    EXPECT_EQ(ReadSave()->PlayedTimeAnalytics(), 1250.5f);
}

TEST_F(GameManagerTest, ASecondSessionRemovesItselfAndTheFirstGoesOn) {
    GameManager& first = StartSession("First");
    eng->Step(1.0f);
    RemoveSave();
    // Handles rather than plain references, because the component is destroyed during the next
    // step and a handle can still be asked afterwards whether its target lives.
    Ref<GameManager> second(&StartSession("Second"));
    Ref<GameObject> secondObject(&second->gameObject());
    EXPECT_EQ(GameManager::Instance(), &first);
    eng->Step(1.0f);
    EXPECT_FALSE(second);       // the component went at the end of the frame,
    EXPECT_TRUE(secondObject);  // not its object,
    EXPECT_FALSE(SaveOnDisk());  // and it saved nothing when it went
    EXPECT_EQ(EventsStartingWith("gameplay_session_start").size(), 1u);
    EXPECT_EQ(GameManager::Instance(), &first);
    // Both one-second steps count for the first session, including the one in which the second
    // removed itself.
    EXPECT_EQ(first.SessionPlayTimeAnalytics(), 2.0f);
}

TEST_F(GameManagerTest, SaveDataWithoutASessionIsAClearError) {
    // Asking for the instance does not create one: without a session it stays null.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_THROW(GameManager::SaveData(), engine::DeadReferenceError);
    SavingManager::Save();  // warns and writes nothing
    EXPECT_FALSE(SaveOnDisk());
}
