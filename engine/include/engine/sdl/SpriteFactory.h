#pragma once
#include <vector>

#include "engine/sdl/Renderer.h"

namespace engine::sdl {

// The game's art, drawn procedurally (shapes with outlines, gradients and highlights) so that no
// picture files are needed. Names (all at 100 pixels per world unit; standing things have their pivot
// at their feet, flat things and tiles at their centre):
//   ground:  floor_tile, floor_tile_dark, grass_tile, and seamless at 1 unit: path_tile, ember_tile,
//            meadow_tile, shop_floor_tile, street_tile
//   world:   tent_purple, tent_orange, cauldron (empty), cauldron_purple, cauldron_orange,
//            cauldron_purple_brew_0..2, cauldron_orange_brew_0..2 (looping, taller: same pot position),
//            shelf, cashier, potion_purple, potion_orange, buyer_0..buyer_2, buyer_0..2_walk_0..1,
//            player_idle_0..1, player_run_0..3, enemy_purple_0..1, enemy_orange_0..1,
//            enemy_slime_0..1, enemy_imp_0..1, enemy_brute_0..1, wand, wand_ranged, projectile,
//            essence_purple, essence_orange, shadow, area_square, fence, tree, bush
//   blockers: wall_stone and hedge (2 x 1, repeat sideways), gate_wood (2 x 1.2),
//            construction_site (1.6 x 1.6), exit_arch (2.4 x 1.8)
//   decor:   rock, flowers, lamp_post, barrel, crate, bench, sign_board, rug (2 x 1.4), mushroom
//   markers: helper_arrow (pivot at its tip), fill_ring and fill_disc (white, for radial fills),
//            coin_stack
//   UI:      ui_panel, ui_panel_dark, ui_button, ui_tab (sliced, white: tint it), slide_frame,
//            ui_bar_bg, ui_bar_fill (sliced), ui_circle, ui_ring, ui_knob, logo_potion (300 x 360),
//            icon_coin, icon_lock, icon_clock, icon_arrow_up, icon_close, icon_pointer,
//            icon_essence_purple, icon_essence_orange, icon_bag, icon_quit, icon_hand_drag
//   effects: particle_soft, particle_spark, death_puff, essence_spark (white: tint them), white
// Same pixels on every run (no randomness beyond a fixed hash).
std::vector<SpriteImage> BuildGameArt();

}  // namespace engine::sdl
