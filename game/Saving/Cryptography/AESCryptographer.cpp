/*
 * Turns text into Base64 of a random IV followed by AES-CBC ciphertext, and back. Encrypt converts
 * the key, picks the cipher by key length, fills one buffer with IV and ciphertext, then encodes
 * it; Decrypt undoes these steps in reverse, reading the IV from the front of the decoded bytes.
 * The key text must be set before either call, and both need the same key. Failures surface as
 * exceptions, with separate types for key, format and decryption errors.
 */
#include "Saving/Cryptography/AESCryptographer.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "Saving/DecryptionError.h"
#include "Saving/FormatError.h"
#include "Saving/InvalidOperationError.h"
#include "Saving/KeySizeError.h"
#include "Saving/SaveError.h"

namespace {

using Bytes = std::vector<unsigned char>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL takes int lengths; larger inputs go through in pieces.
constexpr std::size_t kChunk = 1u << 20;

// Fetched once: an implicit fetch on every save costs more than the encryption itself. The cipher
// objects live as long as the process (reachable from these statics).
const EVP_CIPHER* Fetch(const char* name) {
    const EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
    if (!cipher) throw SaveError(std::string("The cipher ") + name + " is not available.");
    return cipher;
}

const EVP_CIPHER* CipherForKey(std::size_t keyBytes) {
    switch (keyBytes) {
        case 16: {
            // A function-local static is initialised once, even with several threads calling, and
            // a throw from Fetch leaves it uninitialised, so the next call tries again.
            static const EVP_CIPHER* cipher = Fetch("AES-128-CBC");
            return cipher;
        }
        case 24: {
            static const EVP_CIPHER* cipher = Fetch("AES-192-CBC");
            return cipher;
        }
        case 32: {
            static const EVP_CIPHER* cipher = Fetch("AES-256-CBC");
            return cipher;
        }
        default: throw KeySizeError("Specified key is not a valid size for this algorithm.");
    }
}

// A CBC cipher with PKCS#7 padding (OpenSSL's default) under `key` and `iv`.
CipherContext CreateNewAes(const Bytes& key, const unsigned char* iv, bool encrypt) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
        throw SaveError("The cipher could not be initialised.");
    return ctx;
}

std::string Base64Encode(const Bytes& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    constexpr std::size_t kPiece = kChunk / 3 * 3;  // whole 3-byte groups, so pieces join without padding
    // EVP_EncodeBlock writes a terminating NUL after the text, hence the extra byte: 5 input bytes
    // give (5 + 2) / 3 * 4 = 8 characters, so the buffer holds 9.
    Bytes buffer((std::min(kPiece, data.size()) + 2) / 3 * 4 + 1);
    for (std::size_t offset = 0; offset < data.size(); offset += kPiece) {
        std::size_t n = std::min(kPiece, data.size() - offset);
        int written = EVP_EncodeBlock(buffer.data(), data.data() + offset, static_cast<int>(n));
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    return out;
}

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard Base64 with "=" padding; spaces, tabs and line breaks between characters are ignored.
Bytes Base64Decode(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (unsigned char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean.push_back(static_cast<char>(c));
    }
    const std::string invalid =
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.";
    if (clean.size() % 4 != 0) throw FormatError(invalid);
    // At most the last two characters count as padding, so in "Q===" the first "=" is still
    // checked below and refused.
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < clean.size(); ++i)
        if (!IsBase64Char(static_cast<unsigned char>(clean[i]))) throw FormatError(invalid);

    // Sized as if padding were data: "QQ==" decodes to 3 bytes here and is cut to 3 - 2 = 1 at the
    // end.
    Bytes out(clean.size() / 4 * 3);
    std::size_t produced = 0;
    constexpr std::size_t kPiece = kChunk / 4 * 4;
    for (std::size_t offset = 0; offset < clean.size(); offset += kPiece) {
        std::size_t n = std::min(kPiece, clean.size() - offset);
        int written = EVP_DecodeBlock(out.data() + produced, reinterpret_cast<const unsigned char*>(clean.data()) + offset,
                                      static_cast<int>(n));
        if (written < 0) throw FormatError(invalid);
        produced += static_cast<std::size_t>(written);
    }
    // EVP_DecodeBlock counts each "=" as a decoded zero byte.
    out.resize(produced - padding);
    return out;
}

}  // namespace

