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
// clips all the same and drops the requests, so the game runs on silently. Overlapping sounds are
// turned down together as far as needed for the mix never to reach full scale, and at most
// kMaxCopies copies of one sound play at once.
class AudioBackend {
public:
    static constexpr int kMaxCopies = 4;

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
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        int peak = 0;  // largest sample magnitude
    };
    // What a mixer channel plays.
    struct Voice {
        const AudioSource* owner = nullptr;
        int handle = -1;
        int peak = 0;
        float volume = 0;    // as asked for, 0..1
        int mixVolume = -1;  // as set on the channel, after balancing
        std::uint64_t serial = 0;
    };
    // The sum of the voices' peaks stays at this many sample steps: under full scale with room to spare.
    static constexpr double kCeiling = 0.9 * 32767;

    const Chunk* ChunkFor(int handle, float pitch);
    int FreeChannel() const;
    // Sets every playing channel's volume (and that of `starting`, about to play) for the mix to fit.
    void Balance(int starting);
    bool open_ = false;
    int rate_ = 44100, channels_ = 2;
    std::vector<std::vector<float>> sources_;        // by clip handle
    std::map<std::pair<int, int>, Chunk> chunks_;    // (handle, pitch in hundredths)
    std::vector<Voice> voices_;                      // by channel
    std::uint64_t serial_ = 0;
};

}  // namespace engine::sdl
