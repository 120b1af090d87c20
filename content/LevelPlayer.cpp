/*
 * Builds the player's part of the level: the walking body, the delivery trigger with its particle
 * flights, the melee wand with its area detector, and the camera. BuildPlayer runs the sections,
 * and they pass their results on through LevelBuild. It stores the player and input first, because
 * Inventory and Wand read them; those two leave b.inventory and b.wand, from which the hub is
 * filled. Camera goes last because it hooks into b.hub. The world root and the settings must be in
 * the build before any of this starts.
 */
#include "Camera/CameraMovementManager.h"
#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "Misc/ImpulseCaller.h"
#include "Player/InputOrbiter.h"
#include "Player/PlayerInput.h"
#include "Player/PlayerInventoryManager.h"
#include "Player/PlayerManager.h"
#include "Player/PlayerMovement.h"
#include "Player/TargetFollower.h"
#include "Triggers/Hitbox2D.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Visuals.h"
#include "Wands/SpinDamageBehaviour.h"
#include "Wands/SpinWandFeedbackManager.h"
#include "Wands/UniqueWandDatabase.h"
#include "Wands/WandCameraChanger.h"
#include "Wands/WandManager.h"
#include "YSort.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/uiparticles/UIParticleSystem.h"
#include "packages/TweenManagers/ScaleTween.h"
#include "packages/UIParticleImage/UIParticleImageManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

using Quorvane::TweenManagers::ScaleTween;
using Quorvane::TweenManagers::TweenCompleteMode;

// Each call adds another ScaleTween to the wand, so one wand carries several tweens that scale the
// same picture. The component sits on the wand while `visual` is what gets scaled, so the wand's
// own scale, and with it the hitbox head, is left alone. The z scale stays 1 whatever `to` is.
ScaleTween& WandTween(GameObject& wand, Transform& visual, float to, float duration, engine::tween::Ease ease) {
    auto& tween = wand.AddComponent<ScaleTween>();
    tween.SetTweeningTransform(visual);
    tween.SetScaleTarget({to, to, 1});
    tween.TweenSettings.Duration = duration;
    tween.TweenSettings.EaseType = ease;
    tween.TweenSettings.LastTweenCompleteMode = TweenCompleteMode::Default;  // an exit mid-entry turns back smoothly
    return tween;
}

// Shared look of the wand's two spark emitters, which differ in rate and colour. The system loops
// and starts by itself, so a caller that wants to start it by hand must clear playOnAwake
// afterwards. Spawning at 14 with lifetimes around 0.35 keeps about five sparks alive at a time.
engine::ParticleSystem& Sparkles(GameObject& obj, float rate, engine::Color color) {
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.sprite = kit::SpriteNamed("essence_spark");
    ps.main.loop = true;
    ps.main.playOnAwake = true;
    ps.main.startLifetimeMin = 0.25f;
    ps.main.startLifetimeMax = 0.45f;
    ps.main.startSpeedMin = 0.2f;
    ps.main.startSpeedMax = 0.7f;
    ps.main.startSizeMin = 0.08f;
    ps.main.startSizeMax = 0.16f;
    ps.main.startColor = color;
    // Keeps the hue and drops only the alpha, so a spark fades out instead of darkening.
    ps.main.endColor = {color.r, color.g, color.b, 0};
    ps.main.endSizeFactor = 0.4f;
    ps.emission.rateOverTime = rate;
    ps.shape.radius = 0.12f;
    ps.sortingOrder = DrawLayer::Overhead - 200;
    return ps;
}

