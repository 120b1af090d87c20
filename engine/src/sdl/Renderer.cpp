/*
 * Draws a frame of the engine through SDL: world sprites and particles, UI canvases and registered
 * drawers, sorted as layers by order. DrawFrame is the root: it sets the size, camera and
 * background colour, refreshes the draw list, lays the composed ground or clears, then runs the
 * layers. Pictures funnel through Blit and Copy, and shapes through Geometry; both may swap a slow
 * draw for a prepared copy held in copies_. The frame counter is the shared clock by which copies,
 * text textures and ground pieces age. Engine coordinates have y up and SDL's have y down, so the
 * flip is made just before drawing.
 */
#include "engine/sdl/Renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SpriteFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITree.h"

namespace engine::sdl {
namespace {

// Entries of evicted copies, kept for the next ones so that a copy coming and going costs no allocation.
constexpr std::size_t kSpareCopies = 64;
// One list per map type and per thread. EvictCopies fills it and Prepared takes from it; a node
// brings back its key's shape vector too, whose capacity is then reused.
template <class Map>
std::vector<typename Map::node_type>& SpareCopies() {
    thread_local std::vector<typename Map::node_type> spare;
    return spare;
}

// Clamping comes before scaling, so a colour brighter than 1 saturates instead of wrapping round
// in the byte. 0.5 becomes 127.5 and rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Positive when b lies counterclockwise of a with y up, negative when it lies clockwise, zero when
// they are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The visible part of a radial fill as a polygon in the unit square: the centre and the square's
// boundary swept from the origin's direction through `amount` of a turn.
void RadialPolygon(float amount, FillOrigin origin, bool clockwise, std::vector<Vector2>& poly) {
    // Angles are degrees counterclockwise from the right with y up, so the bottom is -90 and
    // serves for an origin none of the tests below match.
    float start = -90;  // bottom
    if (origin == FillOrigin::Right) start = 0;
    if (origin == FillOrigin::Top) start = 90;
    if (origin == FillOrigin::Left) start = 180;
    // A clockwise fill runs towards smaller angles: a quarter from the top starts at 90, sweeps
    // -90 and ends at 0, the right side.
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    poly.clear();
    poly.push_back({0.5f, 0.5f});
    auto edgePoint = [](float deg) {
        const float a = deg * Mathf::Deg2Rad;
        const float dx = std::cos(a), dy = std::sin(a);
        // Dividing by the larger component pushes the point from the circle out to the square. At
        // 45 degrees both components are 0.707, so the point is (1, 1); sine and cosine are not
        // both zero, so the divisor is not zero either.
        const float m = std::max(std::fabs(dx), std::fabs(dy));
        return Vector2{0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
    };
    // One step per 6 degrees at most, and no fewer than two. A quarter turn gives 15 steps, hence
    // 16 boundary points after the centre.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 6.0f)));
    for (int i = 0; i <= steps; ++i) poly.push_back(edgePoint(start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
}

// Rounded to the nearest whole pixel: two pictures meeting at one edge share its pixel column exactly.
int Edge(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Red goes in the lowest byte and alpha in the highest. The value 0xFFFFFFFF is opaque white,
// which changes nothing when modulated; Copy and ComposePiece test for it to spot an untinted
// picture.
Uint32 Pack(SDL_Color c) {
    return static_cast<Uint32>(c.r) | static_cast<Uint32>(c.g) << 8 | static_cast<Uint32>(c.b) << 16 |
           static_cast<Uint32>(c.a) << 24;
}
// The bounds are exclusive: a rect that merely touches a screen edge, with maxX at 0 or minX at
// the width, covers no pixel and counts as off.
bool OffScreen(float minX, float minY, float maxX, float maxY, int width, int height) {
    return maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(width) || minY >= static_cast<float>(height);
}

// Side of the square pieces the static ground is composed into.
constexpr int kChunk = 256;

}  // namespace

// ---- the drawer-facing context ----

class Renderer::Context final : public SdlDrawContext {
public:
    // Called while the renderer is still under construction, so it may do no more than keep the
    // reference. The renderer owns this object through context_, which keeps the reference valid.
    explicit Context(Renderer& r) : r_(r) {}
    int screenWidth() const override { return r_.width_; }
    int screenHeight() const override { return r_.height_; }
    // Null when no engine is current or there is no main camera; DrawFrame looks it up afresh each
    // frame.
    const Camera* camera() const override { return r_.camera_; }
    Vector2 WorldToScreen(const Vector3& world) const override {
        // Without a camera, world coordinates are taken as screen pixels, which agrees with the 1
        // pixel per unit reported below.
        if (!r_.camera_) return {world.x, world.y};
        const Vector3 s = r_.camera_->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    float worldPixelsPerUnit() const override { return r_.camera_ ? r_.camera_->pixelsPerUnit() : 1.0f; }
    Vector2 CanvasToScreen(const Canvas& canvas, const Vector3& world) const override {
        // The canvas's own camera is used here, not the renderer's main one. A canvas without one
        // already has its corners in screen pixels.
        const Camera* cam = canvas.eventCamera();
        if (!cam) return {world.x, world.y};
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The centre is in screen pixels with y up; Blit turns it into SDL's top-left corner.
    void DrawSprite(const Sprite* sprite, Vector2 center, Vector2 size, float rotationDeg, Color color,
                    MaterialMode mode, bool flipX, bool flipY) override {
        r_.Blit(sprite, center, size, rotationDeg, color, mode, flipX, flipY);
    }
    // A null sprite makes Blit use the white texture, tinted by the colour. Blit wants a centre,
    // so min (10, 20) with size (4, 6) becomes (12, 23).
    void FillRect(Vector2 min, Vector2 size, Color color) override {
        r_.Blit(nullptr, min + size * 0.5f, size, 0, color, MaterialMode::Normal, false, false);
    }
    // Text from a drawer is not shrunk to its box; a string wider than the box runs past it.
    void DrawText(const std::string& text, Vector2 min, Vector2 size, float fontPixels, Color color,
                  TextAnchor anchor, bool bold) override {
        r_.DrawTextBox(text, min, size, fontPixels, color, anchor, bold, false, Color::clear());
    }
    // Drawers share this renderer's state. While one of them has a render target bound, Prepared
    // returns null and pictures are drawn directly, so a target should be unbound before the
    // drawer returns.
    SDL_Renderer* renderer() const override { return r_.renderer_; }
    SDL_Texture* TextureOf(const Sprite& sprite, bool white) const override { return r_.TextureOf(sprite, white); }

private:
    Renderer& r_;
};

// The engine:: qualifier picks the outer function; a plain name would find this one in the lookup.
// DrawFrame notices the new drawer through DrawersVersion.
DrawerToken RegisterDrawer(int order, std::function<void(DrawContext&)> drawer) {
    return engine::RegisterDrawer(order, std::move(drawer));
}

// ---- set-up ----

Renderer::Renderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), context_(std::make_unique<Context>(*this)) {
    // Reserved up front so that EvictCopies can push up to kSpareCopies nodes without growing the
    // vector.
    SpareCopies<decltype(copies_)>().reserve(kSpareCopies);
    SDL_RendererInfo info{};
    // Copies pay off when the CPU does the blending, and they need render targets to be made. This
    // flag also governs the composed ground, so without it the background is cleared and statics
    // are drawn one at a time.
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        prepareCopies_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // The library is started here only if nobody has done so yet, and ttfStarted_ makes the
    // destructor undo just that start.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() == 0)
            ttfStarted_ = true;
        else
            Log::Warning(std::string("Text is off: ") + TTF_GetError());
    }
    // The error code overload keeps a file system error from throwing; such a path simply counts
    // as not found.
    std::error_code ec;
    if (!fontPath.empty() && std::filesystem::exists(fontPath, ec)) {
        fontPath_ = fontPath;
        // The bold face is looked for beside the regular one, and the regular one stands in when
        // it is missing. If neither path is set, the empty fontPath_ makes Font return null and
        // text is skipped.
        auto bold = std::filesystem::path(fontPath).replace_filename("DejaVuSans-Bold.ttf");
        boldFontPath_ = std::filesystem::exists(bold, ec) ? bold.string() : fontPath_;
    } else {
        Log::Warning("Font not found, text is off: " + fontPath);
    }
}

// The SDL renderer is not destroyed here, so it belongs to the caller and must outlive this
// object: the textures freed below are tied to it.
Renderer::~Renderer() {
    DropGround();
    for (auto& [key, c] : copies_) SDL_DestroyTexture(c.texture);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    // Fonts have to be closed before TTF_Quit at the end.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    for (auto& t : textures_) {
        SDL_DestroyTexture(t.texture);
        SDL_DestroyTexture(t.white);
    }
    if (white_) SDL_DestroyTexture(white_);
    // Sprites keep their names and sizes; only the pixels went with this renderer.
    for (const std::string& name : SpriteRegistry::Names())
        if (Sprite* s = SpriteRegistry::Find(name)) s->textureId = -1;
    if (ttfStarted_) TTF_Quit();
}

// Uploads each image twice, in colour and as a white silhouette, then registers its sprite. Adding
// a name that already has a texture here replaces the pixels under the same id, so sprites held
// elsewhere pick up the new picture.
void Renderer::AddSprites(const std::vector<SpriteImage>& images) {
    for (const SpriteImage& img : images) {
        // The upload reads width times height pixels from the vector, so a size that disagrees
        // would read past its end. Such images are skipped without a message.
        if (img.width <= 0 || img.height <= 0 ||
            img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
            continue;
        auto upload = [&](const std::vector<std::uint32_t>& px) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                               img.height);
            if (!t) return t;
            // The pitch is in bytes: four per pixel, with no padding between rows.
            SDL_UpdateTexture(t, nullptr, px.data(), img.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            return t;
        };
        std::vector<std::uint32_t> white(img.rgba.size());
        // Alpha stays and the colour becomes white: 0x80112233 turns into 0x80FFFFFF.
        // MaterialMode::FlashWhite draws this version, since modulating the coloured texture can
        // only darken it.
        for (std::size_t i = 0; i < white.size(); ++i) white[i] = (img.rgba[i] & 0xFF000000u) | 0x00FFFFFFu;
        // One pixel with alpha below 255 is enough to make the picture non-opaque. The flag lets
        // Copy and ComposePiece switch blending off, which would show wrong edges on a picture
        // with transparency.
        const bool opaque = std::all_of(img.rgba.begin(), img.rgba.end(), [](std::uint32_t px) { return px >> 24 == 0xFFu; });
        TextureEntry e{upload(img.rgba), upload(white), opaque};
        if (!e.texture) {
            Log::Warning("Could not make the texture of sprite " + img.name + ": " + SDL_GetError());
            continue;
        }
        // Registered only after the texture exists, so a failed upload leaves the registry as it
        // was.
        Sprite* s = SpriteRegistry::Register(img.name, img.width, img.height, img.pixelsPerUnit, img.pivot);
        s->borderLeft = img.borderLeft;
        s->borderBottom = img.borderBottom;
        s->borderRight = img.borderRight;
        s->borderTop = img.borderTop;
        // An id inside textures_ means this name was uploaded before. What refers to the old
        // textures has to go before they are destroyed: ground pieces, the static list and
        // prepared copies.
        if (s->textureId >= 0 && static_cast<std::size_t>(s->textureId) < textures_.size()) {
            DropGround();
            // A null registry pointer cannot match the live one, so RefreshDrawList rebuilds the
            // list next frame and fetches the new texture pointers.
            listRegistry_ = nullptr;  // statics hold textures
            // Copies are keyed by the source's address. If they stayed, a new texture given the
            // same address would be drawn with the old picture.
            ForgetCopiesOf(textures_[static_cast<std::size_t>(s->textureId)].texture);
            ForgetCopiesOf(textures_[static_cast<std::size_t>(s->textureId)].white);
            SDL_DestroyTexture(textures_[static_cast<std::size_t>(s->textureId)].texture);
            SDL_DestroyTexture(textures_[static_cast<std::size_t>(s->textureId)].white);
            textures_[static_cast<std::size_t>(s->textureId)] = e;
        } else {
            // The id is the entry's index, so entries may be replaced in textures_ but not removed
            // or reordered.
            s->textureId = static_cast<int>(textures_.size());
            textures_.push_back(e);
        }
    }
}

void Renderer::CreateArt() { AddSprites(BuildGameArt()); }

// Null for a sprite with no pixels in this renderer. Blit and DrawImage then fall back to the
// plain white texture.
SDL_Texture* Renderer::TextureOf(const Sprite& sprite, bool white) const {
    if (sprite.textureId < 0 || static_cast<std::size_t>(sprite.textureId) >= textures_.size()) return nullptr;
    const TextureEntry& e = textures_[static_cast<std::size_t>(sprite.textureId)];
    return white ? e.white : e.texture;
}

// A null sprite gives false here; Blit answers for that case itself, because the white texture it
// then draws is opaque.
bool Renderer::OpaqueTexture(const Sprite* sprite) const {
    if (!sprite || sprite->textureId < 0 || static_cast<std::size_t>(sprite->textureId) >= textures_.size()) return false;
    return textures_[static_cast<std::size_t>(sprite->textureId)].opaque;
}

// Made on first use and kept until the destructor. If creation fails white_ stays null, so the
// next call tries again and callers must check the result.
SDL_Texture* Renderer::WhiteTexture() {
    if (!white_) {
        const std::uint32_t px[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, 2);
        if (white_) {
            // The pitch of 8 is two pixels of four bytes.
            SDL_UpdateTexture(white_, nullptr, px, 8);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    return white_;
}

// ---- frame ----

void Renderer::DrawFrame() {
    ++frame_;
    stats_ = {};
    // If the query fails or gives an empty size, the last size known to Screen is used; either way
    // the result goes back to Screen, so input and layout read the same numbers as the drawing.
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0 || width_ <= 0 || height_ <= 0) {
        width_ = Screen::width();
        height_ = Screen::height();
    }
    Screen::SetSize(width_, height_);
    // Camera::main is asked only while an engine is current. With a null camera the world layer
    // draws nothing, but canvases and drawers still run.
    camera_ = Engine::HasCurrent() ? Camera::main() : nullptr;
    const Color bg = camera_ ? camera_->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
    // This colour is used beyond the clear: DrawGround reads it back as the background and
    // ComposePiece clears its pieces with it. It must therefore be set before the ground is drawn.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    if (!Engine::HasCurrent()) {
        SDL_RenderClear(renderer_);
        return;
    }
    // The layer list is rebuilt only when the registered drawers change. The empty test covers the
    // first frame, when the stored version might already match.
    if (const std::uint64_t v = DrawersVersion(); v != drawersVersion_ || layers_.empty()) {
        drawersVersion_ = v;
        layers_.clear();
        layers_.push_back({DrawOrder::World, 0, {}});
        layers_.push_back({DrawOrder::WorldUI, 1, {}});
        layers_.push_back({DrawOrder::ScreenUI, 2, {}});
        // -1 marks a registered drawer; 0, 1 and 2 are the world, the canvases that are not
        // overlays, and the overlays.
        for (auto& d : RegisteredDrawers()) layers_.push_back({d.order, -1, d.draw});
        // At equal order a built-in layer goes before a drawer, so a drawer registered at
        // DrawOrder::World paints over the world. The stable sort keeps drawers of one order in
        // the sequence they were listed.
        std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
            if (a.order != b.order) return a.order < b.order;
            return a.builtIn >= 0 && b.builtIn < 0;
        });
    }
    // The composed ground is laid over the background and covers the whole view: no clear under it, unless
    // a drawer draws before the world.
    RefreshDrawList();
    // The ground may replace the clear only if the world is the first layer; a drawer in front of
    // it would be painted over. DrawWorld reads groundDrawn_ to know which statics are done, and
    // RefreshDrawList must have counted them first.
    groundDrawn_ = layers_.front().builtIn == 0 && DrawGround();
    // Also wipes whatever pieces were drawn before DrawGround gave up.
    if (!groundDrawn_) SDL_RenderClear(renderer_);
    for (Layer& l : layers_) {
        // The try sits inside the loop, so a layer that throws is reported and the layers after it
        // are still drawn.
        try {
            if (l.builtIn == 0) DrawWorld();
            if (l.builtIn == 1) DrawCanvases(false);
            if (l.builtIn == 2) DrawCanvases(true);
            if (l.builtIn < 0) {
                ++stats_.drawers;
                l.draw(*context_);
            }
        } catch (...) {
            ReportException(std::current_exception(), "drawer");
        }
    }
    // Upkeep runs after the drawing, when this frame's uses have been recorded in lastUsed.
    if (frame_ % 60 == 0) EvictText();
    if (frame_ % 30 == 0) EvictCopies();
}

namespace {
// The one drawing order for sprites and particle systems: sorting order first, then the sequence
// number to break ties. Statics and moving items both use it, which is what lets DrawWorld merge
// the two lists.
bool Before(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}
}  // namespace

// The draw list changes only when a drawable comes or goes: in between, only the orders of moving sprites
// change, and an insertion sort puts an almost sorted list back in order in one pass.
void Renderer::RefreshDrawList() {
    RenderRegistry* reg = RenderRegistry::Find();
    if (!reg) {
        items_.clear();
        statics_.clear();
        groundCount_ = 0;
        listRegistry_ = nullptr;
        return;
    }
    // The items hold raw pointers, so this relies on the registry raising its version whenever a
    // drawable leaves. A static's position, colour and material are read only in this rebuild; a
    // later change to them does not show until the next one.
    if (reg != listRegistry_ || reg->version != listVersion_) {
        listRegistry_ = reg;
        listVersion_ = reg->version;
        items_.clear();
        statics_.clear();
        for (SpriteRenderer* sr : reg->sprites) {
            const Sprite* s = sr->sprite();
            const Transform& t = sr->transform();
            // Only an unturned static with a non-empty sprite can be composed, because the ground
            // works with upright pixel rectangles. A static that is rotated goes with the moving
            // items.
            if (sr->isStatic() && s && s->width > 0 && s->height > 0 && t.eulerAngles().z == 0) {
                const Material* m = sr->material();
                const MaterialMode mode = m ? m->mode : MaterialMode::Normal;
                SDL_Texture* tex = TextureOf(*s, mode == MaterialMode::FlashWhite);
                if (!tex) continue;
                Color col = sr->color();
                if (m && mode == MaterialMode::Tinted)
                    col = {col.r * m->tint.r, col.g * m->tint.g, col.b * m->tint.b, col.a * m->tint.a};
                const Vector3 scale = t.lossyScale();
                const Vector2 units = s->sizeInUnits();
                const Vector3 p = t.position();
                // The transform marks the pivot, and the centre is offset from it. With pivot.y 0,
                // a height of 2 units and scale 1, the centre lies 1 unit above the position.
                const float cx = p.x + (0.5f - s->pivot.x) * units.x * scale.x;
                const float cy = p.y + (0.5f - s->pivot.y) * units.y * scale.y;
                const float hw = std::fabs(units.x * scale.x) * 0.5f, hh = std::fabs(units.y * scale.y) * 0.5f;
                // A negative scale mirrors as flipX does, so the two cancel: flipX with scale.x of
                // -1 gives no flip.
                const int flip = (sr->flipX() != (scale.x < 0) ? SDL_FLIP_HORIZONTAL : 0) |
                                 (sr->flipY() != (scale.y < 0) ? SDL_FLIP_VERTICAL : 0);
                const SDL_Color mod = ToSdl(col);
                // A fully transparent static would add nothing, yet it would cost a draw in every
                // piece it touches.
                if (mod.a == 0) continue;
                // The bounds are in world units with y up, and At turns them into pixels. The copy
                // pointer stays null until ComposePiece sets it.
                statics_.push_back({sr->sortingOrder(), sr->sequence(), cx - hw, cy - hh, cx + hw, cy + hh, tex, mod, flip,
                                    OpaqueTexture(s), nullptr});
            } else {
                items_.push_back({sr->sortingOrder(), sr->sequence(), sr, nullptr});
            }
        }
        for (ParticleSystem* ps : reg->particles) items_.push_back({ps->sortingOrder, ps->sequence(), nullptr, ps});
        std::sort(statics_.begin(), statics_.end(),
                  [](const StaticSprite& a, const StaticSprite& b) { return Before(a.order, a.seq, b.order, b.seq); });
        // Drawables come and go all the time; the pieces are composed again only when a static changed.
        std::size_t sig = statics_.size();
        // Each value is mixed into the result so far, so the same statics in another order give
        // another signature. That is why the list is sorted first.
        auto mix = [&sig](std::size_t v) { sig ^= v + 0x9e3779b97f4a7c15ull + (sig << 6) + (sig >> 2); };
        for (const StaticSprite& st : statics_) {
            mix(static_cast<std::size_t>(st.seq));
            mix(static_cast<std::size_t>(static_cast<unsigned>(st.order)));
            mix(std::hash<const void*>()(st.texture));
            mix(Pack(st.mod));
            mix(static_cast<std::size_t>(st.flip));
            for (float f : {st.x0, st.y0, st.x1, st.y1}) mix(std::hash<float>()(f));
        }
        // A groundPpu_ of 0 marks the pieces as stale; DrawGround then drops them and starts again
        // at the camera's scale.
        if (sig != staticsSignature_) {
            staticsSignature_ = sig;
            groundPpu_ = 0;
        }
    }
    // Sorting orders may change without a new registry version, so they are read again every
    // frame. Sequence numbers are kept from the rebuild.
    for (Item& it : items_) it.order = it.sprite ? it.sprite->sortingOrder() : it.particles->sortingOrder;
    for (std::size_t i = 1; i < items_.size(); ++i) {
        // An item already in place costs one comparison. With orders 1, 2, 5, 3 only the last
        // moves: 5 shifts right and 3 takes its place. A freshly rebuilt list is put in order by
        // this same loop.
        if (!Before(items_[i].order, items_[i].seq, items_[i - 1].order, items_[i - 1].seq)) continue;
        const Item moving = items_[i];
        std::size_t j = i;
        for (; j > 0 && Before(moving.order, moving.seq, items_[j - 1].order, items_[j - 1].seq); --j) items_[j] = items_[j - 1];
        items_[j] = moving;
    }
    // The ground: the statics that come before every other drawable.
    std::size_t ground = statics_.size();
    // With no moving items every static belongs to the ground. Otherwise, for statics of orders 0,
    // 0, 1, 5 and a first item of order 2, the ground is the first three.
    if (!items_.empty()) {
        const Item& first = items_.front();
        ground = 0;
        while (ground < statics_.size() && Before(statics_[ground].order, statics_[ground].seq, first.order, first.seq))
            ++ground;
    }
    // The pieces contain exactly the first groundCount_ statics, so another count makes them stale
    // even when no static has changed.
    if (ground != groundCount_) {
        groundCount_ = ground;
        groundPpu_ = 0;
    }
}

// Pixels held by the pieces of both scales; one piece is 65536.
std::size_t Renderer::groundPixels() const { return chunks_.size() * kChunk * kChunk; }

// Forgets both the set in use and the one being made, so the next DrawGround starts from nothing.
void Renderer::DropGround() {
    for (GroundChunk& c : chunks_) SDL_DestroyTexture(c.texture);
    chunks_.clear();
    groundPpu_ = nextPpu_ = 0;
}

// The exact float comparison is sound because a piece stores the very value it was made with.
void Renderer::DropPieces(float ppu) {
    std::erase_if(chunks_, [&](const GroundChunk& c) {
        if (c.ppu != ppu) return false;
        SDL_DestroyTexture(c.texture);
        return true;
    });
}

// The grid has y down, so the world's top edge y1, negated, becomes the upper pixel edge. At 32
// pixels per unit, x 1.5 to 2.5 gives 48 to 80, and y 0 to 1 gives -32 to 0.
Renderer::StaticSprite::Edges Renderer::StaticSprite::At(float ppu) const {
    return {Edge(static_cast<double>(x0) * ppu), Edge(-static_cast<double>(y1) * ppu), Edge(static_cast<double>(x1) * ppu),
            Edge(-static_cast<double>(y0) * ppu)};
}

// Piece (i, j) at `ppu` holds pixels [i, i + 1) x [j, j + 1) times kChunk of the ground's grid at that scale
// (y down): the background, then every leading static in order.
SDL_Texture* Renderer::ComposePiece(int i, int j, float ppu) {
    // Chosen once and kept. Pieces in the window's own format can be copied to it without
    // converting pixels; a renderer without a window falls back to RGBA32.
    if (groundFormat_ == 0) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        groundFormat_ = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        if (groundFormat_ == SDL_PIXELFORMAT_UNKNOWN) groundFormat_ = SDL_PIXELFORMAT_RGBA32;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, groundFormat_, SDL_TEXTUREACCESS_TARGET, kChunk, kChunk);
    if (!tex) return nullptr;
    // Pieces contain the background, so they overwrite the screen and need no blending.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    const int gx = i * kChunk, gy = j * kChunk;
    // Edges that only touch the piece do not count, nor do statics rounded down to no pixels at
    // this scale.
    auto inPiece = [&](const StaticSprite::Edges& e) {
        return e.x1 > gx && e.x0 < gx + kChunk && e.y1 > gy && e.y0 < gy + kChunk && e.x1 > e.x0 && e.y1 > e.y0;
    };
    // The tiles' prepared copies first, while the screen is the target: the piece then holds the very pixels
    // the tiles give when drawn one by one.
    for (std::size_t k = 0; k < groundCount_; ++k) {
        StaticSprite& st = statics_[k];
        // The pointer may date from an earlier piece, and that copy may have been evicted since,
        // so it is cleared before any use.
        st.copy = nullptr;
        const StaticSprite::Edges e = st.At(ppu);
        if (!inPiece(e)) continue;
        const int w = e.x1 - e.x0, h = e.y1 - e.y0;
        int tw = 0, th = 0;
        SDL_QueryTexture(st.texture, nullptr, nullptr, &tw, &th);
        // A tile drawn 1:1, untinted and unflipped gains nothing from a copy. The others ask for
        // one at once, without waiting to be seen twice. This must happen before the target is set
        // below, because Prepared refuses to work while one is bound.
        if (Pack(st.mod) != 0xFFFFFFFFu || st.flip != 0 || w != tw || h != th)
            st.copy = CopyOf(st.texture, w, h, st.mod, st.flip, st.opaque && st.mod.a == 255, true);
    }
    bool ok = SDL_SetRenderTarget(renderer_, tex) == 0;
    if (ok) {
        SDL_RenderClear(renderer_);  // the background, in the draw colour set by the frame
        for (std::size_t k = 0; k < groundCount_; ++k) {
            const StaticSprite& st = statics_[k];
            const StaticSprite::Edges e = st.At(ppu);
            if (!inPiece(e)) continue;
            // Relative to the piece, and allowed to stick out. A tile at x 240 to 272 lands at -16
            // in the piece that starts at 256, which shows its right half; the piece to the left
            // shows the other half.
            const SDL_Rect dst{e.x0 - gx, e.y0 - gy, e.x1 - e.x0, e.y1 - e.y0};
            if (st.copy) {
                SDL_RenderCopy(renderer_, st.copy, nullptr, &dst);
                continue;
            }
            // Modulation is stored in the texture, which many draws share, so it is set before
            // each direct draw.
            SDL_SetTextureColorMod(st.texture, st.mod.r, st.mod.g, st.mod.b);
            SDL_SetTextureAlphaMod(st.texture, st.mod.a);
            if (st.opaque && st.mod.a == 255) SDL_SetTextureBlendMode(st.texture, SDL_BLENDMODE_NONE);
            if (st.flip == 0)
                SDL_RenderCopy(renderer_, st.texture, nullptr, &dst);
            else
                SDL_RenderCopyEx(renderer_, st.texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(st.flip));
            // Other drawing code expects sprite textures to be in blend mode, so it is put back
            // after an opaque tile.
            SDL_SetTextureBlendMode(st.texture, SDL_BLENDMODE_BLEND);
        }
        ok = SDL_SetRenderTarget(renderer_, nullptr) == 0;
    }
    if (!ok) {
        // The screen must be the target again before the piece is destroyed; the rest of the frame
        // would otherwise go to the wrong place.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    ++stats_.groundPiecesMade;
    return tex;
}

// Draws the pieces made at `piecePpu` that lie in view, scaled to the camera's scale (1:1 at their own),
// making those missing: all of them when `budget` is null, else at most that many. Fails when a piece cannot
// be made; `complete` tells whether every piece in view was drawn.
bool Renderer::DrawPieces(float piecePpu, int* budget, bool& complete) {
    const float ppu = camera_->pixelsPerUnit();
    // Pieces made at 32 and shown at 40 have a scale of 1.25, so they lie 320 pixels apart instead
    // of 256.
    const double scale = static_cast<double>(ppu) / static_cast<double>(piecePpu), step = kChunk * scale;
    const Vector3 view = camera_->viewPosition();
    // Screen position of the world's origin, with y down. For a width of 800, a view at x 5 and 32
    // pixels per unit it is 400 - 160 = 240.
    const double ox = static_cast<double>(width_) * 0.5 - static_cast<double>(view.x) * ppu;
    const double oy = static_cast<double>(height_) * 0.5 + static_cast<double>(view.y) * ppu;
    // The columns and rows that meet the view. With ox 240, step 256 and width 800 they run from
    // floor(-0.94) = -1 to floor(2.19) = 2.
    const int i0 = static_cast<int>(std::floor(-ox / step)), i1 = static_cast<int>(std::floor((width_ - ox) / step));
    const int j0 = static_cast<int>(std::floor(-oy / step)), j1 = static_cast<int>(std::floor((height_ - oy) / step));
    complete = true;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            // Whole pixels on the screen, rounded edges shared by neighbours: at the pieces' own scale, kChunk
            // apart exactly.
            SDL_Rect at{Edge(ox) + i * kChunk, Edge(oy) + j * kChunk, kChunk, kChunk};
            if (scale != 1.0) {
                // Each side is rounded from its grid line, not from a position plus a width, so a
                // scaled piece ends exactly where the next begins. Widths may then differ by a
                // pixel.
                const int x0 = Edge(ox + i * step), x1 = Edge(ox + (i + 1) * step);
                const int y0 = Edge(oy + j * step), y1 = Edge(oy + (j + 1) * step);
                at = {x0, y0, x1 - x0, y1 - y0};
            }
            // The ranges above are generous by a piece at the borders; this keeps a piece with no
            // visible pixel from being composed.
            if (at.w <= 0 || at.h <= 0 || at.x >= width_ || at.y >= height_ || at.x + at.w <= 0 || at.y + at.h <= 0)
                continue;
            GroundChunk* chunk = nullptr;
            for (GroundChunk& c : chunks_)
                if (c.i == i && c.j == j && c.ppu == piecePpu) chunk = &c;
            if (!chunk) {
                // Over budget, the loop goes on: pieces that exist already are still drawn, and
                // complete tells the caller that some are missing.
                if (budget && *budget <= 0) {
                    complete = false;
                    continue;
                }
                SDL_Texture* tex = ComposePiece(i, j, piecePpu);
                if (!tex) return false;
                if (budget) --*budget;
                // The pointer is taken after push_back, since growing the vector moves its
                // elements.
                chunks_.push_back({i, j, piecePpu, tex, frame_});
                chunk = &chunks_.back();
            }
            chunk->lastUsed = frame_;
            SDL_RenderCopy(renderer_, chunk->texture, nullptr, &at);
            ++stats_.groundChunks;
        }
    return true;
}

// One piece of the ring just outside the view made ahead, so that a camera moving on seldom waits for one.
void Renderer::PrefetchPiece() {
    const float ppu = camera_->pixelsPerUnit();
    const Vector3 view = camera_->viewPosition();
    // Rounded as in DrawPieces at scale 1, so both agree on which pieces are in view.
    const int ox = Edge(static_cast<double>(width_) * 0.5 - static_cast<double>(view.x) * ppu);
    const int oy = Edge(static_cast<double>(height_) * 0.5 + static_cast<double>(view.y) * ppu);
    // Integer division rounds towards zero, but piece indices need rounding down: -1 and -256 give
    // -1, and -257 gives -2.
    auto floorDiv = [](int a) { return a >= 0 ? a / kChunk : -((-a + kChunk - 1) / kChunk); };
    // The view's own range widened by one piece on each side.
    const int i0 = floorDiv(-ox) - 1, i1 = floorDiv(width_ - 1 - ox) + 1;
    const int j0 = floorDiv(-oy) - 1, j1 = floorDiv(height_ - 1 - oy) + 1;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            if (i != i0 && i != i1 && j != j0 && j != j1) continue;  // in view: made already
            bool have = false;
            for (GroundChunk& c : chunks_)
                if (c.i == i && c.j == j && c.ppu == groundPpu_) {
                    // Ring pieces are not drawn, so without this they would age out and be
                    // composed again and again.
                    c.lastUsed = frame_;
                    have = true;
                }
            if (have) continue;
            if (SDL_Texture* tex = ComposePiece(i, j, groundPpu_)) chunks_.push_back({i, j, groundPpu_, tex, frame_});
            // Returns after the first missing piece, made or not, so a frame pays for one at most.
            // Once the ring is complete the loop just refreshes it.
            return;
        }
}

