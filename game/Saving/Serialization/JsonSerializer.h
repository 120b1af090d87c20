#pragma once
#include <memory>
#include <string>

#include "Saving/Serialization/ISerializer.h"

// Compact JSON of the save tree: property names as keys in declaration order, tables as objects keyed
// by the decimal id in insertion order. Reading matches keys without regard to case, skips unknown
// keys, gives absent values their zero and absent sub-records their defaults; anything that does not
// fit the types raises JsonReadError.
class JsonSerializer final : public ISerializer {
public:
    // Deeper nesting is refused while reading, before it can cost stack or memory.
    static constexpr int MAX_NESTING_DEPTH = 64;

    std::unique_ptr<GameSaveData> DeserializeGameSaveData(const std::string& value) override;
    std::string SerializeRecord(const IGameSaveData& obj) override;
};
