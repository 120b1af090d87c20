#pragma once
#include <optional>
#include <string>

// Turns the save text into the file's text and back.
class ICryptographer {
public:
    virtual ~ICryptographer() = default;
    // Absent (nullopt) until set.
    virtual const std::optional<std::string>& Key() const = 0;
    virtual void SetKey(std::optional<std::string> value) = 0;
    virtual std::string Encrypt(const std::string& text) = 0;
    virtual std::string Decrypt(const std::string& text) = 0;
};
