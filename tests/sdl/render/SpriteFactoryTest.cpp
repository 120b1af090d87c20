/*
 * Checks the pictures that sdl::BuildGameArt draws, working on their pixels, sizes, pivots and
 * borders without any renderer. The art is built once for the whole suite and shared through a
 * static list and an index by name, which the tests read but do not change. Tests fetch a picture
 * through Get, which reports a missing name as a failure and hands back an empty picture. The step
 * helpers measure how much neighbouring columns or rows differ, so that the join between two tiles
 * can be judged against the inside of one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/SpriteFactory.h"

using namespace engine;
using sdl::SpriteImage;

namespace {

// Every name the scenes may ask for, with the pixel size where the picture has a set footprint
// (0: any size).
struct Expected {
    const char* name;
    // Width alone decides whether both sizes are checked, so set the two together: a width of 100
    // with no height would demand a height of 0 and fail.
    int width = 0, height = 0;
};
// At 100 pixels per unit a 100 by 100 tile covers one world unit and a 200 by 100 wall segment two
// by one. A picture drawn but not listed here passes unnoticed, so add new names.
const Expected kArt[] = {
    {"floor_tile", 100, 100}, {"floor_tile_dark", 100, 100}, {"grass_tile", 100, 100}, {"path_tile", 100, 100},
    {"ember_tile", 100, 100}, {"meadow_tile", 100, 100}, {"shop_floor_tile", 100, 100}, {"street_tile", 100, 100},
    {"tent_purple"}, {"tent_orange"}, {"cauldron"}, {"cauldron_purple"}, {"cauldron_orange"},
    {"cauldron_purple_brew_0"}, {"cauldron_purple_brew_1"}, {"cauldron_purple_brew_2"},
    {"cauldron_orange_brew_0"}, {"cauldron_orange_brew_1"}, {"cauldron_orange_brew_2"},
    {"shelf"}, {"cashier"}, {"potion_purple"}, {"potion_orange"},
    {"buyer_0"}, {"buyer_1"}, {"buyer_2"}, {"buyer_0_walk_0"}, {"buyer_0_walk_1"}, {"buyer_1_walk_0"},
    {"buyer_1_walk_1"}, {"buyer_2_walk_0"}, {"buyer_2_walk_1"},
    {"player_idle_0"}, {"player_idle_1"}, {"player_run_0"}, {"player_run_1"}, {"player_run_2"}, {"player_run_3"},
    {"enemy_purple_0"}, {"enemy_purple_1"}, {"enemy_orange_0"}, {"enemy_orange_1"},
    {"enemy_slime_0"}, {"enemy_slime_1"}, {"enemy_imp_0"}, {"enemy_imp_1"}, {"enemy_brute_0"}, {"enemy_brute_1"},
    {"wand"}, {"wand_ranged"}, {"projectile"}, {"essence_purple"}, {"essence_orange"}, {"shadow"}, {"area_square"},
    {"fence"}, {"tree"}, {"bush"},
    {"wall_stone", 200, 100}, {"hedge", 200, 100}, {"gate_wood", 200, 120}, {"construction_site", 160, 160},
    {"exit_arch", 240, 180},
    {"rock"}, {"flowers"}, {"lamp_post"}, {"barrel"}, {"crate"}, {"bench"}, {"sign_board"}, {"rug", 200, 140}, {"mushroom"},
    {"helper_arrow", 80, 80}, {"fill_ring"}, {"fill_disc"}, {"coin_stack"},
    {"particle_soft"}, {"particle_spark"}, {"death_puff"}, {"essence_spark"}, {"white"},
    {"ui_panel"}, {"ui_panel_dark"}, {"ui_button"}, {"ui_tab"}, {"slide_frame"}, {"ui_bar_bg"}, {"ui_bar_fill"},
    {"ui_circle"}, {"ui_ring"}, {"ui_knob"}, {"logo_potion", 300, 360},
    {"icon_coin"}, {"icon_lock"}, {"icon_clock"}, {"icon_arrow_up"}, {"icon_close"}, {"icon_pointer"},
    {"icon_essence_purple"}, {"icon_essence_orange"}, {"icon_bag"}, {"icon_quit"}, {"icon_hand_drag"},
};

// Pixels are packed with red in the lowest byte and alpha in the highest: 0xFF3C78B4 has alpha
// 255, red 0xB4 = 180, green 120 and blue 60.
std::uint32_t Alpha(std::uint32_t px) { return px >> 24; }
// c runs from 0 for red to 2 for blue. The result is signed so that subtracting two channels can
// go below zero before std::abs.
int Channel(std::uint32_t px, int c) { return static_cast<int>((px >> (8 * c)) & 0xFF); }

// GoogleTest makes a new fixture object for each test, so the art is kept in static members to be
// built once.
class SpriteFactory : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art_ = new std::vector<SpriteImage>(sdl::BuildGameArt());
        // The index points into the vector's own elements, so art_ must not grow or be reordered
        // afterwards. Of two pictures with one name, the later would win here.
        for (const SpriteImage& img : *art_) byName_[img.name] = &img;
    }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
        // These pointers led into the vector just deleted, so they must go with it.
        byName_.clear();
    }
    // A missing name fails the test without stopping it, and the static empty picture keeps the
    // returned reference valid. Callers that index pixels or divide by the size must first assert
    // that rgba is not empty.
    static const SpriteImage& Get(const std::string& name) {
        auto it = byName_.find(name);
        if (it == byName_.end()) {
            ADD_FAILURE() << "no sprite " << name;
            static const SpriteImage none;
            return none;
        }
        return *it->second;
    }
    static std::vector<SpriteImage>* art_;
    static std::map<std::string, const SpriteImage*> byName_;
};
std::vector<SpriteImage>* SpriteFactory::art_ = nullptr;
std::map<std::string, const SpriteImage*> SpriteFactory::byName_;

TEST_F(SpriteFactory, EveryNameHasAPictureWithOpaquePixels) {
    std::set<std::string> seen;
    // Names are lookup keys, so a repeat would hide one picture behind another; insert reports
    // false for a name already seen.
    for (const SpriteImage& img : *art_) EXPECT_TRUE(seen.insert(img.name).second) << "drawn twice: " << img.name;
    for (const Expected& e : kArt) {
        SCOPED_TRACE(e.name);
        const SpriteImage& img = Get(e.name);
        ASSERT_GT(img.width, 0);
        ASSERT_GT(img.height, 0);
        // One packed value per pixel, with no row padding; the index y * width + x used further
        // down relies on it.
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
        if (e.width > 0) {
            EXPECT_EQ(img.width, e.width);
            EXPECT_EQ(img.height, e.height);
        }
        EXPECT_FLOAT_EQ(img.pixelsPerUnit, 100);
        EXPECT_GE(img.pivot.x, 0);
        EXPECT_LE(img.pivot.x, 1);
        EXPECT_GE(img.pivot.y, 0);
        EXPECT_LE(img.pivot.y, 1);
        std::size_t visible = 0;  // shadows and soft particles are translucent by design, never empty
        // A pixel counts as visible from alpha 100 of 255, and one in a hundred must be: 100
        // pixels of a 100 by 100 tile.
        for (std::uint32_t px : img.rgba) visible += Alpha(px) >= 100 ? 1 : 0;
        EXPECT_GE(visible, img.rgba.size() / 100) << "next to nothing drawn";
    }
}

// Compares position by position and exactly, so the order of the pictures has to repeat as well as
// their pixels; anything random in the drawing must start from the same state each time.
TEST_F(SpriteFactory, TwoBuildsAreIdentical) {
    const std::vector<SpriteImage> again = sdl::BuildGameArt();
    ASSERT_EQ(again.size(), art_->size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        const SpriteImage &a = (*art_)[i], &b = again[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.pivot.x, b.pivot.x);
        EXPECT_EQ(a.pivot.y, b.pivot.y);
        EXPECT_EQ(a.borderLeft, b.borderLeft);
        EXPECT_TRUE(a.rgba == b.rgba) << "pixels differ";
    }
}

// Mean colour difference between column x and the next one (wrapping), or between row y and the next.
double ColumnStep(const SpriteImage& img, int x) {
    double sum = 0;
    // Wrapping makes the last column's neighbour the first: at width 100, x = 99 gives next = 0,
    // which is the join between two copies laid side by side.
    const int next = (x + 1) % img.width;
    for (int y = 0; y < img.height; ++y)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(Channel(img.rgba[static_cast<std::size_t>(y * img.width + x)], c) -
                            Channel(img.rgba[static_cast<std::size_t>(y * img.width + next)], c));
    // Averaged over rows and the three colour channels, so the result lies between 0 and 255
    // whatever the height.
    return sum / (img.height * 3);
}
double RowStep(const SpriteImage& img, int y) {
    double sum = 0;
    const int next = (y + 1) % img.height;
    for (int x = 0; x < img.width; ++x)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(Channel(img.rgba[static_cast<std::size_t>(y * img.width + x)], c) -
                            Channel(img.rgba[static_cast<std::size_t>(next * img.width + x)], c));
    return sum / (img.width * 3);
}
// Stops one column short of the end to leave out the wrapping pair, which is the join that this
// maximum is compared with.
double MaxColumnStep(const SpriteImage& img) {
    double most = 0;
    for (int x = 0; x + 1 < img.width; ++x) most = std::max(most, ColumnStep(img, x));
    return most;
}
double MaxRowStep(const SpriteImage& img) {
    double most = 0;
    for (int y = 0; y + 1 < img.height; ++y) most = std::max(most, RowStep(img, y));
    return most;
}

// Laid edge to edge, a seamless picture changes no more across the join than anywhere inside it
// (a gradient over the whole tile, a frame or a cut-off band would show as a line).
TEST_F(SpriteFactory, TilesAndWallSegmentsJoinWithoutSeams) {
    for (const char* name : {"path_tile", "ember_tile", "meadow_tile", "shop_floor_tile", "street_tile"}) {
        SCOPED_TRACE(name);
        const SpriteImage& img = Get(name);
        ASSERT_FALSE(img.rgba.empty());
        for (std::uint32_t px : img.rgba) ASSERT_EQ(Alpha(px), 255u) << "ground must cover its square";
        // The 1 allows one colour level of rounding. A gradient rising 1 level per column over 100
        // columns has inner steps of 1 but a join of 99, and fails.
        EXPECT_LE(ColumnStep(img, img.width - 1), MaxColumnStep(img) + 1);
        EXPECT_LE(RowStep(img, img.height - 1), MaxRowStep(img) + 1);
    }
    // Wall segments are checked left to right only, unlike the ground tiles, whose rows must join
    // as well.
    for (const char* name : {"wall_stone", "hedge"}) {
        SCOPED_TRACE(name);
        const SpriteImage& img = Get(name);
        ASSERT_FALSE(img.rgba.empty());
        EXPECT_LE(ColumnStep(img, img.width - 1), MaxColumnStep(img) + 1);
        for (int y = 0; y < img.height; ++y)  // what shows at one end shows at the other
            EXPECT_NEAR(Alpha(img.rgba[static_cast<std::size_t>(y * img.width)]),
                        Alpha(img.rgba[static_cast<std::size_t>(y * img.width + img.width - 1)]), 40.0)
                << "row " << y;
    }
}

// The brewing frames are taller than the still cauldron; swapping between them must not move the pot.
TEST_F(SpriteFactory, BrewingFramesKeepThePotOnThePivot) {
    const SpriteImage& still = Get("cauldron");
    // The pivot is a fraction of the height, so it is turned into pixels to compare pictures of
    // different heights: 0.2 of 100 and 0.125 of 160 both put it 20 pixels from the edge.
    const float potFromPivot = still.pivot.y * static_cast<float>(still.height);
    for (const char* kind : {"purple", "orange"})
        for (int f = 0; f < 3; ++f) {
            const std::string name = std::string("cauldron_") + kind + "_brew_" + std::to_string(f);
            SCOPED_TRACE(name);
            const SpriteImage& img = Get(name);
            EXPECT_EQ(img.width, still.width);
            EXPECT_NEAR(img.pivot.y * static_cast<float>(img.height), potFromPivot, 0.5f);
            EXPECT_FLOAT_EQ(img.pivot.x, still.pivot.x);
        }
    EXPECT_FALSE(Get("cauldron_purple_brew_0").rgba == Get("cauldron_purple_brew_1").rgba) << "frames must differ";
}

TEST_F(SpriteFactory, EnemiesAndWalkFramesDifferInSizeAndPose) {
    const SpriteImage &slime = Get("enemy_slime_0"), &imp = Get("enemy_imp_0"), &brute = Get("enemy_brute_0");
    // Compares the areas of the whole pictures, transparent margins included, not of the drawn
    // shapes.
    EXPECT_LT(imp.width * imp.height, slime.width * slime.height);
    // A slime 60 pixels wide would need a brute more than 78 and less than 102 pixels wide.
    const float ratio = static_cast<float>(brute.width) / static_cast<float>(slime.width);
    EXPECT_GT(ratio, 1.3f);
    EXPECT_LT(ratio, 1.7f);
    // Both frames of a pair must share one size, so that swapping them does not resize the figure,
    // yet differ in pixels, or nothing would seem to move.
    for (const char* base : {"enemy_slime_", "enemy_imp_", "enemy_brute_", "buyer_0_walk_", "buyer_1_walk_", "buyer_2_walk_"}) {
        SCOPED_TRACE(base);
        const SpriteImage &a = Get(std::string(base) + "0"), &b = Get(std::string(base) + "1");
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_FALSE(a.rgba == b.rgba);
    }
}

TEST_F(SpriteFactory, SlicedPanelsHaveBordersInsideThePicture) {
    for (const char* name : {"ui_tab", "slide_frame"}) {
        SCOPED_TRACE(name);
        const SpriteImage& img = Get(name);
        for (float border : {img.borderLeft, img.borderRight, img.borderTop, img.borderBottom}) {
            EXPECT_GT(border, 0);
            // Less than half the shorter side, so opposite borders cannot meet and a middle is
            // left to stretch: in a 64 by 48 picture, borders of 23 leave 2 rows between them.
            EXPECT_LT(border, static_cast<float>(std::min(img.width, img.height)) / 2);
        }
    }
}

}  // namespace
