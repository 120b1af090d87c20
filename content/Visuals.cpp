#include "Visuals.h"

#include <cmath>
#include "Game/GameManager.h"
#include "Game/WalletManager.h"
#include "Kit.h"
#include "Player/IPlayerInventoryData.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace content {

void ShownWhileInactive::Apply() {
    if (!target || !watched) return;
    const bool show = !watched->activeInHierarchy();
    if (target->activeSelf() != show) target->SetActive(show);
}

void Bob::Awake() { rest = transform().localPosition(); }

void Bob::Update() {
    phase = std::fmod(phase + engine::Time::deltaTime() / period, 1.0f);
    const float lift = amplitude * std::sin(phase * 2 * engine::Mathf::PI);
    transform().SetLocalPosition({rest.x, rest.y + lift, rest.z});
}

void PlayOnEnable::OnEnable() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

void InventorySounds::Remember() {
    const IPlayerInventoryData& carried = GameManager::SaveData().PlayerInventoryData();
    essence = carried.CurrentPurpleEssence() + carried.CurrentOrangeEssence();
    potions = carried.CurrentPurplePotions() + carried.CurrentOrangePotions();
}

void InventorySounds::Play() {
    const int lastEssence = essence, lastPotions = potions;
    Remember();
    engine::AudioSource* source = essence < lastEssence   ? deliver.get()
                                  : potions < lastPotions ? place.get()
                                                          : pickup.get();
    if (source) source->Play();
}

void AffordabilityTint::LateUpdate() {
    if (label) label->SetColor(WalletManager::PlayerMoney() >= price ? affordable : unaffordable);
}

void EmptyBarHider::LateUpdate() {
    if (!slider || !fill) return;
    engine::Color c = fill->color();
    c.a = slider->normalizedValue() > 0.02f ? 1.0f : 0.0f;
    fill->SetColor(c);
}

void BuyerLook::Awake() {
    look = engine::Random::Range(0, LOOKS);
    if (!animator) return;
    const std::string base = "buyer_" + std::to_string(look);
    animator->AddClip(Clip("Idle", {base}, 1));
    animator->AddClip(Clip("Walk", {base + "_walk_0", base + "_walk_1"}, 6));
    animator->AddState("Walk", {{"IsWalking", true}});
}

void BuyerLook::Update() {
    if (animator && agent) animator->SetBool("IsWalking", agent->velocity().magnitude() > WALKING_SPEED);
}

engine::AnimationClip Clip(const std::string& name, const std::vector<std::string>& frames, float fps, bool loop) {
    engine::AnimationClip clip;
    clip.name = name;
    for (const std::string& f : frames) clip.frames.push_back(kit::SpriteNamed(f));
    clip.frameRate = fps;
    clip.loop = loop;
    return clip;
}

engine::Animator& Loop(engine::GameObject& obj, const std::vector<std::string>& frames, float fps) {
    auto& animator = obj.AddComponent<engine::Animator>();
    animator.AddClip(Clip("Loop", frames, fps));
    return animator;
}

engine::AudioSource& AddSound(engine::GameObject& obj, const std::string& clip, float volume, float pitch) {
    auto& source = obj.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClips::Get(clip);
    source.SetVolume(volume);
    source.SetPitch(pitch);
    return source;
}

}  // namespace content
