#pragma once
#include <stdexcept>

// Base of every error the save store and its parts raise; the message is the system's own text.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
