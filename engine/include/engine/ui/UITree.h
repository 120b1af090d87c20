#pragma once
#include <vector>

namespace engine {

class Canvas;
class Graphic;

// Root canvases in draw order, first drawn first: world-space and camera canvases, then overlays,
// each group by sorting order (then by when they were enabled).
std::vector<Canvas*> SortedRootCanvases();
// Brings the canvas tree's layout up to date and appends its active graphics in draw order
// (parents before children, siblings in order): later ones are on top.
void CollectGraphics(Canvas& canvas, std::vector<Graphic*>& out);

}  // namespace engine
