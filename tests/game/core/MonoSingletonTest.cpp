/*
 * Checks how a singleton component is found, made and kept unique. Instance() takes a component
 * that is already in the scene and otherwise makes one on a persistent object. A scene load then
 * runs the virtual CheckCopyCats, which by default destroys the copies. That destruction takes
 * effect at the end of a frame, so the tests step the engine once after a load before they count.
 */
#include <gtest/gtest.h>

#include "Utils/MonoSingleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace mono_test {
// Overrides nothing, so the tests see the default copy check. The namespace is part of the name
// that the made object gets.
class Jukebox : public MonoSingleton<Jukebox> {};

// Keeps its copies, and counts the scene loads it was told of.
class Radio : public MonoSingleton<Radio> {
public:
    int checks = 0;

protected:
    // Does not call the base version, and that alone is why a copy survives a scene load here.
    void CheckCopyCats(engine::Scene&, engine::LoadSceneMode) override { ++checks; }
};
}  // namespace mono_test
using mono_test::Jukebox;
using mono_test::Radio;

namespace {

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("MonoEmpty", {});
        SceneManager::RegisterScene("MonoWithCopy", {nullptr, [](Scene&, const SceneLoadContext&) {
                                                         GameObject::Create("Copy").AddComponent<Jukebox>();
                                                     }});
    }
    // `true` takes in inactive objects; without them the first test would not find its component
    // on the switched-off object.
    static std::size_t Count() { return FindObjectsOfType<Jukebox>(true).size(); }
    // As a member it is built before SetUp runs, so the scenes are registered with an engine in
    // place, and each test gets a new one.
    Engine eng;
};

}  // namespace

TEST_F(MonoSingletonTest, FindsTheComponentAlreadyInTheScene) {
    GameObject& obj = GameObject::Create("Placed");
    obj.SetActive(false);  // inactive objects count too
    Jukebox& placed = obj.AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), &placed);
    // A count of one shows that Instance() took the placed component and did not make a second
    // beside it.
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(Jukebox::Instance(), &placed);
}

TEST_F(MonoSingletonTest, MakesAPersistentObjectThatSurvivesASceneLoad) {
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "mono_test::Jukebox_Static");
    SceneManager::LoadScene("MonoEmpty");
    // Gives a pending destruction its end of frame; without this step the checks below would pass
    // even if the sweep had marked the instance.
    eng.Step(0.02f);
    EXPECT_FALSE(made->destroyed());
    EXPECT_EQ(Jukebox::Instance(), made);
    EXPECT_EQ(Count(), 1u);  // only the instance: the sweep destroys nothing
}

TEST_F(MonoSingletonTest, IsMadeAgainAfterItsObjectWasDestroyed) {
    Ref<Jukebox> first(Jukebox::Instance());
    // Works at once, so no step is needed before the handle is checked. The next Instance() call
    // has to notice that its remembered component is dead.
    DestroyImmediate(&first->gameObject());
    ASSERT_FALSE(first);
    Ref<Jukebox> second(Jukebox::Instance());
    ASSERT_TRUE(second);  // a live component, while the first handle stays dead
    EXPECT_FALSE(first);
    EXPECT_EQ(Count(), 1u);
}

TEST_F(MonoSingletonTest, SceneLoadRemovesCopiesAndKeepsTheInstance) {
    // Made before the load, so the component that the scene brings is the newcomer and has to give
    // way.
    Jukebox* instance = Jukebox::Instance();
    SceneManager::LoadScene("MonoWithCopy");
    EXPECT_EQ(Count(), 2u);  // the copy goes at the end of the frame
    eng.Step(0.02f);
    EXPECT_EQ(Count(), 1u);
    EXPECT_FALSE(instance->destroyed());
    EXPECT_EQ(Jukebox::Instance(), instance);
}

TEST_F(MonoSingletonTest, ASceneLoadCallsTheSubclassesOwnCopyCheck) {
    SceneManager::RegisterScene("MonoWithRadio", {nullptr, [](Scene&, const SceneLoadContext&) {
                                                      GameObject::Create("Copy").AddComponent<Radio>();
                                                  }});
    Radio* instance = Radio::Instance();
    SceneManager::LoadScene("MonoWithRadio");
    eng.Step(0.02f);
    // One load gives one call on the instance that was there before it.
    EXPECT_EQ(instance->checks, 1);
    EXPECT_EQ(FindObjectsOfType<Radio>(true).size(), 2u) << "the override keeps the copy";
}
