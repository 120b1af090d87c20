#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Controls.h"

// The one-time how-to-play slides: shown while the save says they were never seen, stepped through
// with the next button; the click after the last slide closes the screen and records it as seen.
// The scene shows slide 0 and hides the others.
class HowToPlayScreen : public engine::Behaviour {
public:
    // Editor data
    std::vector<engine::Ref<engine::GameObject>> slides;  // in showing order
    engine::Ref<engine::Button> nextButton;

    int SlideIndex() const { return slideIndex; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool HasSeenHowToPlayScreen() const;
    void SetHasSeenHowToPlayScreen(bool value);
    void HandleNextButtonClick();

    int slideIndex = 0;  // not saved: an unfinished run shows the slides again from the first
};
