/*
 * Returns the key text compiled in from the macro; without the macro the build stops.
 */
#include "Saving/BuildSettings.h"

#ifndef POTION_CRYPTOGRAPHY_KEY
#error "POTION_CRYPTOGRAPHY_KEY must be defined by the build"
#endif

const char* SaveCryptographyKey() { return POTION_CRYPTOGRAPHY_KEY; }
