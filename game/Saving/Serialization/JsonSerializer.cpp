/*
 * Forwards both directions to the static reader and writer, adding only the nesting limit that
 * reading has to keep.
 */
#include "Saving/Serialization/JsonSerializer.h"

#include "Saving/Serialization/SaveJsonReader.h"
#include "Saving/Serialization/SaveJsonWriter.h"

std::unique_ptr<GameSaveData> JsonSerializer::DeserializeGameSaveData(const std::string& value) {
    return SaveJsonReader::Read(value, MAX_NESTING_DEPTH);
}

std::string JsonSerializer::SerializeRecord(const IGameSaveData& obj) { return SaveJsonWriter::Write(obj); }
