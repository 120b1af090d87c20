#pragma once
#include <utility>

namespace engine {

// Names of an enum's values in settings asset files. Specialise next to the enum, for every enum an
// asset uses:  template <> struct engine::AssetEnumNames<E> {
//                  static constexpr std::pair<const char*, E> values[] = {{"A", E::A}, ...}; };
template <class E>
struct AssetEnumNames;

}  // namespace engine
