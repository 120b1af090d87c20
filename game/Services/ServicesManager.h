#pragma once
#include <memory>

#include "Services/Firebase/FirebaseManager.h"
#include "Utils/Singleton.h"

// The process-wide services object. Its two start-up hooks are run by the engine: Initialize before
// the first scene loads, LateInitialize after it has loaded.
class ServicesManager : public Singleton<ServicesManager> {
public:
    ServicesManager() = default;

    ::FirebaseManager* FirebaseManager() const { return firebaseManager.get(); }

    // The analytics wrapper; exists once Initialize has run (throws std::logic_error before).
    static FirebaseAnalytics& Analytics();

    // Registers the two start-up hooks with the engine. The app calls it once, before booting.
    static void RegisterStartupHooks();

private:
    static void Initialize();
    static void LateInitialize();
    void InitializeServices();
    void LateInitializeServices();

    std::unique_ptr<::FirebaseManager> firebaseManager;
};
