/*
 * Checks the save file's encryption: base64 text over a 16-byte IV followed by AES-CBC ciphertext.
 * The openssl command line tool serves as an independent reader, so a mistake made alike in
 * Encrypt and Decrypt would still show. Other tests sort failures by error type: a bad key, text
 * that is not base64, and a payload that does not decrypt. The pass-through cryptographer is
 * covered at the end.
 */
#include <gtest/gtest.h>

#include "SavingTestSupport.h"
#include "Saving/Cryptography/AESCryptographer.h"
#include "Saving/Cryptography/NullCryptographer.h"
#include "Saving/DecryptionError.h"
#include "Saving/FormatError.h"
#include "Saving/InvalidOperationError.h"
#include "Saving/KeySizeError.h"

namespace {

using namespace saving_test;

const std::string kKey = "0123456789abcdefABCDEFGHIJKLMNOP";

// An absent or badly sized key is accepted here; the error comes from the later Encrypt or Decrypt
// call.
AESCryptographer WithKey(std::optional<std::string> key) {
    AESCryptographer cipher;
    cipher.SetKey(std::move(key));
    return cipher;
}

// The process id in the file name keeps test processes that run at the same time from overwriting
// each other's input. The -A option makes openssl read the base64 as one unbroken line.
std::string Base64Decode(const std::string& text) {
    fs::path file = fs::temp_directory_path() / ("potion-b64-" + std::to_string(::getpid()));
    WriteFile(file, text);
    std::string out = RunCommand("openssl base64 -d -A -in '" + file.string() + "'");
    fs::remove(file);
    return out;
}

// Decrypts the file format with the openssl command line tool; `padding` false keeps the padding.
std::string OpensslDecrypt(const std::string& fileText, const std::string& key, bool padding = true) {
    std::string payload = Base64Decode(fileText);
    fs::path file = fs::temp_directory_path() / ("potion-ct-" + std::to_string(::getpid()));
    // The first 16 bytes are the IV and go on the command line; the file gets the ciphertext
    // alone. A payload shorter than 16 bytes makes substr throw.
    WriteFile(file, payload.substr(16));
    std::string out = RunCommand("openssl enc -d -aes-256-cbc " + std::string(padding ? "" : "-nopad ") + "-K " + Hex(key) +
                          " -iv " + Hex(payload.substr(0, 16)) + " -in '" + file.string() + "'");
    fs::remove(file);
    return out;
}

TEST(AESCryptographer, OutputIsBase64OfIvAndCiphertextThatOpensslDecrypts) {
    auto cipher = WithKey(kKey);
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 530u, 544u}) {
        std::string text(length, 'x');
        for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
        std::string file = cipher.Encrypt(text);
        std::string payload = Base64Decode(file);
        // Padding always adds 1 to 16 bytes. A length of 15 gives 16 + 16 = 32 bytes, while 16
        // gives 16 + 32 = 48.
        EXPECT_EQ(payload.size(), 16 + (length / 16 + 1) * 16) << length;
        EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(OpensslDecrypt(file, kKey), text) << length;
        EXPECT_EQ(cipher.Decrypt(file), text) << length;
    }
}

TEST(AESCryptographer, WholeBlockTextGetsAFullPaddingBlock) {
    auto cipher = WithKey(kKey);
    // 544 is 34 whole blocks, so the padding is a 35th block of sixteen 0x10 bytes. Keeping the
    // padding in openssl's output makes it visible.
    std::string raw = OpensslDecrypt(cipher.Encrypt(std::string(544, 'j')), kKey, false);
    ASSERT_EQ(raw.size(), 560u);
    EXPECT_EQ(raw.substr(544), std::string(16, '\x10'));
}

TEST(AESCryptographer, EveryEncryptionDrawsAFreshIv) {
    auto cipher = WithKey(kKey);
    std::string a = cipher.Encrypt(kNewSaveJson), b = cipher.Encrypt(kNewSaveJson);
    // 22 base64 characters carry 132 bits, enough to cover the 128-bit IV. With one key and one
    // text, an equal IV would give equal output.
    EXPECT_NE(a.substr(0, 22), b.substr(0, 22));
    EXPECT_EQ(cipher.Decrypt(a), cipher.Decrypt(b));
}