// The static ground composed once, over the background, into square pieces on a grid of whole pixels at the
// camera's scale: each frame draws the pieces in view 1:1 and unblended, in place of the clear and every
// tile, and neither the layers under the top one nor a clear are paid for. While the camera zooms, the pieces
// are drawn scaled (unblended still); once the zoom holds, pieces at the new scale are made a few a frame and
// drawn over the scaled ones until they cover the view, so that no frame makes them all.
bool Renderer::DrawGround() {
    const float ppu = camera_ ? camera_->pixelsPerUnit() : 0;
    // The scale counts as settled when it equals the previous frame's. During a zoom it differs
    // from frame to frame, and pieces made for it would be useless at once.
    const bool steady = ppu == lastPpu_;
    lastPpu_ = ppu;
    // A bound target is refused because ComposePiece ends by making the screen the target, which
    // would undo the caller's choice.
    if (!camera_ || !prepareCopies_ || groundCount_ == 0 || SDL_GetRenderTarget(renderer_)) {
        if (!chunks_.empty()) DropGround();
        return false;
    }
    Uint8 br = 0, bgc = 0, bb = 0, ba = 0;
    SDL_GetRenderDrawColor(renderer_, &br, &bgc, &bb, &ba);
    const Uint32 background = Pack({br, bgc, bb, ba});
    // Pieces are stretched only between about two thirds and one and a half times their size. Made
    // at 32, they serve at 40 (1.25), but at 50 (1.56) they are dropped and those in view are
    // remade at once.
    const float ratio = groundPpu_ > 0 ? ppu / groundPpu_ : 0;
    if (groundPpu_ == 0 || background != groundBackground_ || ratio < 0.67f || ratio > 1.5f) {
        DropGround();
        groundPpu_ = ppu;
        groundBackground_ = background;
    }
    // The zoom has stopped at a scale other than the pieces': a second set is begun at the new
    // scale, and a half-made set for some other scale is dropped. If the zoom moves on or returns
    // to the old scale, the branch below abandons the second set.
    if (ppu != groundPpu_ && steady) {
        if (nextPpu_ != ppu) DropPieces(nextPpu_);
        nextPpu_ = ppu;
    } else if (nextPpu_ != 0) {
        DropPieces(nextPpu_);
        nextPpu_ = 0;
    }
    // Pieces unused for two seconds go.
    std::erase_if(chunks_, [&](const GroundChunk& c) {
        if (frame_ - c.lastUsed <= 120) return false;
        SDL_DestroyTexture(c.texture);
        return true;
    });
    bool complete = true;
    // No budget here: these pieces stand in for the clear, so a gap would show the last frame's
    // pixels.
    if (!DrawPieces(groundPpu_, nullptr, complete)) {
        DropGround();
        return false;
    }
    // Looking ahead waits until pieces are drawn 1:1 and no second set is being made, so the two
    // costs do not meet in one frame.
    if (nextPpu_ == 0 && groundPpu_ == ppu) PrefetchPiece();
    if (nextPpu_ != 0) {
        // With 20 pieces in view, the new set takes five frames. Until then the scaled set
        // underneath fills the gaps.
        int budget = 4;
        if (!DrawPieces(nextPpu_, &budget, complete)) {
            DropGround();
            return false;
        }
        // The new set covers the view, so it becomes the set in use and the scaled one is freed.
        if (complete) {
            DropPieces(groundPpu_);
            groundPpu_ = nextPpu_;
            nextPpu_ = 0;
        }
    }
    return true;
}

