#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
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

}  // namespace
