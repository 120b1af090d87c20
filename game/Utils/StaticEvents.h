#pragma once

// Clears the handlers of the game's static events (the wallet's and the tutorial's). They outlive
// every scene, so a test that builds scenes resets them before and after it runs.
void ResetStaticEvents();
