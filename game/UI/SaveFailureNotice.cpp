/*
 * Polls the saving manager every frame and mirrors its current failure into the notice.
 */
#include "UI/SaveFailureNotice.h"

#include "Game/SavingManager.h"

void SaveFailureNotice::Start() {
    if (titleText) titleText->SetText(TITLE);
    Show(false);
}

void SaveFailureNotice::Update() {
    const SaveFailure* failure = SavingManager::CurrentFailure();
    if (!failure) {
        if (shown) Show(false);
        return;
    }
    // Texts change only with the failure, not every frame.
    if (!shown || failure->reason != shownReason || failure->path != shownPath) {
        // Copies are kept because the next frame's comparison needs the values last written.
        shownReason = failure->reason;
        shownPath = failure->path;
        if (reasonText) reasonText->SetText(shownReason);
        if (pathText) pathText->SetText("Save file: " + shownPath);
    }
    // Shown last, so the notice does not appear with an earlier failure's texts.
    if (!shown) Show(true);
}

void SaveFailureNotice::Show(bool show) {
    shown = show;
    if (noticeObj) noticeObj->SetActive(show);
}
