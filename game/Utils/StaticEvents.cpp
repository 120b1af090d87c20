/*
 * Empties the static wallet and helper events, whoever added the handlers.
 */
#include "Utils/StaticEvents.h"

#include "Game/WalletManager.h"
#include "Helpers/HelperManager.h"

void ResetStaticEvents() {
    WalletManager::OnWalletUpdated().Clear();
    HelperManager::OnHelpersUpdated().Clear();
}
