#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/sdl/AudioBackend.h"

using namespace engine;

namespace {

const char* const kSounds[] = {"footstep", "hit", "kill", "coin", "unlock", "upgrade", "button"};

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
    for (const auto& w : sdl::SynthesizeGameSounds(22050)) {
        SCOPED_TRACE(w.name);
        ASSERT_FALSE(w.samples.empty());
        float peak = 0;
        for (float s : w.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_NEAR(w.samples.back(), 0.0f, 1e-3f);  // no click at the end
    }
}

}  // namespace
