#pragma once
#include "engine/core/Object.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBodyRecord;

enum class RigidbodyType2D { Dynamic, Kinematic };

// A 2D body without gravity. Dynamic bodies are pushed by solid contacts; kinematic ones move only by
// their velocity. Moving the transform by code teleports the body before the next step; after each
// step the body's pose is written back to the transform.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);

    // Body pose (the transform's until the body exists).
    Vector2 position() const;
    float rotation() const;  // degrees

    // Moves the body to `target` during the next physics step (through solid contacts for a
    // dynamic body); its own velocity is kept.
    void MovePosition(Vector2 target);
    // Places the body (and its transform, z kept) at `position` at once, dropping a move queued by
    // MovePosition; its own velocity is kept.
    void SetPosition(Vector2 position);

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsBodyRecord* record_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool freezeRotation_ = false;
    Vector2 velocity_;  // kept while there is no Box2D body
    float angularVelocity_ = 0;
    bool hasMove_ = false;
    Vector2 moveTarget_;
};

}  // namespace engine
