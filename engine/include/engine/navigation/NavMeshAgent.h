#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class NavigationWorld;

// How far the agent's path goes: to its destination's point on the mesh (the destination itself, or the
// mesh point nearest it when it lies off the mesh), only as near to that point as the mesh allows (it
// cannot be reached from where the agent stands), or nowhere (no path).
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Walks its object over the navigation mesh with the engine's crowd: steers along the path, keeps
// clear of obstacles and other agents, and writes its position to its transform every frame.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    // Requests a path to the point of the mesh nearest `target`; false when no such point is near.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    bool hasPath() const;
    // Path requested and not yet found.
    bool pathPending() const;
    // PathInvalid without a destination, when the request was refused or failed, and while the path is
    // still pending.
    NavMeshPathStatus pathStatus() const;
    // Length of the whole remaining path along its corners to the destination's point on the mesh
    // (infinity while the path is pending or missing, 0 without a destination). A destination off the
    // mesh counts from the mesh point nearest it, so an agent standing there has arrived. A partial path
    // adds the straight gap from its end to that point, so standing as near as it gets never reads as
    // arrival.
    float remainingDistance() const;

    float speed() const { return speed_; }
    void SetSpeed(float v);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float v);
    float radius() const { return radius_; }
    void SetRadius(float v);
    // 0 (most important) .. 99; others give way to an agent with a lower value, equal values share.
    int avoidancePriority() const { return priority_; }
    void SetAvoidancePriority(int v);

    // Room a stopped agent keeps clear round itself besides its radius, so that agents waiting at one
    // place stand a little apart instead of touching (0: they may touch). Agents on the move pass at
    // their radius.
    float stoppedSpacing() const { return stoppedSpacing_; }
    void SetStoppedSpacing(float v);

    // A stopped agent halts within the next frame, keeping its path.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool v);
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }

    Vector3 velocity() const;
    // Overrides the agent's current velocity (x, y); the crowd steers on from it at its next move.
    // Does nothing while the agent is not on a mesh.
    void SetVelocity(const Vector3& value);
    // Moves the agent to the mesh point nearest `position` at once, keeping its destination.
    bool Warp(const Vector3& position);

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;

private:
    friend class NavigationWorld;
    float EndGap() const;  // straight distance from the path's end to the destination's mesh point
    float CornersLength() const;  // the path's length from the crowd's corners, or negative when stale
    NavigationWorld* world_ = nullptr;
    int index_ = -1;  // crowd slot while placed
    int mode_ = -1;   // avoidance mode last applied
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    int priority_ = 50;
    float stoppedSpacing_ = 0;
    bool stopped_ = false;
    bool hasDestination_ = false;
    bool requestQueued_ = false;  // destination waiting for the agent to be placed
    bool requestFailed_ = false;
    Vector3 destination_;
    Vector2 meshDestination_;  // the mesh point nearest destination_, where the requested path ends
    Vector2 written_;  // position last written to the transform
    mutable std::uint64_t distanceTick_ = ~std::uint64_t{0};
    mutable float distance_ = 0;
    // The corridor and position the crowd's last update found its corners from.
    std::vector<std::uint32_t> cornersPath_;
    Vector2 cornersFrom_;
    std::uint64_t cornersTick_ = ~std::uint64_t{0};
};

}  // namespace engine
