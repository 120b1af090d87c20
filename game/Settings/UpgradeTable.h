#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"

// Lookups by level in an upgrade table (one row per level, row 0 the starting value).
class UpgradeTable {
public:
    UpgradeTable() = delete;

    // The row of the current level. A saved level past the end (a save made with a longer table) reads
    // as the last row, with one warning per reader (`warnedPastEnd` is the reader's own flag); the
    // stored level itself is left as it is.
    template <class Row>
    static const Row& Current(const std::vector<Row>& table, int level, const engine::Asset& asset,
                              const char* tableName, bool& warnedPastEnd) {
        if (level >= 0 && static_cast<std::size_t>(level) >= table.size() && !table.empty()) {
            if (!warnedPastEnd) {
                warnedPastEnd = true;
                WarnPastEnd(asset, tableName, level, table.size());
            }
            return table.back();
        }
        return At(table, level, tableName);
    }
    // Any row, such as the next level's: outside the table it is an out-of-range error.
    template <class Row>
    static const Row& At(const std::vector<Row>& table, int level, const char* tableName) {
        if (level < 0 || static_cast<std::size_t>(level) >= table.size())
            throw std::out_of_range(std::string(tableName) + " has no row " + std::to_string(level) + " (it has " +
                                    std::to_string(table.size()) + ")");
        return table[static_cast<std::size_t>(level)];
    }
    // A next level exists while level + 1 is a row.
    template <class Row>
    static bool HasNext(const std::vector<Row>& table, int level) {
        return static_cast<long long>(level) + 1 < static_cast<long long>(table.size());
    }

private:
    static void WarnPastEnd(const engine::Asset& asset, const char* tableName, int level, std::size_t rows);
};
