#pragma once
#include <memory>
#include <string>

#include "Saving/Data/GameSaveData.h"

// Reads the save tree from JSON in one streaming pass, building each record through its loading
// constructor: keys match property names without regard to case, unknown keys are skipped whatever
// they hold, absent values read as zero or false and absent sub-records as defaults. Anything that
// does not fit the types (or nests deeper than `maxDepth`) raises JsonReadError; no tree is produced.
class SaveJsonReader {
public:
    static std::unique_ptr<GameSaveData> Read(const std::string& text, int maxDepth);
};
