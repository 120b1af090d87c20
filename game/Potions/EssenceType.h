#pragma once
#include "engine/assets/AssetEnumNames.h"

// The kind of an essence and of a potion.
enum class EssenceType : int {
    Purple = 0,
    Orange = 1,
};

template <>
struct engine::AssetEnumNames<EssenceType> {
    static constexpr std::pair<const char*, EssenceType> values[] = {{"Purple", EssenceType::Purple},
                                                                     {"Orange", EssenceType::Orange}};
};
