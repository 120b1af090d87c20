#pragma once
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// A component that exists once: found in the loaded scenes or made on a new persistent object named
// after the type with "_Static" appended. After each scene load further copies are destroyed.
// Main thread only.
template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    // Found or made again once the previous instance has been destroyed.
    static T* Instance() {
        if (!lazyInstance) lazyInstance = engine::Ref<T>(ValueFactory());
        return lazyInstance.get();
    }

protected:
    // Scene-loaded callback; the scene and mode are not needed.
    virtual void CheckCopyCats(engine::Scene& sc, engine::LoadSceneMode mode) {
        (void)sc;
        (void)mode;
        auto found = engine::FindObjectsOfType<T>(true);
        if (found.size() < 2) return;
        T* instance = Instance();
        // Every entry is examined, the first included, so a copy listed first goes too.
        for (std::size_t i = found.size(); i-- > 0;)
            if (found[i] != instance) engine::Destroy(found[i]->gameObject());
    }

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                    std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }

    static T* ValueFactory() {
        T* instance = nullptr;
        auto found = engine::FindObjectsOfType<T>(true);
        if (!found.empty()) {
            instance = found.front();
        } else {
            engine::GameObject& obj = engine::GameObject::Create(TypeName() + "_Static");
            engine::DontDestroyOnLoad(obj);
            instance = &obj.template AddComponent<T>();
        }
        // One subscription per find-or-make, through the virtual so an override is the one called.
        // A destroyed instance cannot be called: its subscription removes itself instead.
        auto token = std::make_shared<std::uint64_t>(0);
        engine::Ref<T> target(instance);
        *token = engine::SceneManager::sceneLoaded().Add(
            [target, token](engine::Scene& sc, engine::LoadSceneMode mode) {
                if (T* t = target.get()) {
                    static_cast<MonoSingleton<T>*>(t)->CheckCopyCats(sc, mode);
                } else {
                    engine::SceneManager::sceneLoaded().Remove(*token);
                }
            });
        return instance;
    }

    static inline engine::Ref<T> lazyInstance;
};
