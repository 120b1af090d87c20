#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "Player/PlayerInput.h"
#include "Player/PlayerMovement.h"
#include "Visuals.h"
#include "YSort.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

void Camera(LevelBuild& b) {
    GameObject& camObj = kit::Node("Main Camera", b.world.get(), layout::PLAYER_SPAWN);
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({layout::PLAYER_SPAWN.x, layout::PLAYER_SPAWN.y, -10});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.orthographicSize = b.settings->CameraZoomIdle;
    cam.backgroundColor = {0.16f, 0.22f, 0.17f, 1};

    GameObject& rig = kit::Node("VirtualCamera", b.world.get());
    auto& vcam = rig.AddComponent<engine::VirtualCamera>();
    vcam.Follow = b.player->transform();
    vcam.lens().orthographicSize = b.settings->CameraZoomIdle;
    vcam.damping = 6;
    rig.AddComponent<engine::ImpulseSource>();
}

}  // namespace

void BuildPlayer(LevelBuild& b) {
    GameObject& player = kit::Node("Player", b.world.get(), layout::PLAYER_SPAWN);
    player.AddComponent<YSortGroup>();
    auto& input = player.AddComponent<PlayerInput>();
    auto& body = player.AddComponent<engine::Rigidbody2D>();
    body.SetFreezeRotation(true);
    kit::Circle(player, 0.28f, false, Layer::Player, {0, 0.2f});

    GameObject& visual = kit::Node("Visual", &player.transform());
    kit::Standing(visual, "player_idle_0");
    auto& animator = visual.AddComponent<engine::Animator>();
    animator.AddClip(Clip("Idle", {"player_idle_0", "player_idle_1"}, 2.5f));
    animator.AddClip(Clip("Run", {"player_run_0", "player_run_1", "player_run_2", "player_run_3"}, 10));
    animator.AddState("Run", {{"IsRunning", true}});
    GameObject& shadow = kit::FlatNode("Shadow", &player.transform(), {0, 0.02f}, "shadow", DrawLayer::GroundDecal);
    shadow.transform().SetLocalScale({0.75f, 0.75f, 1});

    auto& movement = player.AddComponent<PlayerMovement>();
    movement.input = input;
    movement.playerTransform = visual.transform();
    movement.playerRigidbody = body;
    movement.movementSpeed = b.settings->PlayerMovementSpeed;
    movement.footStepInterval = 0.3f;  // a step per stride, not ten a second
    GameObject& steps = kit::Node("Footsteps", &player.transform());
    for (float pitch : {0.92f, 1.0f, 1.08f}) movement.footSteps.emplace_back(AddSound(steps, "footstep", 0.35f, pitch));

    b.player = player;
    b.input = input;
    Camera(b);
}

}  // namespace content
