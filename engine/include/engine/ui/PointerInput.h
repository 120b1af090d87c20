#pragma once
#include "engine/math/Vector.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

// One raw pointer sample from the platform: a mouse button or a finger, in screen pixels
// (origin bottom-left, y up). The event system turns these into handler calls.
struct PointerInput {
    int pointerId = -1;  // -1: the mouse; fingers count from 0
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
};

}  // namespace engine