// A static sprite drawn by itself, at the same whole-pixel edges as in the composed ground.
void Renderer::DrawStaticDirect(std::size_t index) {
    const StaticSprite& st = statics_[index];
    const float ppu = camera_->pixelsPerUnit();
    const Vector3 view = camera_->viewPosition();
    // The origin is rounded once and added to edges rounded on the ground's grid, just as pieces
    // at 1:1 are placed. Rounding the sum instead could shift a tile by a pixel when it leaves or
    // joins the ground. The caller must have a camera.
    const double ox = static_cast<double>(Edge(static_cast<double>(width_) * 0.5 - static_cast<double>(view.x) * ppu));
    const double oy = static_cast<double>(Edge(static_cast<double>(height_) * 0.5 + static_cast<double>(view.y) * ppu));
    const int x0 = Edge(static_cast<double>(st.x0) * ppu) + static_cast<int>(ox);
    const int x1 = Edge(static_cast<double>(st.x1) * ppu) + static_cast<int>(ox);
    const int y0 = Edge(-static_cast<double>(st.y1) * ppu) + static_cast<int>(oy);
    const int y1 = Edge(-static_cast<double>(st.y0) * ppu) + static_cast<int>(oy);
    if (x1 <= 0 || y1 <= 0 || x0 >= width_ || y0 >= height_ || x1 <= x0 || y1 <= y0) return;
    const SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                        static_cast<float>(y1 - y0)};
    Copy(st.texture, dst, st.mod, 0, st.flip, st.opaque);
    ++stats_.sprites;
}

