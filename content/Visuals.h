#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// Content-only visual helpers: they give the level its look and change nothing of the game's rules.
namespace content {

// Shows `target` exactly while `watched` is inactive: the construction site of a building not yet bought.
class ShownWhileInactive : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> watched;

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

// Bobs its object up and down around where it was placed (the tutorial's arrows).
class Bob : public engine::Behaviour {
public:
    float amplitude = 0.15f;  // world units
    float period = 0.9f;      // seconds

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 rest{};
    float phase = 0;
};

// Plays the audio source on its object each time the object is shown (a cauldron that starts bubbling).
class PlayOnEnable : public engine::Behaviour {
public:
    void OnEnable() override;
};

// Tells the inventory's exchanges apart by ear: its one feedback list is raised for every credit,
// delivery and gathering, so this compares the carried counts with the last ones it saw.
class InventorySounds : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> pickup;   // essence or a potion gained
    engine::Ref<engine::AudioSource> deliver;  // essence into a cauldron
    engine::Ref<engine::AudioSource> place;    // a potion onto a shelf

    void Start() override { Remember(); }
    // Bound to the inventory's feedback list.
    void Play();

private:
    void Remember();
    int essence = 0, potions = 0;
};

// Greys a price while the money is short of it.
class AffordabilityTint : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    int price = 0;
    engine::Color affordable{1.0f, 0.84f, 0.3f, 1};
    engine::Color unaffordable{0.75f, 0.72f, 0.74f, 1};

    void LateUpdate() override;
};

// Hides a bar's fill while its slider stands at empty: a sliced fill would still draw its two ends.
class EmptyBarHider : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> fill;

    void LateUpdate() override;
};

// Picks one of the villagers' looks when the buyer is made, and walks its legs while its agent moves.
class BuyerLook : public engine::Behaviour {
public:
    static constexpr int LOOKS = 3;
    static constexpr float WALKING_SPEED = 0.15f;  // slower than this counts as standing

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;

    int Look() const { return look; }

    void Awake() override;
    void Update() override;

private:
    int look = 0;
};

// Marks a character's picture (the wizard, a buyer, an enemy): the labels that lie on the ground clear
// the way for it.
class Character : public engine::Behaviour {
public:
    // The characters shown now.
    static std::vector<engine::Ref<Character>>& Shown();
    // The world box its sprite covers; false when it has no picture.
    bool Covers(engine::Vector2& min, engine::Vector2& max) const;

    void OnEnable() override;
    void OnDisable() override;
};

// A label lying on the ground (a pad's name and price, on a world canvas) or a mark over the scene (a
// tutorial arrow, a sprite): it turns see-through while a character's picture overlaps it, so the
// character reads as standing in front. World canvases and overhead marks draw after every character.
class SeeThroughUnderCharacters : public engine::Behaviour {
public:
    float coveredAlpha = 0.2f;
    float rate = 12;  // easing per second

    void Start() override;
    void LateUpdate() override;
    bool Covered() const;

private:
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::SpriteRenderer> sprite;
};

// Shrinks its UI element, about its centre, so that `room` (its size with its margins) fits its parent's
// rect: the slides stay whole on a landscape screen, whose canvas is shorter than the design's.
class FitInParent : public engine::Behaviour {
public:
    engine::Vector2 room{1, 1};

    void LateUpdate() override;
};

// An animator playing `frames` in a loop at `fps`, on the sprite of `obj`.
engine::Animator& Loop(engine::GameObject& obj, const std::vector<std::string>& frames, float fps);
engine::AnimationClip Clip(const std::string& name, const std::vector<std::string>& frames, float fps,
                           bool loop = true);
// An audio source for a named sound.
engine::AudioSource& AddSound(engine::GameObject& obj, const std::string& clip, float volume = 1, float pitch = 1);

}  // namespace content
