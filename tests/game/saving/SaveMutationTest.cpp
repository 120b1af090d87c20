// Seeded mutations of real saves, at the JSON level, the file level and through the whole store:
// every input must end in a typed save error or a valid tree, and a damaged file is never lost.
#include <random>

#include <engine/core/Log.h>
#include <gtest/gtest.h>

#include "LogCheck.h"
#include "Saving/BuildSettings.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Saving/SaveError.h"
#include "SavingTestSupport.h"

namespace {

using namespace saving_test;

const char* const kTokens[] = {"{",    "}",         "[",          "]",         "\"",          ":",       ",",
                               "null", "true",      "-",          "0",         "1e999",       "2147483648",
                               "{}",   "\"AreasData\"", "\"TentsData\":{\"1\":{}}", "\\u0000", "\xff", ".5", "9e-46"};

std::vector<std::string> Corpus() {
    std::vector<std::string> seeds;
    for (const char* name : {"new_save.json", "played_save.json", "odd_save.json"})
        seeds.push_back(ReadFile(fs::path(POTION_TEST_DATA_DIR) / "saving" / name));
    return seeds;
}

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(std::string text) {
        int steps = Below(3) + 1;
        for (int i = 0; i < steps; ++i) text = Once(std::move(text));
        return text;
    }
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    // Half the mutants damage the bytes of a saved file (Base64, IV, ciphertext) and half are whole files
    // of a mutated JSON text, so that both the cipher's checks and the reader behind it are reached.
    std::string MutateFile(ICryptographer& cipher, const std::string& json) {
        if (Below(2) == 0) return Mutate(cipher.Encrypt(json));
        return cipher.Encrypt(Mutate(json));
    }

private:
    std::string Once(std::string text) {
        std::size_t size = text.size();
        std::size_t at = size == 0 ? 0 : static_cast<std::size_t>(Below(static_cast<int>(size)));
        switch (Below(7)) {
            case 0: return text.substr(0, at);  // truncated
            case 1:
                if (size) text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));  // bit flip
                return text;
            case 2: return text.insert(at, kTokens[Below(std::size(kTokens))]);
            case 3: return text.erase(at, static_cast<std::size_t>(Below(16)));
            case 4: {  // a piece repeated elsewhere
                std::size_t length = static_cast<std::size_t>(Below(64));
                std::string piece = text.substr(at, length);
                return text.insert(size ? static_cast<std::size_t>(Below(static_cast<int>(size))) : 0, piece);
            }
            case 5:
                if (size) text[at] = static_cast<char>(Below(256));
                return text;
            default:
                if (size && std::isalpha(static_cast<unsigned char>(text[at])))
                    text[at] = static_cast<char>(text[at] ^ 0x20);  // letter case
                return text;
        }
    }

    std::mt19937 random_;
};

// A typed save error or a tree that writes and reads back to the same text.
void ExpectCleanOutcome(const std::function<std::unique_ptr<GameSaveData>()>& load, const std::string& input) {
    auto serializer = GameSaveDataFactory::CreateSerializer();
    try {
        std::unique_ptr<GameSaveData> tree = load();
        ASSERT_NE(tree, nullptr);
        std::string once = serializer->Serialize<IGameSaveData>(*tree);
        EXPECT_EQ(serializer->Serialize<IGameSaveData>(*serializer->Deserialize<GameSaveData>(once)), once) << input;
    } catch (const SaveError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << "untyped error " << e.what() << " for input: " << input;
    }
}

TEST(SaveMutation, JsonMutantsLoadOrFailWithATypedError) {
    auto serializer = GameSaveDataFactory::CreateSerializer();
    Mutator mutator(20261230);
    int loaded = 0;
    for (const std::string& seed : Corpus()) {
        for (int i = 0; i < 1500; ++i) {
            std::string input = mutator.Mutate(seed);
            ExpectCleanOutcome([&] { auto t = serializer->Deserialize<GameSaveData>(input); ++loaded; return t; }, input);
        }
    }
    EXPECT_GT(loaded, 100);  // the run also reaches valid loads, not only errors
}