const std::optional<std::string>& AESCryptographer::Key() const { return key_; }
void AESCryptographer::SetKey(std::optional<std::string> value) { key_ = std::move(value); }

// The bytes are used as they are, with no derivation, so the text's byte length chooses the
// cipher: 32 ASCII characters select AES-256.
std::vector<unsigned char> AESCryptographer::ConvertKey(const std::optional<std::string>& key) {
    if (!key) throw InvalidOperationError("Cryptography key is null when using cryptography.");
    return Bytes(key->begin(), key->end());  // the text is UTF-8 already
}

std::string AESCryptographer::Encrypt(const std::string& text) {
    Bytes key = ConvertKey(key_);
    CipherForKey(key.size());  // the key-size error comes before any random bytes are drawn

    // PKCS#7 adds 1 to 16 bytes, so 16 spare bytes suffice: 20 bytes of text become 32 of
    // ciphertext, within the 36 reserved after the IV.
    Bytes buffer(static_cast<std::size_t>(IV_BYTE_COUNT) + text.size() + 16);
    // A fresh IV per call makes equal texts encrypt differently; it sits at the front so that
    // Decrypt can find it.
    if (RAND_bytes(buffer.data(), IV_BYTE_COUNT) != 1)
        throw SaveError("The random source could not supply an IV.");
    CipherContext ctx = CreateNewAes(key, buffer.data(), true);

    std::size_t written = IV_BYTE_COUNT;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t offset = 0; offset < text.size(); offset += kChunk) {
        int n = static_cast<int>(std::min(kChunk, text.size() - offset));
        int out = 0;
        if (EVP_EncryptUpdate(ctx.get(), buffer.data() + written, &out, in + offset, n) != 1)
            throw SaveError("The text could not be encrypted.");
        written += static_cast<std::size_t>(out);
    }
    // The final call writes the held-back partial block with its padding; a text of whole 16-byte
    // blocks gains a full block of padding.
    int out = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), buffer.data() + written, &out) != 1)
        throw SaveError("The text could not be encrypted.");
    buffer.resize(written + static_cast<std::size_t>(out));
    return Base64Encode(buffer);
}

std::string AESCryptographer::Decrypt(const std::string& text) {
    Bytes key = ConvertKey(key_);
    Bytes payload = Base64Decode(text);
    // Runs after the Base64 decode, so malformed text is reported before a wrong key size.
    CipherForKey(key.size());
    // Even empty text encrypts to one padding block, so anything shorter than the IV plus 16 bytes
    // cannot come from Encrypt.
    if (payload.size() < static_cast<std::size_t>(IV_BYTE_COUNT) + 16 || (payload.size() - IV_BYTE_COUNT) % 16 != 0)
        throw DecryptionError("The input data is not a complete block.");
    CipherContext ctx = CreateNewAes(key, payload.data(), false);

    std::string plain(payload.size() - IV_BYTE_COUNT + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    std::size_t written = 0;
    for (std::size_t offset = IV_BYTE_COUNT; offset < payload.size(); offset += kChunk) {
        int n = static_cast<int>(std::min(kChunk, payload.size() - offset));
        int produced = 0;
        if (EVP_DecryptUpdate(ctx.get(), out + written, &produced, payload.data() + offset, n) != 1)
            throw DecryptionError("The input data could not be decrypted.");
        written += static_cast<std::size_t>(produced);
    }
    int produced = 0;
    // The last block is held back until here, since its padding must be checked and removed; a
    // wrong key usually shows up at this point.
    if (EVP_DecryptFinal_ex(ctx.get(), out + written, &produced) != 1)
        throw DecryptionError("Padding is invalid and cannot be removed.");
    // Cuts the spare room: for a 20-byte text, 32 bytes of ciphertext yield 16 bytes from the
    // updates and 4 from the final call.
    plain.resize(written + static_cast<std::size_t>(produced));
    return plain;
}
