#pragma once

// The kind of an essence and of a potion.
enum class EssenceType : int {
    Purple = 0,
    Orange = 1,
};
