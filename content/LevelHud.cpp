#include "Joystick/JoystickManager.h"
#include "Kit.h"
#include "LevelScene.h"
#include "engine/ui/Canvas.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The floating joystick: a transparent touch area over the whole screen, under everything else.
void Joystick(LevelBuild& b, Transform& hud) {
    auto& area = kit::UiFill("TouchArea", hud);
    kit::AddImage(area.gameObject(), "", engine::Color::clear(), true);
    auto& joystick = area.gameObject().AddComponent<JoystickManager>();
    auto& background = kit::UiNode("Background", area.transform(), {0.5f, 0.5f}, {0, 0}, {280, 280});
    kit::AddImage(background.gameObject(), "ui_ring", {1, 1, 1, 0.75f});
    auto& stick = kit::UiNode("Stick", background.transform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
    kit::AddImage(stick.gameObject(), "ui_knob", {1, 1, 1, 0.95f});
    joystick.input = b.input;
    joystick.background = background;
    joystick.stick = stick;
    joystick.handleLimit = 100;
}

}  // namespace

void BuildHud(LevelBuild& b) {
    GameObject& root = GameObject::Create("HUD");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 10;
    b.hud = canvas;
    Joystick(b, root.transform());
}

}  // namespace content
