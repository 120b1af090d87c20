/*
 * Ties the service objects to engine start-up through two static hooks that forward to the
 * singleton's instance methods. The first creates and starts the Firebase manager; the second
 * initialises install attribution.
 */
#include "Services/ServicesManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/services/ServiceProviders.h"

FirebaseAnalytics& ServicesManager::Analytics() {
    ::FirebaseManager* manager = Instance().FirebaseManager();
    // Both pointers are tested because the manager exists for a moment before its own Initialize
    // has made the analytics wrapper.
    if (!manager || !manager->Analytics())
        throw std::logic_error("ServicesManager.Analytics was used before ServicesManager.Initialize ran");
    return *manager->Analytics();
}

void ServicesManager::RegisterStartupHooks() {
    engine::Engine::RegisterBeforeFirstSceneLoad(&ServicesManager::Initialize);
    engine::Engine::RegisterAfterFirstSceneLoad(&ServicesManager::LateInitialize);
}

void ServicesManager::Initialize() { Instance().InitializeServices(); }

void ServicesManager::LateInitialize() { Instance().LateInitializeServices(); }

void ServicesManager::InitializeServices() {
    firebaseManager = std::make_unique<::FirebaseManager>();
    firebaseManager->Initialize();
}

void ServicesManager::LateInitializeServices() { engine::ServiceProviders::InstallAttribution()->Init(); }
