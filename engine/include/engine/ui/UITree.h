#pragma once
#include <vector>

#include "engine/core/SnapshotPool.h"

namespace engine {

class Canvas;
class Graphic;

// A list of canvases held in a vector on loan from a pool, so that drawing and pointer hits, which ask
// for it every frame, allocate nothing once the pool has warmed up. Read it while it lives.
class CanvasList {
public:
    using Pool = SnapshotPool<Canvas*>;
    explicit CanvasList(Pool::Lease lease) : lease_(std::move(lease)) {}

    const std::vector<Canvas*>& items() const { return *lease_; }
    auto begin() const { return lease_->begin(); }
    auto end() const { return lease_->end(); }
    auto rbegin() const { return lease_->rbegin(); }
    auto rend() const { return lease_->rend(); }
    std::size_t size() const { return lease_->size(); }
    bool empty() const { return lease_->empty(); }
    Canvas* operator[](std::size_t i) const { return (*lease_)[i]; }

private:
    Pool::Lease lease_;
};

// Root canvases in draw order, first drawn first: world-space and camera canvases, then overlays,
// each group by sorting order (then by when they were enabled).
CanvasList SortedRootCanvases();
// Brings the canvas tree's layout up to date and appends its active graphics in draw order
// (parents before children, siblings in order): later ones are on top.
void CollectGraphics(Canvas& canvas, std::vector<Graphic*>& out);

}  // namespace engine
