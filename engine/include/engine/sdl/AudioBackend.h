#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {
class AudioSource;
}

namespace engine::sdl {

// Mono samples in -1..1 at `rate` samples per second.
struct Waveform {
    std::string name;
    int rate = 44100;
    std::vector<float> samples;
};

// The game's short sounds, synthesized: footstep, hit, kill, coin, unlock, upgrade, button, brew (loops),
// pickup, deliver, place, shoot, death, page, splash_chime.
std::vector<Waveform> SynthesizeGameSounds(int rate);

// Plays the engine's audio requests through SDL_mixer. Without an audio device it registers the
// clips all the same and drops the requests, so the game runs on silently.
class AudioBackend {
public:
    AudioBackend();
    ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    bool hasDevice() const { return open_; }
    // Registers the sounds by name as engine AudioClips (with lengths) and makes their samples.
    void AddSounds(const std::vector<Waveform>& sounds);
    void CreateSounds();
    // Plays and stops what the engine asked for since the last call.
    void Update();

private:
    Mix_Chunk* ChunkFor(int handle, float pitch);
    bool open_ = false;
    int rate_ = 44100, channels_ = 2;
    std::vector<std::vector<float>> sources_;             // by clip handle
    std::map<std::pair<int, int>, Mix_Chunk*> chunks_;    // (handle, pitch in hundredths)
    std::vector<const AudioSource*> channelOwner_;
};

}  // namespace engine::sdl