TEST(AESCryptographer, ShorterAesKeysWork) {
    for (std::size_t size : {16u, 24u}) {
        auto cipher = WithKey(kKey.substr(0, size));
        EXPECT_EQ(cipher.Decrypt(cipher.Encrypt("text")), "text");
    }
}

TEST(AESCryptographer, KeyErrors) {
    const std::string message = "Cryptography key is null when using cryptography.";
    auto absent = WithKey(std::nullopt);
    // The unary plus turns both lambdas into plain function pointers, giving the list one element
    // type. Decrypt gets text that is not base64 to show that the key is checked before the text.
    for (auto op : {+[](AESCryptographer& c) { c.Encrypt("x"); }, +[](AESCryptographer& c) { c.Decrypt("not base64!"); }}) {
        try {
            op(absent);
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    const std::string valid = WithKey(kKey).Encrypt("x");
    // Lengths 0, 5, 17, 33 and 64: an unfit key is neither padded nor cut to a usable size. The
    // valid ciphertext leaves the key as the reason for the failure.
    for (const std::string& key :
         std::vector<std::string>{"", "short", "0123456789abcdef0", std::string(33, 'k'), std::string(64, 'k')}) {
        auto cipher = WithKey(key);
        EXPECT_THROW(cipher.Encrypt("x"), KeySizeError) << key;
        EXPECT_THROW(cipher.Decrypt(valid), KeySizeError) << key;
    }
}

TEST(AESCryptographer, TextThatIsNotBase64IsAFormatError) {
    auto cipher = WithKey(kKey);
    std::string valid = cipher.Encrypt(kNewSaveJson);
    // Covers wrong lengths, padding in the wrong place or in excess, and characters outside the
    // alphabet. The last entry swaps two characters for two non-ASCII bytes, so its length stays
    // right.
    for (const std::string& text : std::vector<std::string>{"abc", "ab=c", "a===", "ab*d", "====", valid.substr(1),
                                                            valid + "=", "\xC3\xA9" + valid.substr(2)})
        EXPECT_THROW(cipher.Decrypt(text), FormatError) << text;
}

TEST(AESCryptographer, PayloadThatDoesNotDecryptIsADecryptionError) {
    auto cipher = WithKey(kKey);
    // The cuts below keep a multiple of four characters, so the base64 stage passes and decryption
    // has to fail. For example, 44 characters decode to 33 bytes: 16 of IV and 17 of ciphertext,
    // which is not a whole number of blocks.
    std::string valid = cipher.Encrypt(kNewSaveJson);
    // Empty, IV only, IV plus a part block, a block cut off at the end.
    for (const std::string& text :
         std::vector<std::string>{"", valid.substr(0, 24), valid.substr(0, 44), valid.substr(0, valid.size() - 24)})
        EXPECT_THROW(cipher.Decrypt(text), DecryptionError) << text;

    // A different key fails on the padding almost always; count the rare pass as a fault only if it
    // gives back the text.
    auto other = WithKey("ZYXWVUTSRQPONMLKJIHGFEDCBA987654");
    int failed = 0;
    for (int i = 0; i < 40; ++i) {
        try {
            EXPECT_NE(other.Decrypt(cipher.Encrypt(kNewSaveJson)), kNewSaveJson);
        } catch (const DecryptionError&) {
            ++failed;
        }
    }
    // Random bytes end in valid padding about once in 256 tries, so a limit of 30 out of 40 leaves
    // ample room for chance.
    EXPECT_GE(failed, 30);
}

TEST(AESCryptographer, SpacesAndLineBreaksInTheBase64AreIgnored) {
    auto cipher = WithKey(kKey);
    std::string file = cipher.Encrypt(kNewSaveJson);
    std::string wrapped;
    // The last piece gets a line break too, so trailing white space is covered as well.
    for (std::size_t i = 0; i < file.size(); i += 64) wrapped += file.substr(i, 64) + "\r\n";
    EXPECT_EQ(cipher.Decrypt(wrapped), kNewSaveJson);
}

TEST(NullCryptographer, PassesTextThroughAndKeepsTheKey) {
    NullCryptographer cipher;
    cipher.SetKey("k");
    EXPECT_EQ(cipher.Key(), "k");
    EXPECT_EQ(cipher.Encrypt(kNewSaveJson), kNewSaveJson);
    EXPECT_EQ(cipher.Decrypt("not base64 at all"), "not base64 at all");
}

}  // namespace
