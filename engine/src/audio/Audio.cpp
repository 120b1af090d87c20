/*
 * Keeps a table of clips created on first request by name, and turns AudioSource calls into
 * commands pushed to the AudioSystem. Whether a source is playing is worked out from the real-time
 * clock and the clip's length, with a negative playStarted_ meaning stopped.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

std::unordered_map<std::string, std::unique_ptr<AudioClip>>& AudioClips::table() {
    static std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
    return clips;
}

AudioClip* AudioClips::Get(const std::string& name) {
    auto& t = table();
    auto it = t.find(name);
    if (it != t.end()) return it->second.get();
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    AudioClip* raw = c.get();
    t.emplace(name, std::move(c));
    return raw;
}

AudioClip* AudioClips::Find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (const auto& [name, c] : table()) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem::Get().Push({clip, mute ? 0.0f : volume_, pitch_, loop, this, false});
    playStarted_ = Time::realtimeSinceStartup();
    // Pitch 0 holds the sound still; it counts as playing until stopped only when looping.
    const float p = std::fabs(pitch_);
    // A 3 second clip at pitch -1.5 lasts 3 / 1.5 = 2 seconds. The threshold avoids dividing by
    // zero.
    playLength_ = p > 1e-4f ? clip->length / p : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    // Leaves playStarted_ alone, so isPlaying does not report one-shots.
    AudioSystem::Get().Push({oneShot, mute ? 0.0f : volume_ * Mathf::Clamp01(volumeScale), pitch_, false, this, false});
}

void AudioSource::Stop() {
    if (playStarted_ < 0) return;
    playStarted_ = -1;
    AudioSystem::Get().Push({clip, 0, 1, false, this, true});
}

bool AudioSource::isPlaying() const {
    if (playStarted_ < 0) return false;
    if (loop) return true;
    return Time::realtimeSinceStartup() - playStarted_ < playLength_;
}

void AudioSource::EngineOnDisable() {
    // A loop would never end by itself, so it needs an explicit stop, but that requires a current
    // engine to push it to.
    if (loop && playStarted_ >= 0 && Engine::HasCurrent()) Stop();
    playStarted_ = -1;
}

}  // namespace engine
