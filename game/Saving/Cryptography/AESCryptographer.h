#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Saving/Cryptography/ICryptographer.h"

// AES-CBC with PKCS#7 padding under the key text's UTF-8 bytes (32 bytes: AES-256) and a fresh random
// IV per encryption; the result is Base64 of the IV followed by the ciphertext.
class AESCryptographer final : public ICryptographer {
public:
    static constexpr int IV_BYTE_COUNT = 16;

    const std::optional<std::string>& Key() const override;
    void SetKey(std::optional<std::string> value) override;
    // Raises InvalidOperationError without a key and KeySizeError for a key that is not 16, 24 or
    // 32 bytes.
    std::string Encrypt(const std::string& text) override;
    // Also raises FormatError for text that is not Base64 and DecryptionError for a payload that does
    // not decrypt (wrong key, damaged or truncated file).
    std::string Decrypt(const std::string& text) override;

private:
    static std::vector<unsigned char> ConvertKey(const std::optional<std::string>& key);

    std::optional<std::string> key_;
};
