#pragma once
#include <optional>
#include <string>

#include "Saving/Cryptography/ICryptographer.h"

// Leaves the text as it is; the key is stored and never used.
class NullCryptographer final : public ICryptographer {
public:
    const std::optional<std::string>& Key() const override;
    void SetKey(std::optional<std::string> value) override;
    std::string Encrypt(const std::string& text) override;
    std::string Decrypt(const std::string& text) override;

private:
    std::optional<std::string> key_;
};
