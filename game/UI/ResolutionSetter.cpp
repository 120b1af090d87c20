/*
 * Sets the engine's target frame rate to 60 on waking.
 */
#include "UI/ResolutionSetter.h"

#include "engine/core/Application.h"

void ResolutionSetter::Awake() { engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE); }
