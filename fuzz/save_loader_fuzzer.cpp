// Feeds arbitrary bytes to the save loader. The first byte picks the layer: the JSON reader, the
// cipher and reader together, or a cipher round trip. A typed save error is a fine outcome; any other
// exception, a crash, or a loaded tree that does not write and read back to the same text is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Saving/Factories/GameSaveDataFactory.h"
#include "Saving/SaveError.h"

namespace {

const std::string kKey = "FuzzKey0123456789abcdefghijklmno";

void CheckRoundTrip(ISerializer& serializer, const GameSaveData& tree) {
    const std::string once = serializer.Serialize<IGameSaveData>(tree);
    if (serializer.Serialize<IGameSaveData>(*serializer.Deserialize<GameSaveData>(once)) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static auto serializer = GameSaveDataFactory::CreateSerializer();
    static auto cipher = GameSaveDataFactory::CreateCryptographer(kKey, true);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 3) {
            case 0: CheckRoundTrip(*serializer, *serializer->Deserialize<GameSaveData>(input)); break;
            case 1: CheckRoundTrip(*serializer, *serializer->Deserialize<GameSaveData>(cipher->Decrypt(input))); break;
            default:
                if (cipher->Decrypt(cipher->Encrypt(input)) != input) std::abort();
                break;
        }
    } catch (const SaveError&) {
    }
    return 0;
}