void Renderer::DrawWorld() {
    if (!camera_) return;
    // The statics drawn from the composed ground are done; the others go between the drawables in order.
    std::size_t k = groundDrawn_ ? groundCount_ : 0, i = 0;
    while (k < statics_.size() || i < items_.size()) {
        // Merges two sorted lists: the static goes first when it precedes the next item or when no
        // items are left. Exactly one index advances per turn, so the loop ends.
        if (i == items_.size() ||
            (k < statics_.size() && Before(statics_[k].order, statics_[k].seq, items_[i].order, items_[i].seq)))
            DrawStaticDirect(k++);
        else
            DrawItem(i++);
    }
}

void Renderer::DrawItem(std::size_t index) {
    const Item& it = items_[index];
    const float ppu = camera_->pixelsPerUnit();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    if (SpriteRenderer* sr = it.sprite) {
        // The sprite can be taken away without the list being rebuilt, so it is checked at each
        // draw.
        if (!sr->sprite()) return;
        const Sprite& s = *sr->sprite();
        const Transform& t = sr->transform();
        const Vector3 scale = t.lossyScale();
        const float rot = t.eulerAngles().z;
        const Vector2 units = s.sizeInUnits();
        // The pivot sits on the transform; the picture's centre is offset from it.
        const Vector2 off{(0.5f - s.pivot.x) * units.x * scale.x, (0.5f - s.pivot.y) * units.y * scale.y};
        // The pivot offset turns with the sprite: an offset of (0, 1) at 90 degrees becomes (-1,
        // 0).
        const float rad = rot * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        const Vector3 p = t.position();
        const Vector3 c{p.x + off.x * cs - off.y * sn, p.y + off.x * sn + off.y * cs, p.z};
        const Vector3 sc = camera_->WorldToScreenPoint(c);
        const Vector2 size{std::fabs(units.x * scale.x) * ppu, std::fabs(units.y * scale.y) * ppu};
        // Half a rectangle's diagonal is at most half of width plus height, so three quarters of
        // the sum covers any rotation. A 100 by 100 sprite gets 150, where 71 would do.
        const float reach = (size.x + size.y) * 0.75f;
        if (sc.x + reach < 0 || sc.x - reach > w || sc.y + reach < 0 || sc.y - reach > h) return;
        const Material* m = sr->material();
        Color col = sr->color();
        if (m && m->mode == MaterialMode::Tinted)
            col = {col.r * m->tint.r, col.g * m->tint.g, col.b * m->tint.b, col.a * m->tint.a};
        Blit(&s, {sc.x, sc.y}, size, rot, col, m ? m->mode : MaterialMode::Normal, sr->flipX() != (scale.x < 0),
             sr->flipY() != (scale.y < 0));
        ++stats_.sprites;
    } else if (ParticleSystem* ps = it.particles) {
        if (ps->particleCount() == 0) return;
        // If the fallback sprite is not registered either, Blit receives null and draws plain
        // squares in the particle's colour.
        const Sprite* sprite = ps->sprite ? ps->sprite : SpriteRegistry::Find("particle_soft");
        const MaterialMode mode = ps->material ? ps->material->mode : MaterialMode::Normal;
        for (const auto& particle : ps->particles()) {
            // Particles lie in the plane z = 0 and their positions are used as world coordinates,
            // with no transform applied here.
            const Vector3 sc = camera_->WorldToScreenPoint({particle.position.x, particle.position.y, 0});
            const float size = ps->SizeOf(particle) * ppu;
            Blit(sprite, {sc.x, sc.y}, {size, size}, particle.rotation, ps->ColorOf(particle), mode, false, false);
            ++stats_.particles;
        }
    }
}

