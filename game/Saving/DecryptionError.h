#pragma once
#include "Saving/SaveContentError.h"

// The ciphertext is empty, not whole blocks, or its padding is wrong.
class DecryptionError : public SaveContentError {
public:
    using SaveContentError::SaveContentError;
};
