/*
 * Words the warning for a saved level beyond its table, such as level 5 with 5 rows.
 */
#include "Settings/UpgradeTable.h"

#include "engine/core/Log.h"

void UpgradeTable::WarnPastEnd(const engine::Asset& asset, const char* tableName, int level, std::size_t rows) {
    engine::Log::Warning("The saved level " + std::to_string(level) + " is past the end of " + tableName + " in \"" +
                         asset.assetName() + "\" (" + std::to_string(rows) + " rows); its last row is used");
}
