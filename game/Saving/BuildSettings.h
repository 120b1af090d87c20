#pragma once

// The save cipher's key text, set at build time (CMake cache variable POTION_CRYPTOGRAPHY_KEY):
// 32 ASCII letters and digits.
const char* SaveCryptographyKey();