void Renderer::Blit(const Sprite* sprite, Vector2 center, Vector2 size, float rotationDeg, Color color,
                    MaterialMode mode, bool flipX, bool flipY) {
    SDL_Texture* tex = sprite ? TextureOf(*sprite, mode == MaterialMode::FlashWhite) : nullptr;
    if (!tex) tex = WhiteTexture();
    // An alpha this low is about half of one byte step, too faint to see, so the draw is skipped.
    if (!tex || color.a <= 0.002f) return;
    // From a centre with y up to SDL's top-left corner with y down: at height 600, a centre y of
    // 100 and a size of 40 give a top of 600 - 100 - 20 = 480.
    const SDL_FRect dst{center.x - size.x * 0.5f, static_cast<float>(height_) - center.y - size.y * 0.5f, size.x,
                        size.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise for positive angles and the engine counterclockwise, hence the minus
    // sign.
    Copy(tex, dst, ToSdl(color), -rotationDeg, flip, sprite ? OpaqueTexture(sprite) : true);
}


// Draws a texture by the cheapest way open to it: a prepared copy if there is one, a straight copy
// if it is neither turned nor flipped, else the general call. Takes SDL coordinates, y down.
void Renderer::Copy(SDL_Texture* tex, const SDL_FRect& dst, SDL_Color mod, double angle, int flip, bool opaque) {
    // Off the screen, also when turned: the circle around the rect misses it.
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    const float reach = 0.5f * std::hypot(dst.w, dst.h);
    // An unturned picture is tested by its real half sizes; the circle is wider and would let more
    // hidden pictures through.
    const float rx = angle == 0 ? std::fabs(dst.w) * 0.5f : reach, ry = angle == 0 ? std::fabs(dst.h) * 0.5f : reach;
    if (OffScreen(cx - rx, cy - ry, cx + rx, cy + ry, width_, height_)) return;
    // Fractions are cut off, so widths of 31.2 and 31.7 share one copy of 31 pixels, which is also
    // the size it is drawn at.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // An opaque picture drawn unturned covers what is under it: copied, not blended, it gives the same pixels.
    opaque = opaque && mod.a == 255;
    const bool plain = Pack(mod) == 0xFFFFFFFFu && flip == 0 && w == tw && h == th;  // already the fast case
    // Turned pictures skip the copies, since the key has no angle. A null result, as on first
    // sight, falls through to the direct draw.
    if (prepareCopies_ && angle == 0 && !plain) {
        if (SDL_Texture* copy = CopyOf(tex, w, h, mod, flip, opaque, false)) {
            const SDL_FRect at{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, copy, nullptr, &at);
            ++stats_.fromCopies;
            return;
        }
    }
    SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex, mod.a);
    if (angle == 0 && flip == 0) {
        // Blending goes off for this one draw only; the texture is shared with draws that need it.
        if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    } else {
        // The null centre makes SDL turn the picture about the middle of dst, which is the centre
        // Blit was given.
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

// Draws textured triangles given in screen pixels with y down, from a prepared copy where
// possible. Colour comes from the vertices.
void Renderer::Geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
    if (verts.empty() || indices.empty()) return;
    float minX = verts[0].position.x, minY = verts[0].position.y, maxX = minX, maxY = minY;
    for (const SDL_Vertex& v : verts) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    if (OffScreen(minX, minY, maxX, maxY, width_, height_)) return;
    // Copy leaves its last modulation on the texture, and it would multiply into the vertex
    // colours.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    if (prepareCopies_) {
        // Whole pixels: the copy's triangles fall on the same pixels as the ones it stands for.
        const float ox = std::floor(minX), oy = std::floor(minY);
        // Wide enough for both partly covered edges: x from 10.3 to 50.2 starts at 10 and needs
        // ceil(40.2) = 41 pixels.
        const int w = static_cast<int>(std::ceil(maxX - ox)), h = static_cast<int>(std::ceil(maxY - oy));
        std::vector<SDL_Vertex>& local = localVerts_;
        local.resize(verts.size());  // grows as a vector grows, not to each new size
        std::copy(verts.begin(), verts.end(), local.begin());
        // The scratch key is shared with CopyOf, so each field is set anew here.
        CopyKey& key = scratchKey_;
        key.source = tex;
        key.w = w;
        key.h = h;
        key.mod = 0;
        key.flip = 0;
        key.shape.clear();
        // Positions become relative to the whole-pixel corner, so a shape moved by whole pixels
        // finds the same copy, while one moved by a fraction gets a key of its own.
        for (SDL_Vertex& v : local) {
            v.position.x -= ox;
            v.position.y -= oy;
            key.shape.insert(key.shape.end(), {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y,
                                               static_cast<float>(v.color.r), static_cast<float>(v.color.g),
                                               static_cast<float>(v.color.b), static_cast<float>(v.color.a)});
        }
        // Eight numbers per vertex, then the indices: a quad with 4 vertices and 6 indices makes
        // 38.
        for (int i : indices) key.shape.push_back(static_cast<float>(i));
        // Draws the shifted vertices, because Prepared runs this with the copy as target and the
        // shape must start at its corner.
        auto draw = [&] {
            return SDL_RenderGeometry(renderer_, tex, local.data(), static_cast<int>(local.size()), indices.data(),
                                      static_cast<int>(indices.size())) == 0;
        };
        if (SDL_Texture* copy = Prepared(key, false, false, draw)) {
            const SDL_FRect at{ox, oy, static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, copy, nullptr, &at);
            ++stats_.fromCopies;
            return;
        }
    }
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Tells whether this hash was noted within the last 30 frames, and notes it if not. A second draw
// in the same frame counts. Only hashes are compared, so a clash merely makes a copy one draw
// early; Prepared still looks the copy up by its full key.
bool Renderer::SeenBefore(std::size_t hash) {
    // Two slots per hash, so that two keys landing on one slot do not push each other out every frame.
    if (seen_.empty()) seen_.resize(4096);
    // The mask works because the table size is a power of two. Hash 5 may use slots 5 and 4.
    const std::size_t a = hash & (seen_.size() - 1), b = a ^ 1;
    // Frame 0 stands for an empty slot.
    auto recent = [&](const Seen& s) { return s.frame != 0 && frame_ - s.frame <= 30; };
    for (std::size_t i : {a, b})
        if (seen_[i].hash == hash && recent(seen_[i])) {
            // The slot is freed, since the caller now makes an entry in copies_ and will not ask
            // about this key while it lives.
            seen_[i] = {};
            return true;
        }
    // An empty or expired slot is taken first; if both are recent, the older one gives way.
    Seen& slot = !recent(seen_[a]) ? seen_[a] : (!recent(seen_[b]) ? seen_[b] : (seen_[a].frame <= seen_[b].frame ? seen_[a] : seen_[b]));
    slot = {hash, frame_};
    return false;
}

// A software renderer blends a scaled, tinted or sliced picture five to ten times slower than a plain 1:1
// one. A picture drawn the same way a second time is made once into a copy and drawn 1:1 from then on;
// one seen only once (a scale tween in passing, a ring filling up) is drawn directly and stores nothing.
template <class Draw>
SDL_Texture* Renderer::Prepared(const CopyKey& key, bool opaque, bool always, Draw&& draw) {
    // Returns a texture with the key's picture, or null, which tells the caller to draw directly.
    // The key's mod and flip are not applied here: the draw callback must produce what the key
    // describes.
    if (key.w <= 0 || key.h <= 0) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
    const std::size_t screen = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // A bound target is refused because this method ends by making the screen the target. Pictures
    // larger than the screen would use up too much of the pixel allowance.
    if (pixels > screen || SDL_GetRenderTarget(renderer_)) return nullptr;
    auto it = copies_.find(key);
    if (it == copies_.end()) {
        if (!always && !SeenBefore(CopyKeyHash()(key))) return nullptr;
        auto& spare = SpareCopies<decltype(copies_)>();
        if (spare.empty()) {
            it = copies_.try_emplace(key).first;
        } else {
            // A spare node is taken over with its old contents: the key is overwritten, and the
            // entry is reset because it still holds the pointer of a destroyed texture. The insert
            // cannot meet a duplicate, since the lookup just failed.
            auto node = std::move(spare.back());
            spare.pop_back();
            node.key() = key;
            node.mapped() = CopyEntry{};
            it = copies_.insert(std::move(node)).position;
        }
    }
    CopyEntry& entry = it->second;
    // Updated even when there is no texture, so an entry waiting for room is kept and tried again
    // at the next draw.
    entry.lastUsed = frame_;
    if (entry.texture) return entry.texture;
    // All copies together may hold four screens of pixels, 1,920,000 at 800 by 600. Beyond that,
    // pictures are drawn directly until eviction frees some.
    if (preparedPixels_ + pixels > 4 * screen) return nullptr;

    SDL_Texture* tex = key.source;
    Uint32 format = 0;
    SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!copy) return nullptr;
    // The opaque flag is not part of this lookup; it only sets the blend mode when the copy is
    // made.
    SDL_SetTextureBlendMode(copy, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE, texMode = SDL_BLENDMODE_BLEND;
    // The draw colour has to survive: ComposePiece asks for copies first and then clears its piece
    // with the background colour set by DrawFrame.
    SDL_GetRenderDrawColor(renderer_, &dr, &dg, &db, &da);
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    SDL_GetTextureBlendMode(tex, &texMode);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // Starts fully transparent, so the pixels a shape does not cover stay see-through.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied, not blended: the copy keeps the picture's own (modulated) alpha.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        ok = draw();
        SDL_SetTextureBlendMode(tex, texMode);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_SetRenderDrawColor(renderer_, dr, dg, db, da);
    SDL_SetRenderDrawBlendMode(renderer_, drawMode);
    // The entry stays without a texture, so the next draw of this picture tries again.
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    entry.texture = copy;
    // ForgetCopiesOf and EvictCopies subtract the same width times height, so the total stays
    // exact only while copies are destroyed together with that subtraction.
    preparedPixels_ += pixels;
    return copy;
}

// Fills the shared scratch key, with an empty shape, and lets Prepared find or make the copy. The
// callback leaves its modulation on the source; code that draws the source sets its own first.
SDL_Texture* Renderer::CopyOf(SDL_Texture* tex, int w, int h, SDL_Color mod, int flip, bool opaque, bool always) {
    CopyKey& key = scratchKey_;
    key.source = tex;
    key.w = w;
    key.h = h;
    key.mod = Pack(mod);
    key.flip = flip;
    key.shape.clear();
    return Prepared(key, opaque, always, [&] {
        SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tex, mod.a);
        const SDL_Rect full{0, 0, w, h};
        return SDL_RenderCopyEx(renderer_, tex, nullptr, &full, 0, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
    });
}

// Covers size, modulation, flip and shape as well as the source. SeenBefore goes by this value
// alone, so a new key field that changes the picture belongs here as well as in the comparison.
std::size_t Renderer::CopyKeyHash::operator()(const CopyKey& k) const {
    std::size_t h = std::hash<const void*>()(k.source);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.w));
    mix(static_cast<std::size_t>(k.h));
    mix(k.mod);
    mix(static_cast<std::size_t>(k.flip));
    for (float f : k.shape) mix(std::hash<float>()(f));
    return h;
}

