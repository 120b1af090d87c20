/*
 * Defines the wand kinds and the table that pairs each with its text name.
 */
#pragma once
#include "engine/assets/AssetEnumNames.h"

enum class WandType : int {
    Melee = 0,
    Ranged = 1,
};

template <>
struct engine::AssetEnumNames<WandType> {
    static constexpr std::pair<const char*, WandType> values[] = {{"Melee", WandType::Melee}, {"Ranged", WandType::Ranged}};
};