// The melee wand: it orbits the player with the stick and is shown, with its sparkle, only inside an
// enemy area, where the detector that follows the player lies.
void Wand(LevelBuild& b, PlayerInput& input) {
    // Placed under the world, not under the player: the orbiter sets its position, and a parent's
    // movement would be added on top of that.
    GameObject& wand = kit::Node("Wand", b.world.get(), layout::PLAYER_SPAWN);
    // Moved by its transform; a dynamic body lets its head meet the enemies' hurt boxes.
    wand.AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    wand.SetLayer(Layer::Wand);

    // The picture points its tip along the wand's -x, which the orbiter turns toward the stick.
    GameObject& visual = kit::Node("Visual", &wand.transform());
    // Art is kept apart from Visual because the tweens overwrite Visual's scale. The 0.8 here
    // survives them, so the picture is shown at 0.8 when Visual stands at 1. The quarter turn
    // carries the sprite's up direction onto -x.
    GameObject& art = kit::Node("Art", &visual.transform());
    art.transform().SetLocalEulerAngles({0, 0, 90});
    art.transform().SetLocalScale({0.8f, 0.8f, 1});
    kit::Standing(art, "wand", 10, true);

    // A child of the wand rather than of Visual, so the collider and its sparks do not shrink with
    // the picture. It lies 0.85 along -x, on the side the tip points to.
    GameObject& head = kit::Node("Head", &wand.transform(), {-0.85f, 0});
    kit::Circle(head, 0.38f, true, Layer::Wand);
    auto& hitbox = head.AddComponent<Hitbox2D>();
    // Hits are credited to the wand's root, which carries WandManager, not to the Head object that
    // holds the collider.
    hitbox.SetDamageDealerObj(wand);
    GameObject& sparkle = kit::Node("Sparkle", &head.transform());
    Sparkles(sparkle, 14, {1, 0.85f, 1, 1});
    GameObject& spinTrail = kit::Node("SpinTrail", &head.transform());
    auto& trail = Sparkles(spinTrail, 45, {1, 0.75f, 0.35f, 1});
    // Undoes the self-start set by Sparkles: the trail waits for the spin feedback below to play
    // it.
    trail.main.playOnAwake = false;

    // Its own body, moved by its transform onto the player's position each frame, meets the areas' triggers.
    GameObject& detector = kit::Node("EnemyAreaDetector", b.world.get(), layout::PLAYER_SPAWN);
    detector.AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    auto& follower = detector.AddComponent<TargetFollower>();
    follower.target = b.player->transform();
    follower.self = detector.transform();
    // With a radius of 0.1 this is almost a point just above the feet, so crossing an area's edge
    // is judged more tightly than by the player's own 0.28 body circle.
    kit::Circle(detector, 0.1f, true, Layer::WandDetector, {0, 0.3f});
    auto& areaDetector = detector.AddComponent<InteractionTrigger2D>();

    auto& orbiter = wand.AddComponent<InputOrbiter>();
    orbiter.input = input;
    orbiter.player = b.player->transform();
    // The wand's root is what orbits, so the head and the picture are carried round together.
    orbiter.orbitingObject = wand.transform();
    orbiter.inputOrbitType = InputOrbitType::OrbitOnRawAxis;
    orbiter.offsetDistance = b.settings->WandOrbitDistance;
    orbiter.moveSpeed = b.settings->WandOrbitSpeed;
    // Raises the centre of the orbit from the player's feet, where his origin lies, to about the
    // middle of his body.
    orbiter.positionOffset = {0, 0.45f};

    auto& manager = wand.AddComponent<WandManager>();
    auto database = b.assets.Load<UniqueWandDatabase>("MeleeWand");
    manager.SetThisWandDatabase(database);
    manager.SetWandHeadPivot(head.transform());
    manager.wandHitbox = hitbox;
    manager.wandOrbiter = orbiter;
    // Three tweens on the same Visual: the first puts it at zero almost at once, the second grows
    // it with a slight overshoot, the third shrinks it away. Enter and exit must share their
    // target, or an exit could not pick up a half-finished entry.
    manager.triggerEnemyAreaStartTween = WandTween(wand, visual.transform(), 0, 0.01f, engine::tween::Ease::Linear);
    manager.triggerEnemyAreaEnterTween = WandTween(wand, visual.transform(), 1, 0.35f, engine::tween::Ease::OutBack);
    manager.triggerEnemyAreaExitTween = WandTween(wand, visual.transform(), 0, 0.2f, engine::tween::Ease::InBack);
    manager.triggerEnemyAreaDetector = areaDetector;
    manager.effects = {sparkle};
    // Starts the picture at zero size, so the wand does not flash up before a tween has run.
    visual.transform().SetLocalScale({0, 0, 1});

    // Spun fast enough for the bonus damage, the wand trails sparks.
    for (const auto& behaviour : database->MainWandBehaviours)
        if (auto spin = std::dynamic_pointer_cast<SpinDamageBehaviour>(behaviour)) {
            // Each matching behaviour in the database gets a feedback component of its own, all
            // playing the one trail. A wand without such a behaviour gets none, and its trail
            // stays still.
            auto& feedback = wand.AddComponent<SpinWandFeedbackManager>();
            feedback.connectedBehaviour = spin;
            feedback.wand = manager;
            // The callback keeps a Ref and tests it before use, so it does nothing when the Ref is
            // empty. The same pattern is used for the other callbacks here.
            feedback.OnRPMPassedFeedbacks.Add([trail = engine::Ref<engine::ParticleSystem>(trail)] {
                if (trail) trail->Play();
            });
            feedback.OnRPMReturnFeedbacks.Add([trail = engine::Ref<engine::ParticleSystem>(trail)] {
                if (trail) trail->Stop();
            });
        }
    b.wand = manager;
}

using Quorvane::UIParticleImage::UIParticleImageManager;

