/*
 * Draws a new random pitch per call, before playback starts.
 */
#include "Effects/AudioPlayer.h"

#include "engine/core/Random.h"

void AudioPlayer::Play() {
    source->SetPitch(engine::Random::Range(minPitch, maxPitch));
    source->Play();
}
