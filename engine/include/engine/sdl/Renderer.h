#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawContext.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Camera;
class Canvas;
class Graphic;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace engine::sdl {

// Pixels of one sprite, straight (not premultiplied) RGBA, rows from the top.
struct SpriteImage {
    std::string name;
    int width = 0, height = 0;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::vector<std::uint32_t> rgba;  // 0xAABBGGRR per pixel (R first in memory)
};

// The SDL drawing surface handed to drawers. Besides the engine's DrawContext it gives the SDL
// renderer itself and the texture of a sprite, for drawers that need SDL directly. Coordinates are
// screen pixels with the origin at the bottom-left corner (flip y for SDL: sdlY = height - y).
class SdlDrawContext : public DrawContext {
public:
    virtual SDL_Renderer* renderer() const = 0;
    // The sprite's texture, or its white silhouette; null when the sprite has no pixels.
    virtual SDL_Texture* TextureOf(const Sprite& sprite, bool whiteSilhouette = false) const = 0;
};

// Same registry as engine::RegisterDrawer; here for SDL-side callers that want the SDL context:
// `static_cast<SdlDrawContext&>(ctx)` inside the drawer is always valid with this backend.
DrawerToken RegisterDrawer(int order, std::function<void(DrawContext&)> drawer);

// Draws the current engine's scene through an SDL renderer: world sprites and particles through
// the main camera (with its shake), then world-space and camera canvases, then overlay canvases,
// with registered drawers in between by order.
class Renderer {
public:
    // `fontPath`: a TrueType file for text; when it cannot be opened text is skipped.
    Renderer(SDL_Renderer* renderer, std::string fontPath);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Uploads sprite pictures and registers them by name in the engine's sprite registry.
    void AddSprites(const std::vector<SpriteImage>& images);
    // The game's procedural art (see SpriteFactory.h).
    void CreateArt();

    // Clears and draws one frame into the current render target (no present).
    void DrawFrame();

    struct Stats {
        int sprites = 0, particles = 0, graphics = 0, texts = 0, drawers = 0;
        int fromCopies = 0;  // draws served from a prepared copy (software renderers only)
        int groundChunks = 0;  // pieces of the composed static ground drawn (software renderers only)
        int groundPiecesMade = 0;  // of those, and of the ones made ahead, how many were composed this frame
    };
    const Stats& lastFrame() const { return stats_; }
    SDL_Renderer* sdl() const { return renderer_; }
    // Pixels held in prepared copies right now.
    std::size_t preparedPixels() const { return preparedPixels_; }
    // Pixels held in composed pieces of the static ground right now.
    std::size_t groundPixels() const;
    SDL_Texture* TextureOf(const Sprite& sprite, bool white = false) const;
    bool hasFont() const { return !fontPath_.empty(); }

private:
    class Context;
    friend class Context;
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* white = nullptr;
        bool opaque = false;  // no pixel with alpha below 255
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };

    void DrawWorld();
    void RefreshDrawList();
    bool DrawGround();
    void DrawStaticDirect(std::size_t index);
    void DrawItem(std::size_t index);
    void DrawCanvases(bool overlay);
    void DrawGraphic(const Canvas& canvas, Graphic& g);
    void DrawImage(const Image& image, const Vector2 corners[4], Color color);
    void DrawTextGraphic(const engine::Text& text, const Vector2 corners[4], Color color);

