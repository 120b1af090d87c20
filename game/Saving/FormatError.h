#pragma once
#include "Saving/SaveContentError.h"

// The save text is not valid Base64.
class FormatError : public SaveContentError {
public:
    using SaveContentError::SaveContentError;
};
