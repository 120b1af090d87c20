/*
 * Keeps one process-wide list of draw callbacks, sorted by order and guarded by a mutex.
 * Registering returns the token that later removes the callback, and both calls raise a version
 * number, which tells a reader whether its copy of the list may be stale.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<RegisteredDrawer> g_drawers;
DrawerToken g_next = 1;
std::uint64_t g_version = 1;
}  // namespace

DrawerToken RegisterDrawer(int order, std::function<void(DrawContext&)> drawer) {
    std::lock_guard lock(g_mutex);
    const DrawerToken t = g_next++;
    g_drawers.push_back({t, order, std::move(drawer)});
    ++g_version;
    // Stable, so drawers of equal order keep their registration order.
    std::stable_sort(g_drawers.begin(), g_drawers.end(),
                     [](const RegisteredDrawer& a, const RegisteredDrawer& b) { return a.order < b.order; });
    return t;
}

void UnregisterDrawer(DrawerToken token) {
    std::lock_guard lock(g_mutex);
    g_drawers.erase(std::remove_if(g_drawers.begin(), g_drawers.end(),
                                   [token](const RegisteredDrawer& d) { return d.token == token; }),
                    g_drawers.end());
    ++g_version;
}

std::vector<RegisteredDrawer> RegisteredDrawers() {
    std::lock_guard lock(g_mutex);
    // Copied under the lock, so the caller can walk the list without holding it.
    return g_drawers;
}

}  // namespace engine

namespace engine {
std::uint64_t DrawersVersion() {
    std::lock_guard lock(g_mutex);
    return g_version;
}
}  // namespace engine
