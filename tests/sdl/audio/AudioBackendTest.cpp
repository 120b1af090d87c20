#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/sdl/AudioBackend.h"

using namespace engine;

namespace {

const char* const kSounds[] = {"footstep", "hit",   "kill",  "coin",  "unlock", "upgrade", "button", "brew",
                               "pickup",   "deliver", "place", "shoot", "death", "page",    "splash_chime"};

// Plays one of each sound through a backend opened with `driver` and checks the queue is consumed.
void PlayEverySound(const char* driver, bool expectDevice) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    {
        sdl::AudioBackend backend;
        EXPECT_EQ(backend.hasDevice(), expectDevice);
        backend.CreateSounds();
        Engine eng;
        AudioSource& src = GameObject::Create("Sfx").AddComponent<AudioSource>();
        for (const char* name : kSounds) {
            AudioClip* clip = AudioClips::Find(name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_GE(clip->handle, 0) << name;
            EXPECT_GT(clip->length, 0.03f) << name;
            EXPECT_LT(clip->length, 1.0f) << name;
            src.clip = clip;
            src.SetPitch(0.9f);
            src.Play();
        }
        src.SetPitch(0);  // a silent pitch is skipped, not an error
        src.Play();
        backend.Update();
        EXPECT_TRUE(AudioSystem::Get().pending().empty());
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AudioBackend, PlaysThroughADevice) { PlayEverySound("dummy", true); }

TEST(AudioBackend, RunsOnSilentlyWithoutADevice) { PlayEverySound("no-such-driver", false); }

TEST(AudioBackend, SynthesizedSoundsAreShortAndWithinRange) {
    for (int rate : {22050, 44100}) {
        const std::vector<sdl::Waveform> sounds = sdl::SynthesizeGameSounds(rate);
        for (const auto& w : sounds) {
            SCOPED_TRACE(w.name + " at " + std::to_string(rate));
            ASSERT_FALSE(w.samples.empty());
            EXPECT_EQ(w.rate, rate);
            float peak = 0;
            for (float s : w.samples) peak = std::max(peak, std::fabs(s));
            EXPECT_GT(peak, 0.3f);
            EXPECT_LE(peak, 1.0f);
            EXPECT_NEAR(w.samples.front(), 0.0f, 1e-3f);  // no click at either end
            EXPECT_NEAR(w.samples.back(), 0.0f, 1e-3f);
        }
        for (const char* name : kSounds)
            EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const sdl::Waveform& w) { return w.name == name; }))
                << name;
    }
}

// The new sounds are cut to the lengths the game's feedback is timed around.
TEST(AudioBackend, SynthesizedSoundsHaveTheirLengths) {
    const std::map<std::string, float> lengths = {{"brew", 0.6f},  {"pickup", 0.12f}, {"deliver", 0.2f},
                                                  {"place", 0.15f}, {"shoot", 0.15f},  {"death", 0.3f},
                                                  {"page", 0.12f},  {"splash_chime", 0.6f}};
    for (const auto& w : sdl::SynthesizeGameSounds(44100)) {
        auto it = lengths.find(w.name);
        if (it == lengths.end()) continue;
        EXPECT_NEAR(static_cast<float>(w.samples.size()) / 44100.0f, it->second, 0.005f) << w.name;
    }
}

// A looping clip must also be quiet around its seam, not just at its very first and last sample.
TEST(AudioBackend, TheBrewLoopFadesAtItsSeam) {
    for (const auto& w : sdl::SynthesizeGameSounds(44100)) {
        if (w.name != "brew") continue;
        const std::size_t edge = 441;  // 10 ms
        float loudestEdge = 0, peak = 0;
        for (std::size_t i = 0; i < w.samples.size(); ++i) {
            peak = std::max(peak, std::fabs(w.samples[i]));
            if (i < edge / 4 || i >= w.samples.size() - edge / 4) loudestEdge = std::max(loudestEdge, std::fabs(w.samples[i]));
        }
        EXPECT_LT(loudestEdge, peak * 0.1f);
        return;
    }
    FAIL() << "no brew sound";
}

// A fight's burst of 30 hits, three every 20 ms, recorded through SDL's disk driver (which plays in
// real time into a file): the mix never reaches full scale, and the hits stay loud enough to hear.
TEST(AudioBackend, ABurstOfHitsNeverClips) {
    const auto file = std::filesystem::temp_directory_path() / ("hits_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        sdl::AudioBackend backend;
        ASSERT_TRUE(backend.hasDevice());
        backend.CreateSounds();
        Engine eng;
        AudioSource& src = GameObject::Create("Sfx").AddComponent<AudioSource>();
        src.clip = AudioClips::Find("hit");
        for (int i = 0; i < 30; ++i) {
            src.SetPitch(0.9f + 0.02f * static_cast<float>(i % 6));  // as the game varies its hits
            src.Play();
            if (i % 3 == 2) {
                backend.Update();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the last hits ring out
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    in.close();
    std::filesystem::remove(file);
    ASSERT_GT(samples.size(), 44100u / 2);
    int peak = 0, atFullScale = 0;
    for (std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        atFullScale += s == 32767 || s == -32768;
    }
    EXPECT_EQ(atFullScale, 0);
    EXPECT_LT(peak, 32767);
    // One hit alone peaks at about 0.8 of full scale; the burst stays at least half as loud.
    EXPECT_GT(peak, 32767 * 0.4);
}

}  // namespace
