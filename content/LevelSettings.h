#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"

namespace content {

// One unlock area's price and what it waits for. Where the area stands and what it opens is the
// level's layout, in code.
struct AreaPrice {
    int AreaId = 0;
    std::string Name;    // shown over the area's pad
    int Price = 0;       // money paid at once when its fill bar is full
    int DependsOn = -1;  // the construction area that must be unlocked first; -1 for none

    template <class F>
    void Fields(F& f) {
        f("AreaId", AreaId, engine::FieldRule::Between(0, 1000));
        f("Name", Name, engine::FieldRule::NonEmpty());
        f("Price", Price, engine::FieldRule::Positive(1000000000));
        f("DependsOn", DependsOn, engine::FieldRule::Between(-1, 1000));
    }
};

// The level's numbers: area prices and dependencies, and the feel of walking, fighting and the camera.
class LevelSettings : public engine::Asset {
public:
    std::vector<AreaPrice> Areas;
    float PlayerMovementSpeed = 45;  // a tenth of it in units per second at full stick deflection
    float CameraZoomIdle = 6.2f;     // half the view's height in world units while standing
    float CameraZoomMoving = 7.2f;   // ... and while walking
    float WandOrbitDistance = 1.1f;  // world units from the player at full deflection
    float WandOrbitSpeed = 8;        // easing rate of the wand's orbit
    float BuyerSpeedMin = 1.6f, BuyerSpeedMax = 2.6f;
    float BuyerAccelerationMin = 4, BuyerAccelerationMax = 8;
    float BuyerSpawnIntervalMin = 3, BuyerSpawnIntervalMax = 7;

    template <class F>
    void Fields(F& f) {
        using engine::FieldRule;
        f("Areas", Areas, FieldRule::NonEmpty());
        f("PlayerMovementSpeed", PlayerMovementSpeed, FieldRule::Positive(1000));
        f("CameraZoomIdle", CameraZoomIdle, FieldRule::Positive(100));
        f("CameraZoomMoving", CameraZoomMoving, FieldRule::Positive(100));
        f("WandOrbitDistance", WandOrbitDistance, FieldRule::NonNegative(20));
        f("WandOrbitSpeed", WandOrbitSpeed, FieldRule::Positive(1000));
        f("BuyerSpeedMin", BuyerSpeedMin, FieldRule::Positive(100));
        f("BuyerSpeedMax", BuyerSpeedMax, FieldRule::Positive(100));
        f("BuyerAccelerationMin", BuyerAccelerationMin, FieldRule::Positive(1000));
        f("BuyerAccelerationMax", BuyerAccelerationMax, FieldRule::Positive(1000));
        f("BuyerSpawnIntervalMin", BuyerSpawnIntervalMin, FieldRule::Positive(3600));
        f("BuyerSpawnIntervalMax", BuyerSpawnIntervalMax, FieldRule::Positive(3600));
    }

    // The row of an area id; an AssetError naming the file when the level lacks it.
    const AreaPrice& Area(int areaId) const;
    // Rules across fields that a single field cannot state: unique ids, dependencies that name another
    // listed area, ranges whose minimum is not above their maximum. Throws an AssetError naming the field.
    void Validate() const;
};

inline constexpr const char* LEVEL_SETTINGS = "Level";

// Registers the content's own asset types with the store (the game's are registered apart).
void RegisterContentAssetTypes();

// Reads every settings asset of the game and checks the level's rules across fields: the level's
// settings, or an AssetError naming the file and the field.
std::shared_ptr<LevelSettings> LoadSettings(engine::AssetStore& assets);

// LoadSettings at start, so that a broken file stops the game with a message naming the file and the
// field (on screen and in the log) rather than surprising the player in play; any other failure halts
// with its own message. The level's settings, or null once the game has been halted.
std::shared_ptr<LevelSettings> LoadSettingsOrHalt(engine::AssetStore& assets = engine::AssetStore::Main());

}  // namespace content
