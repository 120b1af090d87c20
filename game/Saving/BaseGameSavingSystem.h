#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Saving/Cryptography/ICryptographer.h"
#include "Saving/IGameSavingSystem.h"
#include "Saving/Serialization/ISerializer.h"

// The file store: `<userDataDirectory>/<gameSaveDirectory>/<gameSaveName><gameSaveFormat>`, holding the
// encrypted text of the serialised tree. Members are defined for the game's record types only.
template <class TSave, class TUSave>
class BaseGameSavingSystem : public virtual IGameSavingSystem<TSave, TUSave> {
public:
    // Larger save files are refused before reading, and larger saves before writing, so a file the
    // store wrote can always be read back.
    static constexpr std::size_t MAX_SAVE_FILE_BYTES = 16u * 1024u * 1024u;

    BaseGameSavingSystem(std::unique_ptr<ICryptographer> cryptographer, std::unique_ptr<ISerializer> serializer);
    ~BaseGameSavingSystem() override;

    void Setup(const std::string& userDataDirectoryName, const std::string& directoryName,
               const std::string& saveFileName, const std::string& saveFileFormat) override;
    void CreateNewSave(std::unique_ptr<TSave> save) override;
    void Save() override;
    std::function<void()> PrepareSave() override;
    TSave& Load() override;
    bool SaveExists() const override;

    std::string GameSaveDirectoryPath() const override;
    std::string GameSavePath() const override;
    std::string SetAsideSave() override;
    void SetFileWriter(std::shared_ptr<ISaveFileWriter> writer) override;
    std::shared_ptr<ISaveFileWriter> FileWriter() const override { return fileWriter_; }

    // The tree that Save writes, or null before CreateNewSave or Load.
    TSave* LoadedGameSave() const { return loadedGameSave.get(); }

protected:
    std::unique_ptr<ICryptographer> cryptographer;
    std::unique_ptr<ISerializer> serializer;
    std::string userDataDirectory;
    std::string gameSaveDirectory;
    std::string gameSaveName;
    std::string gameSaveFormat;
    std::unique_ptr<TSave> loadedGameSave;

private:
    std::shared_ptr<ISaveFileWriter> fileWriter_;
    void Adopt(std::unique_ptr<TSave> save);
    // Trees replaced by a later CreateNewSave or Load stay alive: the game may still hold references.
    std::vector<std::unique_ptr<TSave>> retiredSaves_;
};
