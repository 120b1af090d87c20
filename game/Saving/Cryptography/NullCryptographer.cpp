/*
 * Returns the text unchanged both ways, so a save written through it is plain serialised text,
 * whatever key is set.
 */
#include "Saving/Cryptography/NullCryptographer.h"

const std::optional<std::string>& NullCryptographer::Key() const { return key_; }
void NullCryptographer::SetKey(std::optional<std::string> value) { key_ = std::move(value); }
std::string NullCryptographer::Encrypt(const std::string& text) { return text; }
std::string NullCryptographer::Decrypt(const std::string& text) { return text; }