// Must run before tex is destroyed, while its address still belongs to it. The entries are erased
// outright and not kept as spares.
void Renderer::ForgetCopiesOf(SDL_Texture* tex) {
    std::erase_if(copies_, [&](auto& kv) {
        if (kv.first.source != tex) return false;
        if (kv.second.texture) {
            SDL_DestroyTexture(kv.second.texture);
            preparedPixels_ -= static_cast<std::size_t>(kv.first.w) * static_cast<std::size_t>(kv.first.h);
        }
        return true;
    });
}

void Renderer::EvictCopies() {
    auto& spare = SpareCopies<decltype(copies_)>();
    for (auto it = copies_.begin(); it != copies_.end();) {
        // Checked every 30 frames, so an unused copy goes when it is 31 to 60 frames old.
        if (frame_ - it->second.lastUsed <= 30) {
            ++it;
            continue;
        }
        if (it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
            preparedPixels_ -= static_cast<std::size_t>(it->first.w) * static_cast<std::size_t>(it->first.h);
        }
        // The iterator steps on before its element is taken out, because extraction invalidates
        // only iterators to that element. Once the spare list is full, the node is freed at the
        // end of the turn.
        auto node = copies_.extract(it++);
        if (spare.size() < kSpareCopies) spare.push_back(std::move(node));
    }
}

