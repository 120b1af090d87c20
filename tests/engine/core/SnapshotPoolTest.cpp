#include <gtest/gtest.h>

#include "engine/core/SnapshotPool.h"

namespace {

// A walk's copy comes back empty and keeps its room for the next walk; a walk nested inside another
// gets a vector of its own, so the outer copy is never overwritten.
TEST(SnapshotPool, NestedLeasesAreApartAndAReturnedVectorKeepsItsCapacity) {
    engine::SnapshotPool<int> pool;
    const int* storage = nullptr;
    {
        auto outer = pool.Take();
        outer->assign({1, 2, 3});
        storage = outer->data();
        {
            auto inner = pool.Take();
            EXPECT_TRUE(inner->empty());
            inner->assign({7, 8});
            EXPECT_NE(inner->data(), storage);
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    }
    auto again = pool.Take();
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 2u);
    // Vectors go back last in, first out: the outer one, given back last, comes first.
    EXPECT_EQ(again->data(), storage);
}

}  // namespace
