/*
 * Loads the level's settings, checks the rules that span several fields, and stops the game with a
 * readable message when that fails. LoadSettingsOrHalt wraps LoadSettings, which reads the store,
 * fetches the level asset and validates it before handing it out. The asset type has to be
 * registered before anything is loaded.
 */
#include "LevelSettings.h"

#include <exception>
#include <set>

#include "engine/core/Application.h"

namespace content {
namespace {
std::string FileName() { return std::string(LEVEL_SETTINGS) + ".json"; }
}  // namespace

// Searches row by row. The reference points into Areas, so it holds only as long as that vector is
// not changed.
const AreaPrice& LevelSettings::Area(int areaId) const {
    for (const AreaPrice& row : Areas)
        if (row.AreaId == areaId) return row;
    throw engine::AssetError(FileName(), "Areas", "has no row with AreaId " + std::to_string(areaId));
}

// Collects the ids in a first pass, so that a row may depend on one listed after it.
void LevelSettings::Validate() const {
    std::set<int> ids;
    for (std::size_t i = 0; i < Areas.size(); ++i)
        if (!ids.insert(Areas[i].AreaId).second)
            throw engine::AssetError(FileName(), "Areas[" + std::to_string(i) + "].AreaId",
                                     "repeats the id " + std::to_string(Areas[i].AreaId));
    for (std::size_t i = 0; i < Areas.size(); ++i) {
        const AreaPrice& row = Areas[i];
        // Negative means no dependency.
        if (row.DependsOn < 0) continue;
        const std::string field = "Areas[" + std::to_string(i) + "].DependsOn";
        if (row.DependsOn == row.AreaId) throw engine::AssetError(FileName(), field, "names the area itself");
        if (!ids.count(row.DependsOn))
            throw engine::AssetError(FileName(), field,
                                     "names the area " + std::to_string(row.DependsOn) + ", which is not listed");
    }
    // Equal bounds pass: 3 to 3 is a fixed value, while 7 to 3 throws.
    auto ordered = [](float lo, float hi, const char* field) {
        if (lo > hi) throw engine::AssetError(FileName(), field, "is above its maximum");
    };
    ordered(BuyerSpeedMin, BuyerSpeedMax, "BuyerSpeedMin");
    ordered(BuyerAccelerationMin, BuyerAccelerationMax, "BuyerAccelerationMin");
    ordered(BuyerSpawnIntervalMin, BuyerSpawnIntervalMax, "BuyerSpawnIntervalMin");
}

void RegisterContentAssetTypes() { engine::AssetStore::RegisterType<LevelSettings>("LevelSettings"); }

std::shared_ptr<LevelSettings> LoadSettings(engine::AssetStore& assets) {
    // Reading everything up front makes a broken file show at the start.
    assets.LoadAll();
    auto settings = assets.Load<LevelSettings>(LEVEL_SETTINGS);
    settings->Validate();
    return settings;
}

std::shared_ptr<LevelSettings> LoadSettingsOrHalt(engine::AssetStore& assets) {
    const std::string fix = "\nPut the file right (or reinstall the game) and start it again.";
    try {
        return LoadSettings(assets);
    } catch (const engine::AssetError& e) {
        engine::Application::Halt(std::string("The game cannot start: one of its settings files is broken.\n") + e.what() +
                                  fix);
    } catch (const std::exception& e) {
        // Whatever else goes wrong here must stop the game with its reason too, not leave it blank.
        engine::Application::Halt(std::string("The game cannot start: its settings could not be read.\n") + e.what() +
                                  fix);
    } catch (...) {
        engine::Application::Halt("The game cannot start: its settings could not be read (an unknown error)." + fix);
    }
    // Reached when Halt returns; callers must test for null.
    return nullptr;
}

}  // namespace content
