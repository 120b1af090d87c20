#pragma once

// Makes every settings asset type of the game readable by the asset store. Called once at start-up,
// before any asset is loaded (the content does it; tests that load assets do it too).
void RegisterGameAssetTypes();
