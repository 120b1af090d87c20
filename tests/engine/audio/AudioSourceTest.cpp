/*
 * Checks what playing a source puts in the audio system's queue, how long the source counts as
 * playing, and that the queue stops growing at its limit.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

TEST(AudioSource, PlayQueuesTheClipAtTheSourcesPitchAndVolume) {
    Engine eng;
    AudioClip* clip = AudioClips::Get("t_ping");
    clip->length = 0.5f;
    AudioSource& src = GameObject::Create("Sfx").AddComponent<AudioSource>();
    src.clip = clip;
    src.SetVolume(0.7f);
    src.SetPitch(1.25f);
    src.Play();
    const auto& pending = AudioSystem::Get().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].clip, clip);
    EXPECT_FLOAT_EQ(pending[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(pending[0].pitch, 1.25f);
    EXPECT_TRUE(src.isPlaying());
    // 21 frames of 0.02 s make 0.42 s, just past that end.
    eng.StepFrames(21, 0.02f);  // 0.5 s at pitch 1.25 lasts 0.4 s
    EXPECT_FALSE(src.isPlaying());

    // Volumes above 1 are cut to 1.
    src.SetVolume(3);
    EXPECT_FLOAT_EQ(src.volume(), 1);
    src.clip = nullptr;
    src.Play();  // nothing to play
    // Still the one request from the first Play.
    EXPECT_EQ(AudioSystem::Get().pending().size(), 1u);
}

TEST(AudioSource, TheQueueStaysBoundedWithoutABackend) {
    Engine eng;
    AudioSource& src = GameObject::Create("Sfx").AddComponent<AudioSource>();
    src.clip = AudioClips::Get("t_ping");
    for (int i = 0; i < 1000; ++i) src.Play();
    // Requests over the limit are not kept, but the total still counts them.
    EXPECT_EQ(AudioSystem::Get().pending().size(), AudioSystem::kMaxPending);
    EXPECT_EQ(AudioSystem::Get().totalRequests(), 1000u);
}

}  // namespace
