#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

class Canvas;
class RectTransform;

// A drawable UI element filling its RectTransform. Raycast targets take pointer events.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget = true;
    const Material* material = Materials::Default();

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above; null outside a UI tree.
    Canvas* canvas() const;

private:
    Color color_ = Color::white();
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

class Image : public Graphic {
public:
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* s) { sprite_ = s; }
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float fillAmount() const { return fillAmount_; }
    // Held within 0..1 (NaN counts as 0).
    void SetFillAmount(float v);

private:
    const Sprite* sprite_ = nullptr;
    float fillAmount_ = 1;
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A text label drawn with the game's font, in canvas units.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Shrinks the font to fit the rect's width when the text would not fit.
    bool bestFit = true;
    Color outlineColor = Color::clear();  // alpha 0: no outline

private:
    std::string text_;
};

}  // namespace engine
