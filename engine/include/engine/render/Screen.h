#pragma once

namespace engine {

// Size of the drawing surface in pixels. The backend writes it every frame; tests set it.
// Screen coordinates have their origin at the bottom-left corner, y up.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace engine
