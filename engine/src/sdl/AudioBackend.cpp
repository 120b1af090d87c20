/*
 * Synthesizes the game's sounds in code and plays queued requests through SDL_mixer. Helpers add
 * layers into a mono float buffer, which is then normalized and named. AddSounds converts each
 * waveform to the device rate and gives its clip a handle, an index into sources_. Each frame
 * Update drains the requests, gets a cached 16-bit chunk for the handle and pitch from ChunkFor,
 * picks a channel, rebalances the volumes and starts the sound. When the device cannot be opened,
 * requests are still drained but nothing plays.
 */
#include "engine/sdl/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

constexpr float kTau = 6.28318530718f;

// Deterministic white noise.
struct Noise {
    std::uint32_t state = 0x12345678u;  // never 0: xorshift would stay there
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 24 bits divided by 2^23 give 0 up to just under 2, so the result lies in [-1,
        // 1).
        return static_cast<float>(state & 0xFFFFFF) / 8388608.0f - 1.0f;
    }
};

std::vector<float> Silence(int rate, float seconds) {
    // At least one sample, even for a length of zero.
    return std::vector<float>(static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(rate))), 0.0f);
}

// Attack then exponential decay.
float Envelope(float t, float attack, float decay) {
    // With an attack of 0.004 the level is 0.5 at 0.002 s. After the attack it falls to about 37%
    // for each further `decay` seconds.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

void Tone(std::vector<float>& out, int rate, float start, float length, float f0, float f1, float gain, float decay,
          bool square = false) {
    const auto begin = static_cast<std::size_t>(start * static_cast<float>(rate));
    const auto n = static_cast<std::size_t>(length * static_cast<float>(rate));
    float phase = 0;
    // Whatever would run past the end of the buffer is cut off, so a layer never lengthens the
    // sound.
    for (std::size_t i = 0; i < n && begin + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float f = f0 + (f1 - f0) * (t / length);
        // Phase is accumulated sample by sample, so the wave stays continuous while the frequency
        // slides from f0 to f1.
        phase += kTau * f / static_cast<float>(rate);
        float s = std::sin(phase);
        // A square wave has more energy than a sine of equal peak. At 0.6 its RMS is 0.6, against
        // about 0.71 for the full sine.
        if (square) s = s > 0 ? 0.6f : -0.6f;
        // Layers are added, so the sum may pass 1 until Normalize scales it.
        out[begin + i] += s * gain * Envelope(t, 0.004f, decay);
    }
}

void Burst(std::vector<float>& out, int rate, float start, float length, float gain, float decay, float smoothing) {
    // A fresh generator with the default seed, so every burst starts from the same noise sequence.
    Noise noise;
    const auto begin = static_cast<std::size_t>(start * static_cast<float>(rate));
    const auto n = static_cast<std::size_t>(length * static_cast<float>(rate));
    float low = 0;
    for (std::size_t i = 0; i < n && begin + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        low += (noise.Next() - low) * smoothing;  // one-pole low-pass
        out[begin + i] += low * gain * Envelope(t, 0.002f, decay);
    }
}

// A sine whose frequency follows `freq(t)`, plus `second` of its octave for a brighter tone.
template <class F>
void Glide(std::vector<float>& out, int rate, float start, float length, F freq, float gain, float attack, float decay,
           float second = 0) {
    const auto begin = static_cast<std::size_t>(start * static_cast<float>(rate));
    const auto n = static_cast<std::size_t>(length * static_cast<float>(rate));
    float phase = 0;
    for (std::size_t i = 0; i < n && begin + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // `freq` receives seconds since the start of this layer, not a 0 to 1 fraction and not the
        // time within the whole buffer.
        phase += kTau * freq(t) / static_cast<float>(rate);
        out[begin + i] += (std::sin(phase) + second * std::sin(2 * phase)) * gain * Envelope(t, attack, decay);
    }
}

// Noise kept between two one-pole low-passes (`bright` passes more highs, `dull` is subtracted to cut
// the lows), shaped over time by `loudness(t)`.
template <class F>
void Hiss(std::vector<float>& out, int rate, float start, float length, float bright, float dull, F loudness,
          std::uint32_t seed) {
    // The seed must not be zero. Layers with different seeds get different noise.
    Noise noise{seed};
    const auto begin = static_cast<std::size_t>(start * static_cast<float>(rate));
    const auto n = static_cast<std::size_t>(length * static_cast<float>(rate));
    float high = 0, low = 0;
    for (std::size_t i = 0; i < n && begin + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float v = noise.Next();
        high += (v - high) * bright;
        low += (v - low) * dull;
        // What both filters pass cancels out, so equal `bright` and `dull` values would give
        // silence.
        out[begin + i] += (high - low) * loudness(t);
    }
}

// Rises from 0 and falls back to 0 over `length`: a swell with no edges.
float Swell(float t, float length) {
    const float x = std::clamp(t / length, 0.0f, 1.0f);
    // Half a sine period: for a length of 0.14 the peak of 1 comes at 0.07.
    return std::sin(x * 3.14159265f);
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent buffer is left alone, which avoids dividing by zero. Otherwise a loudest sample of
    // 1.6 and a peak of 0.8 halve everything.
    if (m > 0)
        for (float& v : s) v *= peak / m;
    // Short fades at both ends so neither ever clicks.
    const std::size_t fade = std::min<std::size_t>(s.size() / 2, 64);
    // The fade covers at most half the buffer, so the two ramps never overlap. At i = 0 the factor
    // is 0, which makes the first and last samples silent.
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

// Longer fades for a clip that loops, so the seam is silent too.
void FadeEdges(std::vector<float>& s, int rate, float seconds) {
    // 0.04 s at 44100 Hz is 1764 samples at each end, unless half the clip is shorter.
    const std::size_t fade = std::min(s.size() / 2, static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

}  // namespace

std::vector<Waveform> SynthesizeGameSounds(int rate) {
    std::vector<Waveform> out;
    auto add = [&](const char* name, std::vector<float> s, float peak) {
        // Normalizing comes last, so the gains in the blocks below only set the balance between
        // layers. The peak passed here sets how loud the finished sound is.
        Normalize(s, peak);
        out.push_back({name, rate, std::move(s)});
    };
    {
        auto s = Silence(rate, 0.09f);
        Burst(s, rate, 0, 0.09f, 1, 0.025f, 0.18f);
        Tone(s, rate, 0, 0.06f, 140, 90, 0.5f, 0.02f);
        add("footstep", std::move(s), 0.45f);
    }
    {
        auto s = Silence(rate, 0.16f);
        Burst(s, rate, 0, 0.12f, 1, 0.03f, 0.5f);
        Tone(s, rate, 0, 0.16f, 220, 70, 0.9f, 0.05f);
        add("hit", std::move(s), 0.8f);
    }
    {
        auto s = Silence(rate, 0.38f);
        Tone(s, rate, 0, 0.3f, 520, 120, 0.6f, 0.12f, true);
        Burst(s, rate, 0.02f, 0.3f, 0.5f, 0.08f, 0.3f);
        // This rising tone enters while the falling square wave is still sounding, and ends
        // exactly at the buffer's 0.38 s.
        Tone(s, rate, 0.12f, 0.26f, 880, 1320, 0.25f, 0.08f);
        add("kill", std::move(s), 0.8f);
    }
    {
        auto s = Silence(rate, 0.42f);
        Tone(s, rate, 0, 0.08f, 987.8f, 987.8f, 0.7f, 0.05f);
        // The second note starts before the first has ended. The layer after it is its octave,
        // quieter and quicker to fade.
        Tone(s, rate, 0.07f, 0.35f, 1318.5f, 1318.5f, 0.8f, 0.12f);
        Tone(s, rate, 0.07f, 0.35f, 2637.0f, 2637.0f, 0.15f, 0.06f);
        add("coin", std::move(s), 0.7f);
    }
    {
        auto s = Silence(rate, 0.62f);
        const float notes[4] = {523.3f, 659.3f, 784.0f, 1046.5f};
        // The notes start 0.09 s apart and overlap. The last runs from 0.27 to 0.59 s, inside the
        // 0.62 s buffer.
        for (int i = 0; i < 4; ++i) Tone(s, rate, 0.09f * static_cast<float>(i), 0.32f, notes[i], notes[i], 0.6f, 0.14f);
        add("unlock", std::move(s), 0.75f);
    }
    {
        auto s = Silence(rate, 0.5f);
        Tone(s, rate, 0, 0.3f, 300, 900, 0.6f, 0.2f, true);
        Tone(s, rate, 0.22f, 0.28f, 1567.98f, 1567.98f, 0.5f, 0.1f);
        Tone(s, rate, 0.3f, 0.2f, 2093.0f, 2093.0f, 0.35f, 0.08f);
        add("upgrade", std::move(s), 0.7f);
    }
    {
        auto s = Silence(rate, 0.07f);
        Tone(s, rate, 0, 0.07f, 1200, 800, 0.8f, 0.02f);
        Burst(s, rate, 0, 0.02f, 0.3f, 0.006f, 0.8f);
        add("button", std::move(s), 0.55f);
    }
    {  // a simmer with bubbles rising through it; loops
        auto s = Silence(rate, 0.6f);
        Hiss(s, rate, 0, 0.6f, 0.06f, 0.004f, [](float) { return 0.35f; }, 0x2468ACE1u);
        const float bubbles[8] = {0.03f, 0.1f, 0.17f, 0.25f, 0.33f, 0.4f, 0.47f, 0.53f};
        for (int i = 0; i < 8; ++i) {
            // Multiplying by 5 modulo 8 visits 0, 5, 2, 7, 4, 1, 6, 3, so the eight bubbles all
            // differ in pitch without forming a scale: 220, 445, 310, 535 Hz and so on.
            const float f0 = 220 + static_cast<float>((i * 5) % 8) * 45;
            // Each bubble slides upward, reaching 1 + 0.06 * 30 = 2.8 times its starting pitch at
            // its end.
            Glide(s, rate, bubbles[i], 0.06f, [f0](float t) { return f0 * (1 + t * 30); }, 0.5f, 0.004f, 0.014f);
        }
        // Done before `add`, so the peak is measured on the faded clip. The last bubble ends at
        // 0.59 s and is partly inside the closing fade.
        FadeEdges(s, rate, 0.04f);
        add("brew", std::move(s), 0.5f);
    }
    {  // a bright pop
        auto s = Silence(rate, 0.12f);
        // Climbs from 520 Hz to 520 + 0.12 * 9000 = 1600 Hz.
        Glide(s, rate, 0, 0.12f, [](float t) { return 520 + t * 9000; }, 0.8f, 0.003f, 0.03f);
        Glide(s, rate, 0.01f, 0.1f, [](float t) { return 1560 + t * 5000; }, 0.25f, 0.003f, 0.025f);
        add("pickup", std::move(s), 0.6f);
    }
    {  // a whoosh into a plop
        auto s = Silence(rate, 0.2f);
        // Squaring the swell narrows it, so the noise gathers around the middle at 0.07 s.
        Hiss(s, rate, 0, 0.14f, 0.25f, 0.02f, [](float t) { return Swell(t, 0.14f) * Swell(t, 0.14f); }, 0x0BADF00Du);
        // The plop starts 0.02 s before the whoosh ends, and falls from 560 to 200 Hz.
        Glide(s, rate, 0.12f, 0.08f, [](float t) { return 560 - t * 4500; }, 1.1f, 0.004f, 0.025f);
        add("deliver", std::move(s), 0.6f);
    }
    {  // glass on wood: a clink with a softer second touch
        auto s = Silence(rate, 0.15f);
        // The three partials are not whole multiples of one another, as in struck glass, and the
        // higher ones die away faster.
        Tone(s, rate, 0, 0.15f, 2400, 2380, 0.6f, 0.035f);
        Tone(s, rate, 0, 0.15f, 3620, 3600, 0.35f, 0.025f);
        Tone(s, rate, 0, 0.15f, 5200, 5150, 0.18f, 0.016f);
        Tone(s, rate, 0.035f, 0.11f, 2900, 2900, 0.25f, 0.03f);
        add("place", std::move(s), 0.5f);
    }
    {  // a magic zap: a falling, warbling sweep over a fizz
        auto s = Silence(rate, 0.15f);
        // The sweep falls from 1700 to about 350 Hz over 0.15 s, with a warble of 120 Hz either
        // way, 60 times a second.
        Glide(s, rate, 0, 0.15f, [](float t) { return 1700 - t * 9000 + 120 * std::sin(kTau * 60 * t); }, 0.7f, 0.003f, 0.05f, 0.3f);
        Hiss(s, rate, 0, 0.06f, 0.9f, 0.3f, [](float t) { return 0.5f * Swell(t, 0.06f); }, 0x5EED1234u);
        add("shoot", std::move(s), 0.6f);
    }
    {  // a squishy burst: a wobbling drop under a wet splat
        auto s = Silence(rate, 0.3f);
        Burst(s, rate, 0, 0.3f, 1, 0.07f, 0.12f);
        // The pitch drops from 240 to about 84 Hz, so the wobble of 40 Hz never takes it below
        // zero.
        Glide(s, rate, 0, 0.3f, [](float t) { return 240 - t * 520 + 40 * std::sin(kTau * 14 * t); }, 0.8f, 0.004f, 0.09f);
        add("death", std::move(s), 0.65f);
    }
    {  // a paper flick: two quick airy rustles
        auto s = Silence(rate, 0.12f);
        Hiss(s, rate, 0, 0.06f, 0.7f, 0.2f, [](float t) { return Swell(t, 0.06f); }, 0x7A9E0001u);
        // Overlaps the end of the first rustle and uses another seed, so the two do not share the
        // same noise.
        Hiss(s, rate, 0.045f, 0.07f, 0.6f, 0.15f, [](float t) { return 0.6f * Swell(t, 0.07f); }, 0x7A9E0002u);
        add("page", std::move(s), 0.4f);
    }
    {  // two gentle notes, the second a fifth above
        auto s = Silence(rate, 0.6f);
        Glide(s, rate, 0, 0.6f, [](float) { return 783.99f; }, 0.5f, 0.008f, 0.2f, 0.25f);
        // 1174.66 / 783.99 is close to 3 / 2, the ratio of a fifth. Start and length add up to the
        // buffer's 0.6 s.
        Glide(s, rate, 0.16f, 0.44f, [](float) { return 1174.66f; }, 0.5f, 0.008f, 0.2f, 0.25f);
        FadeEdges(s, rate, 0.02f);
        add("splash_chime", std::move(s), 0.55f);
    }
    return out;
}

AudioBackend::AudioBackend() {
    // The audio subsystem is started only if nothing has started it before.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device, running silently: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device, running silently: ") + Mix_GetError());
        return;
    }
    Uint16 format = 0;
    // Reads back what the device really uses. ChunkFor writes signed 16-bit samples at this rate
    // and channel count, so another format cannot be played.
    if (Mix_QuerySpec(&rate_, &format, &channels_) == 0 || format != AUDIO_S16SYS) {
        Log::Warning("Unexpected audio format, running silently");
        // Closed here because open_ is not set on this path, and the destructor closes the mixer
        // only when it is.
        Mix_CloseAudio();
        return;
    }
    open_ = true;
    // Sized by the number of channels actually allocated. The index of a voice is its mixer
    // channel number.
    voices_.assign(static_cast<std::size_t>(Mix_AllocateChannels(24)), Voice{});
}

AudioBackend::~AudioBackend() {
    // Order matters: playback stops before the chunks are freed, and the chunks are freed before
    // the mixer closes.
    if (open_) Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    if (open_) Mix_CloseAudio();
    // Handles index sources_, which goes away with this object, so every clip is reset to -1.
    // ChunkFor rejects negative handles.
    for (const std::string& name : AudioClips::Names())
        if (AudioClip* c = AudioClips::Find(name)) c->handle = -1;
}

void AudioBackend::AddSounds(const std::vector<Waveform>& sounds) {
    for (const Waveform& w : sounds) {
        AudioClip* clip = AudioClips::Get(w.name);
        // Length in seconds, taken from the original samples and rate. A rate below 1 counts as 1.
        clip->length = static_cast<float>(w.samples.size()) / static_cast<float>(std::max(1, w.rate));
        std::vector<float> resampled = w.samples;
        if (w.rate != rate_ && w.rate > 0) {  // to the device's rate
            // From 22050 to 44100 Hz the ratio is 0.5: the sample count doubles, and output 3
            // reads source position 1.5, the mean of samples 1 and 2.
            const double ratio = static_cast<double>(w.rate) / rate_;
            const auto n = static_cast<std::size_t>(static_cast<double>(w.samples.size()) / ratio);
            resampled.assign(n, 0.0f);
            for (std::size_t i = 0; i < n; ++i) {
                const double src = static_cast<double>(i) * ratio;
                const auto a = static_cast<std::size_t>(src);
                const float t = static_cast<float>(src - static_cast<double>(a));
                // Indices are held at the last sample, so interpolation near the end does not read
                // past the buffer.
                const float s0 = w.samples[std::min(a, w.samples.size() - 1)];
                const float s1 = w.samples[std::min(a + 1, w.samples.size() - 1)];
                resampled[i] = s0 + (s1 - s0) * t;
            }
        }
        // The handle is the index the next push_back will fill, so it must be taken before the
        // push. Entries of sources_ must keep their positions from then on.
        clip->handle = static_cast<int>(sources_.size());
        sources_.push_back(std::move(resampled));
    }
}

// Synthesizing at the device's own rate means AddSounds has nothing to resample here.
void AudioBackend::CreateSounds() { AddSounds(SynthesizeGameSounds(rate_)); }

const AudioBackend::Chunk* AudioBackend::ChunkFor(int handle, float pitch) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= sources_.size()) return nullptr;
    // Pitch by resampling: SDL_mixer has no pitch control. Hundredths keep the cache small.
    const int key = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 5, 300);
    // Pitches 1.0 and 1.004 both give key 100 and share a chunk. A pitch of 5 is held at key 300
    // and plays as 3.
    if (auto it = chunks_.find({handle, key}); it != chunks_.end()) return &it->second;
    const std::vector<float>& src = sources_[static_cast<std::size_t>(handle)];
    // A step of 1.5 turns 3000 source samples into 2000 frames, so a higher pitch also makes the
    // sound shorter.
    const double step = key / 100.0;
    const auto frames = static_cast<std::size_t>(static_cast<double>(src.size()) / step);
    if (frames == 0) return nullptr;
    const std::size_t bytes = frames * static_cast<std::size_t>(channels_) * sizeof(Sint16);
    auto* buf = static_cast<Sint16*>(SDL_malloc(bytes));
    if (!buf) return nullptr;
    int peak = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double pos = static_cast<double>(i) * step;
        const auto a = static_cast<std::size_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(a));
        const float s0 = src[std::min(a, src.size() - 1)], s1 = src[std::min(a + 1, src.size() - 1)];
        // Full level maps to 32000, which leaves a little room below the 16-bit limit of 32767.
        const auto v = static_cast<Sint16>(std::lround(std::clamp(s0 + (s1 - s0) * t, -1.0f, 1.0f) * 32000.0f));
        // The highest level really stored, which Balance uses to bound the mix.
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        // The mono sample is repeated for each channel, interleaved: in stereo, frame 10 fills
        // entries 20 and 21.
        for (int c = 0; c < channels_; ++c) buf[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = v;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buf), static_cast<Uint32>(bytes));
    if (!chunk) {
        // No chunk has taken over the buffer yet, so it must be freed here.
        SDL_free(buf);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return &(chunks_[{handle, key}] = Chunk{chunk, peak});
}

