#include "UI/ApplicationCloser.h"

#include "engine/core/Application.h"

// The quit request itself is the listener, with no step of its own before it.
void ApplicationCloser::Awake() { buttonRaycast->onClick.Add(&engine::Application::Quit); }
