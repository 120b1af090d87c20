// What the renderer's tests share: the size of their software target and the font the renderer loads.
#pragma once
#include <filesystem>
#include <string>

namespace render_test {

inline constexpr int kWidth = 360, kHeight = 640;

inline std::string FontPath() {
    const std::string built = std::string(POTION_BUILD_DIR) + "/assets/fonts/DejaVuSans.ttf";
    if (std::filesystem::exists(built)) return built;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace render_test
