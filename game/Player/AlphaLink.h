#pragma once
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

// Makes one sprite's transparency follow another's, each frame; the colour itself stays its own.
class AlphaLink : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<engine::SpriteRenderer> linkedSpriteRenderer;  // read
    engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;  // written

    void Update() override;

private:
    void LinkAlphaColorToTarget();
};
