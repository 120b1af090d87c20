#pragma once
#include <limits>

namespace engine::tween {

// How each further cycle runs: jump back to the start, run back the other way, or go on from the
// end of the last cycle.
enum class LoopType { Restart, Yoyo, Incremental };

// When a tween is advanced: each frame after Update, after LateUpdate, each fixed step, or only by
// TweenSystem::ManualUpdate.
enum class UpdateType { Normal, Late, Fixed, Manual };

// Fast: the shortest way (never more than half a turn). FastBeyond360: the Euler angles in full,
// also beyond 360. WorldAxisAdd / LocalAxisAdd: the angles added to the current rotation about the
// world or the local axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// The loop count given to an endless tween appended to a sequence.
inline constexpr int kMaxLoops = std::numeric_limits<int>::max();

}  // namespace engine::tween