int AudioBackend::FreeChannel() const {
    // The channel found is not reserved: until something plays on it, another call returns the
    // same one.
    for (std::size_t ch = 0; ch < voices_.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    return -1;
}

void AudioBackend::Balance(int starting) {
    // Mixing adds the voices, so the sum of their peaks bounds the output: scaled to stay under full
    // scale, overlapping sounds never clip. Scaling all of them keeps their balance.
    double sum = 0;
    // The channel about to start is not playing yet, so it has to be counted by its number.
    for (std::size_t ch = 0; ch < voices_.size(); ++ch)
        if (static_cast<int>(ch) == starting || Mix_Playing(static_cast<int>(ch)))
            sum += static_cast<double>(voices_[ch].volume) * voices_[ch].peak;
    // Peaks adding up to twice the ceiling give a scale of 0.5. Below the ceiling voices keep
    // their own volume, so those turned down earlier rise again at the next call.
    const double scale = sum > kCeiling ? kCeiling / sum : 1.0;
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        if (static_cast<int>(ch) != starting && !Mix_Playing(static_cast<int>(ch))) continue;
        // Rounded down, so that the bound holds for the volumes the mixer uses.
        const int volume = static_cast<int>(std::floor(voices_[ch].volume * scale * MIX_MAX_VOLUME));
        // A volume of 0.7 at scale 0.5 becomes 0.7 * 0.5 * 128 = 44.8, rounded down to 44. The
        // mixer is called only when that number changes.
        if (volume != voices_[ch].mixVolume) Mix_Volume(static_cast<int>(ch), volume);
        voices_[ch].mixVolume = volume;
    }
}

