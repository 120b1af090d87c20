#pragma once
#include <memory>
#include <string>

#include "Saving/Data/GameSaveData.h"

// The text form of a save record. The generic front picks the record type's own operation, so a
// store written over a record type works with any serializer that knows that type.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    template <class T>
    std::unique_ptr<T> Deserialize(const std::string& value);
    template <class T>
    std::string Serialize(const T& obj) {
        return SerializeRecord(obj);
    }

    virtual std::unique_ptr<GameSaveData> DeserializeGameSaveData(const std::string& value) = 0;
    virtual std::string SerializeRecord(const IGameSaveData& obj) = 0;
};

template <>
inline std::unique_ptr<GameSaveData> ISerializer::Deserialize<GameSaveData>(const std::string& value) {
    return DeserializeGameSaveData(value);
}
