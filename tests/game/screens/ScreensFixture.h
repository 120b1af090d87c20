/*
 * Gives screen tests a started session and helpers that build text and buttons and click them.
 */
#pragma once
#include "../core/SessionFixture.h"
#include "Utils/StaticEvents.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// A running session (save loaded, wallet usable) with the game's static events cleared around it.
class ScreensFixture : public SessionFixture {
protected:
    void SetUp() override {
        ResetStaticEvents();
        SessionFixture::SetUp();
        StartSession();
    }
    // The session ends first, and the events are cleared last so that no handler carries over into
    // the next test.
    void TearDown() override {
        SessionFixture::TearDown();
        ResetStaticEvents();
    }

    engine::Text& MakeText(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent).AddComponent<engine::Text>();
    }
    engine::Button& MakeButton(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent).AddComponent<engine::Button>();
    }
    // Raises the event directly, without any pointer or raycast.
    void Click(engine::Button& button) { button.onClick.Raise(); }
};
