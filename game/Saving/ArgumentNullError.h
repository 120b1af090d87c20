#pragma once
#include "Saving/SaveError.h"

// A required argument was absent.
class ArgumentNullError : public SaveError {
public:
    using SaveError::SaveError;
};
