#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// A small, lasting notice while progress cannot be saved, saying why and where: it shows within a
// frame of a failed save and goes at the first save that succeeds. It sits on an object that stays
// active and shows or hides its own notice object.
class SaveFailureNotice : public engine::Behaviour {
public:
    static constexpr const char* TITLE = "Progress cannot be saved";

    // Editor data
    engine::Ref<engine::GameObject> noticeObj;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> reasonText;  // the system's reason
    engine::Ref<engine::Text> pathText;    // the save file

    bool IsShown() const { return shown; }

    void Start() override;
    void Update() override;

private:
    void Show(bool show);

    bool shown = false;
    std::string shownReason;
    std::string shownPath;
};
