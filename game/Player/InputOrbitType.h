#pragma once

// Where an orbiter takes its direction from.
enum class InputOrbitType : int {
    OrbitOnNormalizedAxis = 0,
    OrbitOnRawAxis = 1,
};
