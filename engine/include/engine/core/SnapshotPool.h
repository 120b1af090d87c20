#pragma once
#include <utility>
#include <vector>

namespace engine {

// Spare vectors for the copies a frame takes of the lists it walks while callbacks may change them. A
// vector taken from the pool keeps its capacity when it goes back, so once every list has reached its
// size a frame allocates nothing for them. Nested walks each hold a vector of their own. One thread only;
// the pool must outlive its leases.
template <class T>
class SnapshotPool {
public:
    // A vector on loan, empty when taken; it goes back to the pool when the lease ends.
    class Lease {
    public:
        explicit Lease(SnapshotPool& pool) : pool_(&pool) {
            if (!pool.spare_.empty()) {
                items_ = std::move(pool.spare_.back());
                pool.spare_.pop_back();
            }
        }
        Lease(Lease&& other) noexcept : pool_(std::exchange(other.pool_, nullptr)), items_(std::move(other.items_)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (!pool_) return;
            items_.clear();
            pool_->spare_.push_back(std::move(items_));
        }
        std::vector<T>& operator*() { return items_; }
        const std::vector<T>& operator*() const { return items_; }
        std::vector<T>* operator->() { return &items_; }
        const std::vector<T>* operator->() const { return &items_; }

    private:
        SnapshotPool* pool_;
        std::vector<T> items_;
    };

    Lease Take() { return Lease(*this); }

private:
    std::vector<std::vector<T>> spare_;
};

}  // namespace engine
