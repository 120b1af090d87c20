#pragma once
#include "Saving/SaveError.h"

// The cipher's key is not 16, 24 or 32 bytes long.
class KeySizeError : public SaveError {
public:
    using SaveError::SaveError;
};