// A flight of UI particles in the player's world canvas: essence into a cauldron, potions to the player.
UIParticleImageManager& Flight(Transform& canvas, const std::string& name, int count, engine::Color color) {
    // One burst of `count` particles at time 0. They spray out at 220, slowed by the damping, and
    // the attraction sets in after a delay of 0.3, within their 0.55 lifetime, so they scatter
    // before they are drawn to the target.
    GameObject& obj = kit::Node(name, &canvas);
    auto& ps = obj.AddComponent<engine::UIParticleSystem>();
    ps.sprite = kit::SpriteNamed("essence_spark");
    ps.duration = 0.2f;
    ps.startLifetime = 0.55f;
    ps.startSpeed = 220;
    ps.damping = 4;
    ps.startColor = color;
    ps.attractorDelay = 0.3f;
    ps.SetStartSize(26);
    ps.SetBursts({{0, count}});
    return obj.AddComponent<UIParticleImageManager>();
}

// What the player carries, with its exchanges' trigger on a child, so that its switching off and on
// never reads as the player leaving the shop's areas.
void Inventory(LevelBuild& b, GameObject& player) {
    GameObject& delivery = kit::Node("DeliveryTrigger", &player.transform());
    auto& trigger = kit::Circle(delivery, 0.25f, true, Layer::PlayerDelivery, {0, 0.2f});
    auto& inventory = delivery.AddComponent<PlayerInventoryManager>();
    inventory.deliverTrigger = trigger;
    // Hangs on the player, not on the delivery node, and so moves with him whatever happens to the
    // trigger.
    inventory.potionGatherPivot = kit::Node("GatherPivot", &player.transform(), {0, 0.7f}).transform();

    GameObject& flights = kit::Node("Flights", &player.transform(), {0, 0.6f});
    kit::WorldCanvas(flights, {1, 1}, 30);
    inventory.essenceParticles = Flight(flights.transform(), "EssenceFlight", 6, {1, 0.92f, 1, 1});
    // White leaves the particles' colour to the two tinted materials registered below, so one
    // emitter can serve both potion kinds.
    inventory.potionParticles = Flight(flights.transform(), "PotionFlight", 5, engine::Color::white());
    inventory.purplePotionMaterial =
        engine::Materials::Register("PotionFlightPurple", engine::MaterialMode::Tinted, kit::palette::Purple);
    inventory.orangePotionMaterial =
        engine::Materials::Register("PotionFlightOrange", engine::MaterialMode::Tinted, kit::palette::Orange);

    auto& sounds = delivery.AddComponent<InventorySounds>();
    sounds.pickup = AddSound(delivery, "pickup", 0.7f);
    sounds.deliver = AddSound(delivery, "deliver", 0.7f);
    sounds.place = AddSound(delivery, "place", 0.7f);
    inventory.InventoryCollectFeedbacks.Add([sounds = engine::Ref<InventorySounds>(sounds)] {
        if (sounds) sounds->Play();
    });
    // BuildPlayer reads this when it fills the hub, so Inventory has to run before that.
    b.inventory = inventory;
}

