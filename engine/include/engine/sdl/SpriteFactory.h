#pragma once
#include <vector>

#include "engine/sdl/Renderer.h"

namespace engine::sdl {

// The game's art, drawn procedurally (shapes with outlines, gradients and highlights) so that no
// picture files are needed. Names (all at 100 pixels per world unit unless noted):
//   world:  floor_tile, floor_tile_dark, grass_tile, tent_purple, tent_orange, cauldron,
//           cauldron_purple, cauldron_orange, shelf, cashier, potion_purple, potion_orange,
//           buyer_0..buyer_2, player_idle_0..1, player_run_0..3, enemy_purple_0..1, enemy_orange_0..1,
//           wand, wand_ranged, projectile, essence_purple, essence_orange, shadow, area_square,
//           fence, tree, bush
//   UI:     ui_panel, ui_panel_dark, ui_button (sliced, white: tint it), ui_bar_bg, ui_bar_fill (sliced),
//           ui_circle, ui_ring, ui_knob, icon_coin, icon_lock, icon_clock, icon_arrow_up, icon_close,
//           icon_pointer
//   effects: particle_soft, particle_spark, white
// Same pixels on every run (no randomness beyond a fixed hash).
std::vector<SpriteImage> BuildGameArt();

}  // namespace engine::sdl
