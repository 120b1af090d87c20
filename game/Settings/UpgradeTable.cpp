#include "Settings/UpgradeTable.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

void UpgradeTable::WarnPastEnd(const void* table, const char* tableName, int level, std::size_t rows) {
    static std::mutex mutex;
    static std::set<const void*> warned;
    {
        std::lock_guard lock(mutex);
        if (!warned.insert(table).second) return;
    }
    engine::Log::Warning(std::string("The saved level ") + std::to_string(level) + " is past the end of " + tableName +
                         " (" + std::to_string(rows) + " rows); its last row is used");
}
