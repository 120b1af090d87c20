#pragma once
#include "Saving/SaveContentError.h"

// The decrypted text is not a valid save.
class JsonReadError : public SaveContentError {
public:
    using SaveContentError::SaveContentError;
};