    // Primitive draws in screen space (y up).
    void Blit(const Sprite* sprite, Vector2 center, Vector2 size, float rotationDeg, Color color, MaterialMode mode,
              bool flipX, bool flipY);
    // Draws the texture region [u0,u1]x[v0,v1] (v up) onto the parallelogram at `corners`
    // (bottom-left, top-left, top-right, bottom-right) restricted to a polygon given in the rect's
    // unit square; `poly` empty means the whole cell.
    void DrawPolygonUV(SDL_Texture* tex, const Vector2 corners[4], const std::vector<Vector2>& poly, Color color);
    void DrawNineSlice(SDL_Texture* tex, const Sprite& s, const Vector2 corners[4], float canvasUnitsW,
                       float canvasUnitsH, Color color);
    void DrawTextBox(const std::string& text, Vector2 min, Vector2 size, float fontPixels, Color color, TextAnchor anchor,
              bool bold, bool shrinkToFit, Color outline);
    // Draws `tex` into `dst` with colour modulation and flips, from a prepared copy when that is cheaper.
    // `opaque`: every pixel of `tex` is opaque, so an unblended copy draws the same picture.
    void Copy(SDL_Texture* tex, const SDL_FRect& dst, SDL_Color mod, double angle, int flip, bool opaque = false);
    // Draws textured triangles (screen coordinates, y down), from a prepared copy when that is cheaper.
    void Geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);
    struct CopyKey;
    // The copy for `key`, made by `draw` into a transparent target of the key's size on the key's second use;
    // null while there is none (first use, over budget, or the backend cannot).
    // `always`: made on the first use.
    template <class Draw>
    SDL_Texture* Prepared(const CopyKey& key, bool opaque, bool always, Draw&& draw);
    // The prepared copy of `tex` drawn at w x h with `mod` and `flip`.
    SDL_Texture* CopyOf(SDL_Texture* tex, int w, int h, SDL_Color mod, int flip, bool opaque, bool always);
    // Whether a key of this hash was seen in the last frames (and remembers it): copies are made on a second use.
    bool SeenBefore(std::size_t hash);
    void ForgetCopiesOf(SDL_Texture* tex);
    void EvictCopies();
    void DropGround();
    void DropPieces(float ppu);
    SDL_Texture* ComposePiece(int i, int j, float ppu);
    bool DrawPieces(float piecePpu, int* budget, bool& complete);
    void PrefetchPiece();
    TTF_Font* Font(int pixels, bool bold);
    TextEntry* TextTexture(const std::string& text, int pixels, bool bold);
    void EvictText();
    SDL_Texture* WhiteTexture();
    bool OpaqueTexture(const Sprite* sprite) const;

    SDL_Renderer* renderer_;
    std::string fontPath_, boldFontPath_;
    std::vector<TextureEntry> textures_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextEntry> texts_;
    SDL_Texture* white_ = nullptr;
    // A picture drawn at one size and colour again and again: scaled, tinted or sliced once.
    struct CopyKey {
        SDL_Texture* source = nullptr;
        int w = 0, h = 0;
        Uint32 mod = 0;           // r, g, b, a
        int flip = 0;
        std::vector<float> shape;  // triangles relative to the copy's corner; empty for a whole texture
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyKeyHash {
        std::size_t operator()(const CopyKey& k) const;
    };
    struct CopyEntry {
        SDL_Texture* texture = nullptr;  // null while over budget
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<CopyKey, CopyEntry, CopyKeyHash> copies_;
    // Hashes of keys seen once lately, by slot: (hash, frame).
    struct Seen {
        std::size_t hash = 0;
        std::uint64_t frame = 0;
    };
    std::vector<Seen> seen_;
    // Buffers reused from draw to draw, so that a steady frame allocates nothing.
    CopyKey scratchKey_;
    std::vector<SDL_Vertex> shapeVerts_, localVerts_;
    std::vector<int> shapeIndices_;
    std::vector<Vector2> poly_;
    std::string textKey_;
    std::vector<Graphic*> graphics_;

    // The world's draw list in draw order, kept from frame to frame and rebuilt when the registry changes.
    struct Item {
        int order;
        std::uint64_t seq;
        SpriteRenderer* sprite;
        ParticleSystem* particles;
    };
    std::vector<Item> items_;
    // Static sprites, in draw order, with their world rect (left, bottom, right, top) read once.
    struct StaticSprite {
        int order;
        std::uint64_t seq;
        float x0, y0, x1, y1;
        SDL_Texture* texture;
        SDL_Color mod;
        int flip;
        bool opaque;
        SDL_Texture* copy;  // its prepared copy while a piece is composed
        // Pixel edges at `ppu` on the ground's grid (y down), rounded so that neighbours share them.
        struct Edges {
            int x0, y0, x1, y1;
        };
        Edges At(float ppu) const;
    };
    std::vector<StaticSprite> statics_;
    std::size_t groundCount_ = 0;  // the leading statics that draw below every other drawable
    std::size_t staticsSignature_ = 0;
    std::uint64_t listVersion_ = 0;
    const void* listRegistry_ = nullptr;
    // The leading statics composed over the background into square pieces, drawn 1:1 without blending.
    struct GroundChunk {
        int i, j;
        float ppu;  // the scale it was made at
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    std::vector<GroundChunk> chunks_;
    // The scale of the pieces drawn, and the one pieces are being made at after a zoom (0: none).
    float groundPpu_ = 0, nextPpu_ = 0, lastPpu_ = 0;
    Uint32 groundBackground_ = 0;
    std::uint64_t groundVersion_ = 0;
    bool groundDrawn_ = false;  // this frame's ground came from the composed pieces
    Uint32 groundFormat_ = 0;
    // Registered drawers, copied when the registry of drawers changes.
    struct Layer {
        int order;
        int builtIn;  // 0 world, 1 world UI, 2 screen UI, -1 drawer
        std::function<void(DrawContext&)> draw;
    };
    std::vector<Layer> layers_;
    std::uint64_t drawersVersion_ = 0;
    std::size_t preparedPixels_ = 0;
    bool prepareCopies_ = false;
    std::unique_ptr<Context> context_;
    const engine::Camera* camera_ = nullptr;
    int width_ = 1, height_ = 1;
    std::uint64_t frame_ = 0;
    Stats stats_;
    bool ttfStarted_ = false;
};

}  // namespace engine::sdl