// Sets up the real camera, the marker it looks at, and the virtual camera that follows the marker.
// Needs b.player, b.input and b.hub: the kill feedback is added to the hub right here.
void Camera(LevelBuild& b) {
    GameObject& camObj = kit::Node("Main Camera", b.world.get(), layout::PLAYER_SPAWN);
    camObj.SetTag("MainCamera");
    // Node takes a flat position, so the depth is set here: the camera stands back at z -10, with
    // the level's z 0 in front of it.
    camObj.transform().SetPosition({layout::PLAYER_SPAWN.x, layout::PLAYER_SPAWN.y, -10});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.orthographicSize = b.settings->CameraZoomIdle;
    cam.backgroundColor = {0.16f, 0.22f, 0.17f, 1};

    // The camera looks a little ahead of the player, toward where the stick points: it follows a marker
    // that orbits the player, nearer for a melee wand than for a ranged one.
    GameObject& marker = kit::Node("CameraMarker", b.world.get(), layout::PLAYER_SPAWN);
    // No offsetDistance is given here; the distances are handed to the WandCameraChanger below, 1
    // for melee and 2 for ranged.
    auto& markerOrbit = marker.AddComponent<InputOrbiter>();
    markerOrbit.input = b.input;
    markerOrbit.player = b.player->transform();
    markerOrbit.orbitingObject = marker.transform();
    markerOrbit.inputOrbitType = InputOrbitType::OrbitOnRawAxis;
    // Well under the wand's default orbit speed of 8, so the view drifts after the stick while the
    // wand snaps to it.
    markerOrbit.moveSpeed = 2.5f;
    markerOrbit.positionOffset = {0, 0.5f};
    auto& changer = marker.AddComponent<WandCameraChanger>();
    changer.inputOrbiter = markerOrbit;
    changer.playerManager = b.hub;
    changer.offsetMelee = 1;
    changer.offsetRanged = 2;

    GameObject& rig = kit::Node("VirtualCamera", b.world.get());
    auto& vcam = rig.AddComponent<engine::VirtualCamera>();
    vcam.Follow = marker.transform();
    // The same size as the camera's own above, so the view does not jump when the virtual camera
    // takes over.
    vcam.lens().orthographicSize = b.settings->CameraZoomIdle;
    vcam.damping = 5;
    auto& impulse = rig.AddComponent<engine::ImpulseSource>();
    impulse.duration = 0.18f;
    auto& zoom = rig.AddComponent<CameraMovementManager>();
    zoom.virtualCamera = vcam;
    zoom.input = b.input;
    // These are half heights: with the default settings the view grows from 12.4 to 14.4 world
    // units tall when the player walks.
    zoom.zoomIdle = b.settings->CameraZoomIdle;
    zoom.zoomMoving = b.settings->CameraZoomMoving;
    zoom.zoomSpeed = 1.5f;

    // A kill shakes the view a little and sounds.
    auto& shake = rig.AddComponent<ImpulseCaller>();
    shake.impulseSource = impulse;
    shake.velocity = {0.06f, -0.1f, 0};
    auto& killSound = AddSound(rig, "kill", 0.8f);
    // The hurt box that was killed is ignored, so each kill gets the same shake and sound.
    b.hub->PlayerKillFeedbacks.Add([shake = engine::Ref<ImpulseCaller>(shake),
                                    killSound = engine::Ref<engine::AudioSource>(killSound)](Hurtbox2D&) {
        if (shake) shake->CallImpulse();
        if (killSound) killSound->Play();
    });
}

}  // namespace

void BuildPlayer(LevelBuild& b) {
    GameObject& player = kit::Node("Player", b.world.get(), layout::PLAYER_SPAWN);
    player.AddComponent<YSortGroup>();
    auto& input = player.AddComponent<PlayerInput>();
    auto& body = player.AddComponent<engine::Rigidbody2D>();
    // Keeps collisions from spinning the body, which would tilt the picture, the shadow and the
    // triggers with it.
    body.SetFreezeRotation(true);
    kit::Circle(player, 0.28f, false, Layer::Player, {0, 0.2f});

    GameObject& visual = kit::Node("Visual", &player.transform());
    // He walks, so he sorts by where his feet are each frame, not where he spawned.
    kit::Standing(visual, "player_idle_0", 0, true);
    visual.AddComponent<Character>();
    auto& animator = visual.AddComponent<engine::Animator>();
    animator.AddClip(Clip("Idle", {"player_idle_0", "player_idle_1"}, 2.5f));
    // Four frames at 10 a second make a run cycle of 0.4 seconds.
    animator.AddClip(Clip("Run", {"player_run_0", "player_run_1", "player_run_2", "player_run_3"}, 10));
    animator.AddState("Run", {{"IsRunning", true}});
    GameObject& shadow = kit::FlatNode("Shadow", &player.transform(), {0, 0.02f}, "shadow", DrawLayer::GroundDecal);
    shadow.transform().SetLocalScale({0.75f, 0.75f, 1});

    auto& movement = player.AddComponent<PlayerMovement>();
    movement.input = input;
    // Movement is given the picture's transform, not the root's, so what it does to that transform
    // does not touch the collider, the shadow or the delivery trigger.
    movement.playerTransform = visual.transform();
    movement.playerRigidbody = body;
    // The default of 45 means 4.5 units per second, so with a footstep each 0.3 seconds the steps
    // fall about 1.35 units apart.
    movement.movementSpeed = b.settings->PlayerMovementSpeed;
    movement.footStepInterval = 0.3f;  // a step per stride, not ten a second
    GameObject& steps = kit::Node("Footsteps", &player.transform());
    // The same sound at three pitches, so that the steps do not sound identical.
    for (float pitch : {0.92f, 1.0f, 1.08f}) movement.footSteps.emplace_back(AddSound(steps, "footstep", 0.35f, pitch));

    // Must be set before the two calls below: Wand takes the player's transform from the build.
    b.player = player;
    b.input = input;
    Inventory(b, player);
    Wand(b, input);

    // Added after Inventory and Wand, whose results it holds.
    auto& hub = player.AddComponent<PlayerManager>();
    hub.playerMovement = movement;
    hub.playerInput = input;
    hub.playerInventoryManager = b.inventory;
    hub.currentWand = b.wand;
    hub.playerAnimator = animator;
    // Must come before Camera, which passes the hub to the camera changer and adds to its kill
    // feedbacks.
    b.hub = hub;
    Camera(b);
}

}  // namespace content
