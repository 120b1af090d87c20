#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

// Plays a sound once at a random pitch within a range.
class AudioPlayer : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<engine::AudioSource> source;
    float minPitch = 0;  // both ends included
    float maxPitch = 0;

    void Play();
};