void AudioBackend::Update() {
    if (!Engine::HasCurrent()) return;
    AudioSystem* system = Engine::Current().FindSystem<AudioSystem>();
    if (!system) return;
    // Drained before the check for an open device, so the queue does not pile up while running
    // silently.
    const std::vector<PlayRequest> requests = system->Drain();
    if (!open_) return;
    for (const PlayRequest& r : requests) {
        // Requests run in order, so a stop ends sounds started earlier in the same batch but not
        // those that follow it. It halts every playing voice of its source.
        if (r.stop) {
            for (std::size_t ch = 0; ch < voices_.size(); ++ch)
                if (voices_[ch].owner == r.source && Mix_Playing(static_cast<int>(ch))) {
                    Mix_HaltChannel(static_cast<int>(ch));
                    voices_[ch] = {};
                }
            continue;
        }
        if (!r.clip || r.pitch <= 0.0f || r.volume <= 0.0f) continue;  // pitch 0 sounds nothing
        const Chunk* chunk = ChunkFor(r.clip->handle, r.pitch);
        if (!chunk) continue;
        // A burst of one sound (many hits at once) is heard as a few copies: the oldest copy gives way.
        int copies = 0, oldest = -1;
        // Copies are counted by clip handle, whatever their pitch or source. Voices that ended
        // keep their old data, hence the Mix_Playing check.
        for (std::size_t ch = 0; ch < voices_.size(); ++ch)
            if (voices_[ch].handle == r.clip->handle && Mix_Playing(static_cast<int>(ch))) {
                ++copies;
                if (oldest < 0 || voices_[ch].serial < voices_[static_cast<std::size_t>(oldest)].serial)
                    oldest = static_cast<int>(ch);
            }
        // Halting before the search below frees this channel for the new copy.
        if (copies >= kMaxCopies) Mix_HaltChannel(oldest);
        const int ch = FreeChannel();
        if (ch < 0) continue;  // every channel busy: drop it
        // The mixer volume of -1 matches no real volume, so Balance is sure to set it on this
        // channel. The growing serial tells which copy is oldest.
        voices_[static_cast<std::size_t>(ch)] = {r.source, r.clip->handle, chunk->peak, std::clamp(r.volume, 0.0f, 1.0f), -1,
                                                 ++serial_};
        // Volumes are set before the sound starts, so it never plays a moment too loud.
        Balance(ch);
        // A looping sound repeats until a stop request halts it or newer copies push it out. If
        // the start fails, the voice entry is cleared again.
        if (Mix_PlayChannel(ch, chunk->chunk, r.loop ? -1 : 0) < 0) voices_[static_cast<std::size_t>(ch)] = {};
    }
}

}  // namespace engine::sdl
