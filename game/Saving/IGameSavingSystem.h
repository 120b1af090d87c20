#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Saving/ISaveFileWriter.h"

// A file store for one save tree. TSave is the record's interface, TUSave the concrete record the
// reader builds. The store owns the tree it created or loaded and hands it out by reference.
template <class TSave, class TUSave>
class IGameSavingSystem {
public:
    virtual ~IGameSavingSystem() = default;

    virtual void Setup(const std::string& userDataDirectoryName, const std::string& directoryName,
                       const std::string& saveFileName, const std::string& saveFileFormat) = 0;
    // Takes the tree and writes it at once.
    virtual void CreateNewSave(std::unique_ptr<TSave> save) = 0;
    // Writes the whole tree through a temporary file of its own; the previous file stays intact until
    // the new one is complete on disk.
    virtual void Save() = 0;
    // Save in two halves: builds the file's text from the tree now (serialise, encrypt, check the
    // size; these throw here) and returns the write, which touches nothing of the tree and so may run
    // on another thread. Save() is both halves at once.
    virtual std::function<void()> PrepareSave() = 0;
    // Reads the file into a new tree that the store keeps; the reference lives as long as the store.
    // Temporary files of this save that an interrupted write left behind are removed first.
    virtual TSave& Load() = 0;
    // Whether a file is at the save path. Only a missing file answers false; a check that fails in
    // any other way throws SaveIOError.
    virtual bool SaveExists() const = 0;

    virtual std::string GameSaveDirectoryPath() const = 0;
    virtual std::string GameSavePath() const = 0;
    // Moves an unreadable save file out of the way under a name with the current UTC time, so it is
    // kept for recovery; returns the new path.
    virtual std::string SetAsideSave() = 0;

    // How writes reach the disk; tests put a failing writer in its place. Later PrepareSave calls use
    // the new one.
    virtual void SetFileWriter(std::shared_ptr<ISaveFileWriter> writer) = 0;
    virtual std::shared_ptr<ISaveFileWriter> FileWriter() const = 0;
};
