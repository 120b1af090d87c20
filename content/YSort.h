#pragma once
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

// Draw layers of the level's sprites. The ground and what lies flat on it draw below everything
// that stands; what stands is sorted by the y of its feet, so the lower on screen, the nearer.
namespace DrawLayer {
inline constexpr int Ground = -30000;
inline constexpr int GroundDecal = -29000;  // rugs, pads, shadows
inline constexpr int Overhead = 20000;      // tutorial arrows and other marks above the scene
}  // namespace DrawLayer

// Sorts the SpriteRenderer on its own object by the world y of `anchor` (its own transform when unset):
// lower y draws later, on top. `offset` keeps the layering of the parts of one object (a head above
// its body). Objects that never move sort once.
class YSort : public engine::Behaviour {
public:
    static constexpr float UNITS_TO_ORDER = 100;  // one order step per centimetre of depth

    engine::Ref<engine::Transform> anchor;
    int offset = 0;
    bool everyFrame = true;

    static int OrderAt(float y, int offset) { return static_cast<int>(-y * UNITS_TO_ORDER) + offset; }

    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
    engine::Ref<engine::SpriteRenderer> sprite;
};

}  // namespace content

namespace content {

// Marks an object whose y decides the sorting of every YSort below it that has no anchor of its own:
// the potions on a shelf sort with the shelf, a buyer's head potion with the buyer.
class YSortGroup : public engine::Behaviour {};

}  // namespace content
