#pragma once
#include "Saving/SaveError.h"

// An operation called in a state that does not allow it (e.g. a cipher without a key).
class InvalidOperationError : public SaveError {
public:
    using SaveError::SaveError;
};
