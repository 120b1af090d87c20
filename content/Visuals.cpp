/*
 * Carries game and scene state into sprites, UI, animators and sounds. Several components poll in
 * LateUpdate and return early while a reference they need is unset. Characters join a shared list
 * when enabled and leave it when disabled; see-through labels test their own box against that list
 * to choose an alpha. The free functions at the end build clips, animators and audio sources.
 */
#include "Visuals.h"

#include <algorithm>
#include <cmath>
#include "Game/GameManager.h"
#include "Game/WalletManager.h"
#include "Kit.h"
#include "Player/IPlayerInventoryData.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace content {

void ShownWhileInactive::Apply() {
    if (!target || !watched) return;
    // An inactive parent of the watched object counts too, so the target shows then as well.
    const bool show = !watched->activeInHierarchy();
    if (target->activeSelf() != show) target->SetActive(show);
}

void Bob::Awake() { rest = transform().localPosition(); }

void Bob::Update() {
    // Wrapping to one turn keeps the sine's input small however long the scene runs. With period
    // 0.9, phase 0.25 comes after 0.225 s and lifts by the full amplitude.
    phase = std::fmod(phase + engine::Time::deltaTime() / period, 1.0f);
    const float lift = amplitude * std::sin(phase * 2 * engine::Mathf::PI);
    // Set from the stored rest position, not added to the current one, so rounding can't make it
    // drift.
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
    // Copied first, because Remember overwrites both counts.
    const int lastEssence = essence, lastPotions = potions;
    Remember();
    // Essence is tested first: 5 to 3 plays deliver even if potions fell too. With neither count
    // down, pickup plays.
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
    // Alpha alone changes, so the fill keeps its tint; values up to 0.02 count as empty.
    c.a = slider->normalizedValue() > 0.02f ? 1.0f : 0.0f;
    fill->SetColor(c);
}

void BuyerLook::Awake() {
    // Chosen before the animator check, so Look() has its answer even without an animator.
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

std::vector<engine::Ref<Character>>& Character::Shown() {
    static std::vector<engine::Ref<Character>> shown;
    return shown;
}

void Character::OnEnable() { Shown().emplace_back(this); }

void Character::OnDisable() {
    auto& shown = Shown();
    // Also sweeps out refs that have gone empty.
    std::erase_if(shown, [this](const engine::Ref<Character>& c) { return !c || c.get() == this; });
}

namespace {
// The world box a sprite's picture covers.
bool SpriteBox(const engine::SpriteRenderer* sr, engine::Vector2& min, engine::Vector2& max) {
    if (!sr || !sr->sprite()) return false;
    const engine::Sprite& s = *sr->sprite();
    const engine::Vector3 scale = sr->transform().lossyScale(), p = sr->transform().position();
    const engine::Vector2 size{s.sizeInUnits().x * std::fabs(scale.x), s.sizeInUnits().y * std::fabs(scale.y)};
    // The pivot is a fraction of the size: width 2 with pivot 0.5 at x 10 spans 9 to 11.
    min = {p.x - s.pivot.x * size.x, p.y - s.pivot.y * size.y};
    max = {min.x + size.x, min.y + size.y};
    return true;
}
}  // namespace

bool Character::Covers(engine::Vector2& min, engine::Vector2& max) const {
    if (!SpriteBox(GetComponent<engine::SpriteRenderer>(), min, max)) return false;
    // The pictures have a clear margin at the sides.
    const float margin = (max.x - min.x) * 0.15f;
    // A box from 9 to 11 becomes 9.3 to 10.7; its height stays whole.
    min.x += margin;
    max.x -= margin;
    return true;
}

void SeeThroughUnderCharacters::Start() {
    sprite = GetComponent<engine::SpriteRenderer>();
    // A sprite fades through its own colour; anything else needs a CanvasGroup, added below if
    // absent.
    if (sprite) return;
    group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
}

bool SeeThroughUnderCharacters::Covered() const {
    engine::Vector2 lo, hi;
    if (const auto* sr = GetComponent<engine::SpriteRenderer>()) {
        if (!SpriteBox(sr, lo, hi)) return false;
    } else if (const auto* rt = GetComponent<engine::RectTransform>()) {
        engine::Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal opposites; min and max order them even when the element is
        // flipped.
        lo = {std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)};
        hi = {std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
    } else {
        return false;
    }
    for (const auto& c : Character::Shown()) {
        engine::Vector2 min, max;
        if (c && c->Covers(min, max) && min.x < hi.x && max.x > lo.x && min.y < hi.y && max.y > lo.y) return true;
    }
    return false;
}

void SeeThroughUnderCharacters::LateUpdate() {
    const float target = Covered() ? coveredAlpha : 1.0f;
    // At rate 12 a 1/60 s frame covers 0.2 of the gap, so alpha goes 1, 0.84, 0.712. The clamp
    // stops a long frame from overshooting.
    const float k = engine::Mathf::Clamp01(rate * engine::Time::deltaTime());
    if (sprite) {
        engine::Color c = sprite->color();
        c.a += (target - c.a) * k;
        sprite->SetColor(c);
    } else if (group) {
        group->SetAlpha(group->alpha() + (target - group->alpha()) * k);
    }
}

void FitInParent::LateUpdate() {
    const engine::Transform* parent = transform().parent();
    const auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!area || room.x <= 0 || room.y <= 0) return;
    const engine::Vector2 size = area->size();
    // The 1 forbids enlarging: room 1000 by 800 in a 1200 by 600 parent gives 0.75.
    const float k = std::min({1.0f, size.x / room.x, size.y / room.y});
    // A parent of zero size is skipped; the tolerance avoids rewriting an unchanged scale.
    if (k > 0 && std::fabs(transform().localScale().x - k) > 1e-4f) transform().SetLocalScale({k, k, 1});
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
    // Get makes an empty clip for an unknown name, so a missing sound doesn't fail here.
    source.clip = engine::AudioClips::Get(clip);
    source.SetVolume(volume);
    source.SetPitch(pitch);
    return source;
}

}  // namespace content
