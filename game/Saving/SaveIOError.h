#pragma once
#include "Saving/SaveError.h"

// The file system refused to create, read, write or move a file or directory.
class SaveIOError : public SaveError {
public:
    using SaveError::SaveError;
};
