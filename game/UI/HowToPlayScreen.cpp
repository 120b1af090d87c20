#include "UI/HowToPlayScreen.h"

#include "Game/GameManager.h"

bool HowToPlayScreen::HasSeenHowToPlayScreen() const { return GameManager::SaveData().HasSeenHowToPlayScreen(); }
void HowToPlayScreen::SetHasSeenHowToPlayScreen(bool value) { GameManager::SaveData().SetHasSeenHowToPlayScreen(value); }

void HowToPlayScreen::Awake() {
    gameObject().SetActive(!HasSeenHowToPlayScreen());
    nextButton->onClick.Add(this, &HowToPlayScreen::HandleNextButtonClick);
}

// A button that outlives the screen must not call into it.
void HowToPlayScreen::OnDestroy() {
    if (nextButton) nextButton->onClick.Remove(this, &HowToPlayScreen::HandleNextButtonClick);
}

void HowToPlayScreen::HandleNextButtonClick() {
    ++slideIndex;
    if (slideIndex < static_cast<int>(slides.size())) {
        for (auto& slide : slides) slide->SetActive(false);
        slides[static_cast<std::size_t>(slideIndex)]->SetActive(true);
        return;
    }
    // Only the save data changes; the flag reaches the file with the session's next save.
    gameObject().SetActive(false);
    SetHasSeenHowToPlayScreen(true);
}