TEST(SaveMutation, FileMutantsAndWrongKeysLoadOrFailWithATypedError) {
    auto cipher = GameSaveDataFactory::CreateCryptographer(std::string(SaveCryptographyKey()), true);
    auto wrongKey = GameSaveDataFactory::CreateCryptographer(std::string("ZYXWVUTSRQPONMLKJIHGFEDCBA987654"), true);
    auto serializer = GameSaveDataFactory::CreateSerializer();
    Mutator mutator(7);
    int mutants = 0, loaded = 0, loadedUnderWrongKey = 0;
    for (const std::string& seed : Corpus()) {
        for (int i = 0; i < 600; ++i, ++mutants) {
            std::string input = mutator.MutateFile(*cipher, seed);
            ExpectCleanOutcome(
                [&] {
                    auto tree = serializer->Deserialize<GameSaveData>(cipher->Decrypt(input));
                    ++loaded;
                    return tree;
                },
                input);
        }
        for (int i = 0; i < 50; ++i) {
            std::string input = cipher->Encrypt(seed);
            ExpectCleanOutcome(
                [&] {
                    auto tree = serializer->Deserialize<GameSaveData>(wrongKey->Decrypt(input));
                    ++loadedUnderWrongKey;
                    return tree;
                },
                input);
        }
    }
    // About one mutant in eight is still a valid save: a run that loads far fewer refuses good files,
    // or never got past the cipher, and proves little about the reader.
    EXPECT_GT(loaded, 0);
    EXPECT_GE(loaded * 20, mutants) << loaded << " of " << mutants << " loaded";
    EXPECT_EQ(loadedUnderWrongKey, 0);  // a file under another key never loads as a tree
}

TEST(SaveMutation, HostileInputsEndInATypedError) {
    auto serializer = GameSaveDataFactory::CreateSerializer();
    std::string manyIds = R"({"AllTentsData":{"TentsData":{)";
    for (int i = 0; i < 50000; ++i) manyIds += "\"" + std::to_string(i * 7919) + "\":{},";
    manyIds.back() = '}';
    const std::vector<std::string> inputs = {
        std::string(2000000, '['),
        "{\"a\":" + std::string(2000000, '{'),
        "{\"a\":\"" + std::string(2000000, 'x') + "\"}",
        std::string(1000000, '\0'),
        manyIds + "}}",  // valid, and large
        manyIds + "}",   // cut short
    };
    for (const std::string& input : inputs)
        ExpectCleanOutcome([&] { return serializer->Deserialize<GameSaveData>(input); }, input.substr(0, 40));
}

class SaveMutationStore : public TempDataDirectory {};

TEST_F(SaveMutationStore, DamagedFilesAreAlwaysKeptAndANewSaveStarts) {
    testing_support::ExpectLogError("The save file could not be read");
    engine::Log::SetConsoleOutput(false);
    auto cipher = GameSaveDataFactory::CreateCryptographer(std::string(SaveCryptographyKey()), true);
    Mutator mutator(99);
    const auto seeds = Corpus();
    int loaded = 0;
    for (int i = 0; i < 150; ++i) {
        const std::string input = mutator.MutateFile(*cipher, seeds[static_cast<std::size_t>(i) % seeds.size()]);
        WriteFile(SavePath(), input);
        auto store = GameSaveDataFactory::CreateGameSavingSystem(
            GameSaveDataFactory::CreateCryptographer(std::string(SaveCryptographyKey()), true),
            GameSaveDataFactory::CreateSerializer());
        ASSERT_NO_THROW(GameSaveDataFactory::CreateGameSaveData(*store)) << input;
        bool keptAside = false;
        for (const auto& entry : fs::directory_iterator(SaveDirectory())) {
            if (entry.path() == SavePath()) continue;
            EXPECT_EQ(ReadFile(entry.path()), input);
            fs::remove(entry.path());
            keptAside = true;
        }
        if (!keptAside) {
            EXPECT_EQ(ReadFile(SavePath()), input);  // loaded: nothing written
            ++loaded;
        }
    }
    engine::Log::SetConsoleOutput(true);
    EXPECT_GT(loaded, 0);
    EXPECT_GE(loaded * 20, 150) << loaded << " of 150 loaded";  // as in the file-level run
}

}  // namespace
