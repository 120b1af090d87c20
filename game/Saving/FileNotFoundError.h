#pragma once
#include "Saving/SaveError.h"

// No save file where one was expected.
class FileNotFoundError : public SaveError {
public:
    using SaveError::SaveError;
};
