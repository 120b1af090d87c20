/*
 * Checks two small UI components against a live engine: one sets the frame rate when it is
 * created, the other turns a button click into a quit request. Each test builds its own Engine
 * first.
 */
#include <gtest/gtest.h>

#include "UI/ApplicationCloser.h"
#include "UI/ResolutionSetter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Controls.h"

using namespace engine;

namespace {

TEST(ResolutionSetter, SetsTheTargetFrameRateTo60AndNothingElse) {
    Engine eng;
    // A size set beforehand shows whether the component touches the resolution.
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    GameObject::Create("Settings").AddComponent<ResolutionSetter>();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    SceneManager::RegisterScene("AfterSettings", {nullptr, [](Scene&, const SceneLoadContext&) {}});
    SceneManager::LoadScene("AfterSettings");
    EXPECT_EQ(Application::targetFrameRate(), 60) << "holds across scene changes";
}

TEST(ApplicationCloser, AClickAsksTheEngineToQuitButCreationDoesNot) {
    Engine eng;
    Button& button = GameObject::Create("Quit").AddComponent<Button>();
    GameObject& go = GameObject::Create("Closer");
    // The object stays inactive while the button reference is assigned, so the component finds it
    // when activation creates it.
    go.SetActive(false);
    go.AddComponent<ApplicationCloser>().buttonRaycast = button;
    go.SetActive(true);
    eng.Step(0.1f);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(button.onClick.Count(), 1u);
    button.onClick.Raise();
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
