#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

// A named sound. The engine knows its length; the backend's synthesizer supplies the samples and
// sets `handle`.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    int handle = -1;   // backend sample; -1 while none exists
};

// Process-wide sounds by name; addresses stay valid for the run. Main thread only.
class AudioClips {
public:
    static AudioClip* Get(const std::string& name);  // made empty if unknown
    static AudioClip* Find(const std::string& name);
    static std::vector<std::string> Names();

private:
    static std::unordered_map<std::string, std::unique_ptr<AudioClip>>& table();
};

// Plays a clip. Play requests go to the engine's audio queue, which the backend drains each frame;
// headless runs simply keep the record.
class AudioSource : public Behaviour {
public:
    const AudioClip* clip = nullptr;
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = Mathf::Clamp01(v); }
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void Stop();
    // Whether the last Play is still sounding, by the clip's length at its pitch (real time).
    bool isPlaying() const;

protected:
    void Awake() override;
    void EngineOnDisable() override;

private:
    float volume_ = 1, pitch_ = 1;
    double playStarted_ = -1;
    float playLength_ = 0;
};

struct PlayRequest {
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    const AudioSource* source = nullptr;  // for Stop; never dereferenced by the backend
    bool stop = false;                    // a stop request for `source`
};

// The frame's play and stop requests, in order.
class AudioSystem final : public EngineSystem {
public:
    static AudioSystem& Get() { return Engine::Current().System<AudioSystem>(); }
    // Without a backend draining it (headless runs) the queue keeps only the latest requests.
    void Push(const PlayRequest& r) {
        if (requests_.size() >= kMaxPending) requests_.erase(requests_.begin());
        requests_.push_back(r);
        ++played_;
    }
    static constexpr std::size_t kMaxPending = 256;
    std::vector<PlayRequest> Drain() {
        std::vector<PlayRequest> out;
        out.swap(requests_);
        return out;
    }
    const std::vector<PlayRequest>& pending() const { return requests_; }
    std::size_t totalRequests() const { return played_; }

private:
    std::vector<PlayRequest> requests_;
    std::size_t played_ = 0;
};

}  // namespace engine
