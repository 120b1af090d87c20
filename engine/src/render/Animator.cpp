#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// FNV-1a: stable across runs, like a parameter id should be.
int Animator::StringToHash(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool Animator::GetBool(int id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}

void Animator::AddClip(AnimationClip clip) {
    const std::size_t at = FindClip(clip.name);
    if (at < clips_.size())
        clips_[at] = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

void Animator::AddState(const std::string& clip, std::vector<std::pair<std::string, bool>> conditions) {
    State s{FindClip(clip), {}};
    for (auto& [name, value] : conditions) s.conditions.emplace_back(StringToHash(name), value);
    states_.push_back(std::move(s));
}

std::size_t Animator::FindClip(const std::string& name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return i;
    return static_cast<std::size_t>(-1);
}

const std::string& Animator::currentClip() const {
    static const std::string none;
    return current_ < clips_.size() ? clips_[current_].name : none;
}

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

void Animator::Advance(float seconds) {
    if (clips_.empty()) return;
    std::size_t wanted = 0;
    for (const State& s : states_) {
        if (s.clip >= clips_.size()) continue;
        bool all = true;
        for (const auto& [id, value] : s.conditions)
            if (GetBool(id) != value) all = false;
        if (all) {
            wanted = s.clip;
            break;
        }
    }
    if (wanted != current_) {
        current_ = wanted;
        time_ = 0;
    } else {
        time_ += seconds * speed;
    }
    const AnimationClip& clip = clips_[current_];
    if (clip.frames.empty()) return;
    const int n = static_cast<int>(clip.frames.size());
    const float rate = clip.frameRate > 0 ? clip.frameRate : 1;
    const float length = static_cast<float>(n) / rate;
    if (clip.loop && time_ >= length) time_ = std::fmod(time_, length);  // keeps precision on long runs
    const int raw = Mathf::FloorToInt(std::max(0.0f, time_) * rate);
    frame_ = clip.loop ? raw % n : std::min(raw, n - 1);
    if (auto* r = GetComponent<SpriteRenderer>()) r->SetSprite(clip.frames[static_cast<std::size_t>(frame_)]);
}

}  // namespace engine
