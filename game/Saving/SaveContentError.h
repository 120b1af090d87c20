#pragma once
#include "Saving/SaveError.h"

// The save file exists but its content cannot be turned into a save: bad Base64, a failed
// decryption, or text that is not a valid save.
class SaveContentError : public SaveError {
public:
    using SaveError::SaveError;
};
