#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sequence of sprites played at a frame rate.
struct AnimationClip {
    std::string name;
    std::vector<const Sprite*> frames;
    float frameRate = 8;
    bool loop = true;
};

// Picks a sprite clip from boolean parameters and plays it into the SpriteRenderer on its object.
// States are tried in the order added; the first whose conditions all hold plays, else the first
// clip added. A state change restarts the clip. Evaluated after Update, with scaled time.
class Animator : public Behaviour {
public:
    float speed = 1;

    static int StringToHash(const std::string& name);

    void SetBool(int id, bool value) { bools_[id] = value; }
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }

    void AddClip(AnimationClip clip);
    // Plays `clip` while every (parameter, value) pair holds.
    void AddState(const std::string& clip, std::vector<std::pair<std::string, bool>> conditions);

    const std::string& currentClip() const;
    int currentFrame() const { return frame_; }
    // Evaluates states and advances the clip by `seconds` (the frame loop passes scaled time).
    void Advance(float seconds);

    void LateUpdate() override;

private:
    struct State {
        std::size_t clip;
        std::vector<std::pair<int, bool>> conditions;
    };
    std::size_t FindClip(const std::string& name) const;
    std::vector<AnimationClip> clips_;
    std::vector<State> states_;
    std::unordered_map<int, bool> bools_;
    std::size_t current_ = static_cast<std::size_t>(-1);
    float time_ = 0;
    int frame_ = 0;
};

}  // namespace engine