// ---- UI ----

void Renderer::DrawCanvases(bool overlay) {
    // A member vector is reused so that collecting graphics need not allocate each frame.
    std::vector<Graphic*>& graphics = graphics_;
    for (Canvas* canvas : SortedRootCanvases()) {
        // The two calls per frame split the canvases: overlays in one, world and camera canvases
        // in the other, so each can have its own place among the layers.
        if ((canvas->renderMode == RenderMode::ScreenSpaceOverlay) != overlay) continue;
        // A camera canvas without a camera behaves as an overlay.
        if (!overlay && canvas->renderMode == RenderMode::ScreenSpaceCamera && !canvas->eventCamera()) continue;
        graphics.clear();
        CollectGraphics(*canvas, graphics);
        for (Graphic* g : graphics) DrawGraphic(*canvas, *g);
    }
    // The camera canvases skipped in the first pass are drawn here, after the real overlays and
    // therefore on top of them.
    if (overlay) {
        for (Canvas* canvas : SortedRootCanvases()) {
            if (canvas->renderMode != RenderMode::ScreenSpaceCamera || canvas->eventCamera()) continue;
            graphics.clear();
            CollectGraphics(*canvas, graphics);
            for (Graphic* g : graphics) DrawGraphic(*canvas, *g);
        }
    }
}

void Renderer::DrawGraphic(const Canvas& canvas, Graphic& g) {
    RectTransform* rt = g.rectTransform();
    if (!rt || !g.isActiveAndEnabled()) return;
    Color color = g.color();
    // Fading a canvas group fades the graphics under it; one that ends up invisible is dropped
    // before its corners are worked out.
    color.a *= CanvasGroup::EffectiveAlpha(g.gameObject());
    if (color.a <= 0.002f) return;
    Vector3 world[4];
    // The code below takes corner 0 as the origin, 1 as the end of the up side, 2 as the opposite
    // corner and 3 as the end of the right side.
    rt->GetWorldCorners(world);
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = context_->CanvasToScreen(canvas, world[i]);
    // A graphic that is neither an image nor a text draws nothing and is not counted.
    if (auto* image = dynamic_cast<Image*>(&g)) {
        DrawImage(*image, corners, color);
        ++stats_.graphics;
    } else if (auto* text = dynamic_cast<engine::Text*>(&g)) {
        DrawTextGraphic(*text, corners, color);
        ++stats_.texts;
    }
}

void Renderer::DrawImage(const Image& image, const Vector2 corners[4], Color color) {
    const Sprite* s = image.sprite();
    const Material* m = image.material;
    const MaterialMode mode = m ? m->mode : MaterialMode::Normal;
    if (m && mode == MaterialMode::Tinted)
        color = {color.r * m->tint.r, color.g * m->tint.g, color.b * m->tint.b, color.a * m->tint.a};
    SDL_Texture* tex = s ? TextureOf(*s, mode == MaterialMode::FlashWhite) : nullptr;
    if (!tex) tex = WhiteTexture();
    // The two sides as screen vectors; points inside the image are corner 0 plus fractions of
    // them, which holds for turned images too.
    const Vector2 right = corners[3] - corners[0], up = corners[1] - corners[0];
    const bool mirrored = Cross(right, up) < 0;

    if (image.type == ImageType::Filled) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        // SDL's clip rectangle is upright, so cutting by clip works only for an unturned,
        // unmirrored bar. Others take the polygon path below.
        const bool axisAligned = std::fabs(right.y) < 0.01f && std::fabs(up.x) < 0.01f && right.x > 0 && up.y > 0;
        if (s && s->hasBorder() && axisAligned && image.fillMethod != FillMethod::Radial360) {
            // A bordered bar keeps its rounded ends: draw it sliced and cut it at the fill.
            float x0 = corners[0].x, x1 = corners[3].x, y0 = corners[0].y, y1 = corners[1].y;
            // With x from 100 to 300 and a fill of 0.25, a fill from the left keeps 100 to 150 and
            // one from the right keeps 250 to 300. An origin that does not fit the method counts
            // as left or bottom.
            if (image.fillMethod == FillMethod::Horizontal) {
                if (image.fillOrigin == FillOrigin::Right) x0 = x1 - (x1 - x0) * f;
                else x1 = x0 + (x1 - x0) * f;
            } else {
                if (image.fillOrigin == FillOrigin::Top) y0 = y1 - (y1 - y0) * f;
                else y1 = y0 + (y1 - y0) * f;
            }
            SDL_Rect old{};
            const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
            if (clipped) SDL_RenderGetClipRect(renderer_, &old);
            const int cx0 = static_cast<int>(std::floor(x0)), cx1 = static_cast<int>(std::ceil(x1));
            const int cyTop = static_cast<int>(std::floor(static_cast<float>(height_) - y1));
            const int cyBottom = static_cast<int>(std::ceil(static_cast<float>(height_) - y0));
            // The bounds are rounded outwards so that partly covered pixels stay, and y is
            // flipped, so the top comes from y1. The max keeps the size from going negative.
            const SDL_Rect clip{cx0, cyTop, std::max(0, cx1 - cx0), std::max(0, cyBottom - cyTop)};
            SDL_RenderSetClipRect(renderer_, &clip);
            const RectTransform* rt = image.rectTransform();
            const Rect r = rt ? rt->rect() : Rect{};
            // The whole bar is drawn whatever the fill, so its vertices, and with them its key in
            // Geometry, stay the same while the fill moves.
            DrawNineSlice(tex, *s, corners, std::fabs(r.width), std::fabs(r.height), color);
            // A null rectangle turns clipping off, which is the state to return to when no clip
            // was set before.
            SDL_RenderSetClipRect(renderer_, clipped ? &old : nullptr);
            return;
        }
        std::vector<Vector2>& poly = poly_;
        poly.clear();
        if (image.fillMethod == FillMethod::Horizontal) {
            const bool fromRight = image.fillOrigin == FillOrigin::Right;
            // Fractions of the unit square: a fill of 0.25 from the right keeps 0.75 to 1. The
            // picture is cut, not squeezed, as the texture uses the same fractions.
            const float u0 = fromRight ? 1 - f : 0, u1 = fromRight ? 1 : f;
            poly.insert(poly.end(), {{u0, 0}, {u0, 1}, {u1, 1}, {u1, 0}});
        } else if (image.fillMethod == FillMethod::Vertical) {
            const bool fromTop = image.fillOrigin == FillOrigin::Top;
            const float v0 = fromTop ? 1 - f : 0, v1 = fromTop ? 1 : f;
            poly.insert(poly.end(), {{0, v0}, {0, v1}, {1, v1}, {1, v0}});
        } else {
            RadialPolygon(f, image.fillOrigin, image.fillClockwise, poly);
        }
        DrawPolygonUV(tex, corners, poly, color);
        return;
    }
    // A sliced image whose sprite has no border falls through and is stretched like a plain one.
    if (image.type == ImageType::Sliced && s && s->hasBorder()) {
        const RectTransform* rt = image.rectTransform();
        const Rect r = rt ? rt->rect() : Rect{};
        DrawNineSlice(tex, *s, corners, std::fabs(r.width), std::fabs(r.height), color);
        return;
    }
    Vector2 size{right.magnitude(), up.magnitude()};
    const Vector2 center = (corners[0] + corners[2]) * 0.5f;
    if (image.preserveAspect && s && s->width > 0 && s->height > 0) {
        const float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
        // Fits the picture inside the rect. A 2:1 sprite in 300 by 100 becomes 200 by 100, and in
        // 100 by 100 it becomes 100 by 50. The tiny floor keeps a flat rect from dividing by zero.
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
    }
    const float rot = std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    // An angle that is only rounding noise becomes exactly 0; Copy uses prepared copies for that
    // exact value alone.
    Blit(s, center, size, std::fabs(rot) < 1e-3f ? 0.0f : rot, color, mode, mirrored, false);
}

