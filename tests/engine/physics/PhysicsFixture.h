/*
 * Builds one-object physics scenes and records their trigger contacts as text, so that tests can
 * compare whole event sequences. MakeBox hands back raw pointers to the object and its components,
 * and Frames then advances the engine by whole physics steps. A test can hook a callback into the
 * log to act in the middle of a dispatch.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

// Records the trigger contacts of its object as "+other" / "-other" (the other collider's object name).
struct ContactLog : Behaviour {
    std::vector<std::string> events;
    std::vector<bool> otherWasTrigger;
    std::function<void(Collider2D&)> onEnter, onExit;
    void OnTriggerEnter2D(Collider2D& other) override {
        events.push_back("+" + other.gameObject().name());
        otherWasTrigger.push_back(other.isTrigger());
        // Runs after the entry is stored, so a callback that destroys the other object cannot
        // spoil the recorded name.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        events.push_back("-" + other.gameObject().name());
        if (onExit) onExit(other);
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

enum class Body { None, Dynamic, Kinematic };

// Non-owning pointers: they dangle once the object or component is destroyed, and body is null for
// Body::None.
struct Made {
    GameObject* go;
    Collider2D* collider;
    Rigidbody2D* body;
    ContactLog* log;
};

// A square (or circle) collider at `pos`, optionally with its own body, and a ContactLog.
inline Made MakeBox(const std::string& name, Vector2 pos, Body body, bool trigger, float size = 1.0f, bool circle = false) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({pos.x, pos.y, 0});
    Rigidbody2D* rb = nullptr;
    if (body != Body::None) {
        rb = &go.AddComponent<Rigidbody2D>();
        rb->SetBodyType(body == Body::Kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    Collider2D* c;
    if (circle) {
        auto& cc = go.AddComponent<CircleCollider2D>();
        // The size is the full width, so a circle of size 0.5 has radius 0.25.
        cc.SetRadius(size * 0.5f);
        c = &cc;
    } else {
        auto& bc = go.AddComponent<BoxCollider2D>();
        bc.SetSize({size, size});
        c = &bc;
    }
    c->SetIsTrigger(trigger);
    auto& log = go.AddComponent<ContactLog>();
    return {&go, c, rb, &log};
}

inline Vector2 Pos(const GameObject& go) {
    Vector3 p = go.transform().position();
    return {p.x, p.y};
}

// One frame holding exactly one physics step.
inline void Frames(Engine& eng, int n) { eng.StepFrames(n, Time::fixedDeltaTime()); }

}  // namespace physics_test