// Maps a polygon in the unit square onto the image's corners and fills it. The same point gives
// both the place on screen and the place in the texture. Fewer than three points enclose nothing
// and are skipped.
void Renderer::DrawPolygonUV(SDL_Texture* tex, const Vector2 corners[4], const std::vector<Vector2>& poly,
                             Color color) {
    if (poly.size() < 3 || !tex) return;
    const Vector2 right = corners[3] - corners[0], up = corners[1] - corners[0];
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex>& verts = shapeVerts_;
    verts.clear();
    for (const Vector2& p : poly) {
        const Vector2 s = corners[0] + right * p.x + up * p.y;
        // The texture's v is flipped because its first row is the top, while the polygon has y up.
        verts.push_back({{s.x, static_cast<float>(height_) - s.y}, c, {p.x, 1.0f - p.y}});
    }
    std::vector<int>& idx = shapeIndices_;
    idx.clear();
    // A fan around point 0: five points give 0-1-2, 0-2-3 and 0-3-4. Point 0 must see the whole
    // outline, which is why RadialPolygon puts the centre first.
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    Geometry(tex, verts, idx);
}

// Draws the sprite as a 3 by 3 grid whose corners keep their size while the sides and middle
// stretch. unitsW and unitsH are the rect's size in canvas units.
void Renderer::DrawNineSlice(SDL_Texture* tex, const Sprite& s, const Vector2 corners[4], float unitsW, float unitsH,
                             Color color) {
    if (!tex || s.width <= 0 || s.height <= 0 || unitsW <= 0 || unitsH <= 0) return;
    // Borders are sprite pixels; at 100 pixels per unit one pixel is one canvas unit.
    const float k = 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f);
    // Border widths as fractions of the rect: 20 pixels at 100 pixels per unit in a rect 200 wide
    // make 0.1.
    float l = s.borderLeft * k / unitsW, r = s.borderRight * k / unitsW;
    float b = s.borderBottom * k / unitsH, t = s.borderTop * k / unitsH;
    // A rect smaller than its borders squeezes them in proportion.
    if (l + r > 1) {
        // Borders of 0.8 and 0.4 add up to 1.2 and are scaled to 0.67 and 0.33; they meet exactly
        // and the middle vanishes instead of folding over.
        const float f = 1 / (l + r);
        l *= f;
        r *= f;
    }
    if (b + t > 1) {
        const float f = 1 / (b + t);
        b *= f;
        t *= f;
    }
    const float xs[4] = {0, l, 1 - r, 1}, ys[4] = {0, b, 1 - t, 1};
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The texture cuts depend on the sprite alone, so squeezed borders still show their full
    // picture, only smaller.
    const float us[4] = {0, s.borderLeft / w, 1 - s.borderRight / w, 1};
    const float vs[4] = {0, s.borderBottom / h, 1 - s.borderTop / h, 1};
    const Vector2 right = corners[3] - corners[0], up = corners[1] - corners[0];
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex>& verts = shapeVerts_;
    std::vector<int>& idx = shapeIndices_;
    verts.clear();
    idx.clear();
    // Sixteen shared vertices, row by row from the bottom, so the vertex in row j and column i has
    // index j * 4 + i.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = corners[0] + right * xs[i] + up * ys[j];
            verts.push_back({{p.x, static_cast<float>(height_) - p.y}, c, {us[i], 1.0f - vs[j]}});
        }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The corners of one cell in order round it; the middle cell has 5, 6, 10 and 9. Nine
            // cells of two triangles make 54 indices.
            const int a = j * 4 + i, bI = a + 1, cI = a + 5, d = a + 4;
            idx.insert(idx.end(), {a, bI, cI, a, cI, d});
        }
    Geometry(tex, verts, idx);
}

void Renderer::DrawTextGraphic(const engine::Text& text, const Vector2 corners[4], Color color) {
    if (text.text().empty()) return;
    // Text is laid out in the upright box around the corners, so it stays level even if its rect
    // is turned.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    const RectTransform* rt = text.rectTransform();
    const float unitsW = rt ? std::fabs(rt->rect().width) : 0.0f;
    // Font sizes are in canvas units. A rect 200 units wide that covers 400 pixels gives 2, so
    // size 14 is rendered at 28 pixels and not stretched.
    const float pxPerUnit = unitsW > 0 ? (corners[3] - corners[0]).magnitude() / unitsW : 1.0f;
    Color outline = text.outlineColor;
    // The outline fades with its text, including the canvas group's alpha already in the colour.
    outline.a *= color.a;
    DrawTextBox(text.text(), {minX, minY}, {maxX - minX, maxY - minY}, text.fontSize * pxPerUnit, color,
                text.alignment, text.bold, text.bestFit, outline);
}

// ---- text ----

TTF_Font* Renderer::Font(int pixels, bool bold) {
    if (fontPath_.empty() || TTF_WasInit() == 0) return nullptr;
    // The clamp comes before the key is made, so sizes outside the range share the font at its
    // limit.
    pixels = std::clamp(pixels, 4, 400);
    // Size and weight in one number: 24 pixels gives 48 for regular and 49 for bold.
    const int key = pixels * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? boldFontPath_.c_str() : fontPath_.c_str(), pixels);
    if (!f) {
        Log::Warning(std::string("Could not open the font: ") + TTF_GetError());
        // Clearing the path turns font lookups off from here on, so a broken font is reported once
        // and not at each draw.
        fontPath_.clear();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

// Returns the cached texture of a string, rendering it on first use. Null means it could not be
// made; nothing is stored then, so the next draw tries again. Use the pointer at once: EvictText
// may erase the entry later.
Renderer::TextEntry* Renderer::TextTexture(const std::string& text, int pixels, bool bold) {
    std::string& key = textKey_;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, pixels).ptr;
    // Bold text at 24 pixels has the key 24b| followed by the string. The bar ends the prefix, so
    // digits at the start of the text cannot be taken for part of the size.
    key.assign(digits, end);
    key += bold ? "b|" : "|";
    key += text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixels, bold);
    if (!font) return nullptr;
    // Rendered in white, so Copy can tint the one texture to any colour, outline included. The
    // wrap width of 0 breaks lines only at newlines.
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
    // The size is read before the surface is freed.
    TextEntry e{tex, surf->w, surf->h, frame_};
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(key, e).first->second;
}

void Renderer::EvictText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            // Copies made from this texture go first, since they are keyed by its address, which a
            // later text could be given.
            ForgetCopiesOf(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Places a string in a box with y up, min being its lower left corner, and draws the outline under
// it. The box aligns the text but does not clip it.
void Renderer::DrawTextBox(const std::string& text, Vector2 min, Vector2 size, float fontPixels, Color color,
                           TextAnchor anchor, bool bold, bool shrinkToFit, Color outline) {
    if (text.empty() || color.a <= 0.002f) return;
    const int px = std::max(4, static_cast<int>(std::lround(fontPixels)));
    TextEntry* e = TextTexture(text, px, bold);
    if (!e) return;
    float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    // Shrinking scales the rendered picture, with its shape kept, instead of picking a smaller
    // font. 300 by 40 in a box 200 wide becomes 200 by 26.7. Only the width is fitted.
    if (shrinkToFit && size.x > 0 && w > size.x) {
        const float f = size.x / w;
        w *= f;
        h *= f;
    }
    // The anchor's value counts along a 3 by 3 grid from the top left: 5 is column 2, row 1, the
    // middle of the right side.
    const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;  // row 0 is the top
    const float x = col == 0 ? min.x : (col == 1 ? min.x + (size.x - w) * 0.5f : min.x + size.x - w);
    // The text's upper edge with y up. A box from y 100 with height 60 and text 20 high gives 140
    // when centred, so the text spans 120 to 140.
    const float yTop = row == 0 ? min.y + size.y : (row == 1 ? min.y + (size.y + h) * 0.5f : min.y + h);
    const SDL_FRect dst{x, static_cast<float>(height_) - yTop, w, h};
    if (outline.a > 0.002f) {
        // The outline grows with the font, from 1 pixel at size 18 to 2 at size 36, and is not
        // thinner than 1.
        const float o = std::max(1.0f, std::round(fontPixels / 18.0f));
        const float offsets[8][2] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, o}, {-o, o}, {o, -o}};
        // The same texture is drawn in the outline colour, shifted in eight directions; the text
        // itself follows and covers the middle.
        for (const auto& d : offsets) Copy(e->texture, {dst.x + d[0], dst.y + d[1], dst.w, dst.h}, ToSdl(outline), 0, 0);
    }
    Copy(e->texture, dst, ToSdl(color), 0, 0);
}

}  // namespace engine::sdl
