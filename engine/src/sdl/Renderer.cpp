#include "engine/sdl/Renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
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

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The visible part of a radial fill as a polygon in the unit square: the centre and the square's
// boundary swept from the origin's direction through `amount` of a turn.
std::vector<Vector2> RadialPolygon(float amount, FillOrigin origin, bool clockwise) {
    float start = -90;  // bottom
    if (origin == FillOrigin::Right) start = 0;
    if (origin == FillOrigin::Top) start = 90;
    if (origin == FillOrigin::Left) start = 180;
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    std::vector<Vector2> poly{{0.5f, 0.5f}};
    auto edgePoint = [](float deg) {
        const float a = deg * Mathf::Deg2Rad;
        const float dx = std::cos(a), dy = std::sin(a);
        const float m = std::max(std::fabs(dx), std::fabs(dy));
        return Vector2{0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
    };
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 6.0f)));
    for (int i = 0; i <= steps; ++i) poly.push_back(edgePoint(start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
    return poly;
}

}  // namespace

// ---- the drawer-facing context ----

class Renderer::Context final : public SdlDrawContext {
public:
    explicit Context(Renderer& r) : r_(r) {}
    int screenWidth() const override { return r_.width_; }
    int screenHeight() const override { return r_.height_; }
    const Camera* camera() const override { return r_.camera_; }
    Vector2 WorldToScreen(const Vector3& world) const override {
        if (!r_.camera_) return {world.x, world.y};
        const Vector3 s = r_.camera_->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    float worldPixelsPerUnit() const override { return r_.camera_ ? r_.camera_->pixelsPerUnit() : 1.0f; }
    Vector2 CanvasToScreen(const Canvas& canvas, const Vector3& world) const override {
        const Camera* cam = canvas.eventCamera();
        if (!cam) return {world.x, world.y};
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void DrawSprite(const Sprite* sprite, Vector2 center, Vector2 size, float rotationDeg, Color color,
                    MaterialMode mode, bool flipX, bool flipY) override {
        r_.Blit(sprite, center, size, rotationDeg, color, mode, flipX, flipY);
    }
    void FillRect(Vector2 min, Vector2 size, Color color) override {
        r_.Blit(nullptr, min + size * 0.5f, size, 0, color, MaterialMode::Normal, false, false);
    }
    void DrawText(const std::string& text, Vector2 min, Vector2 size, float fontPixels, Color color,
                  TextAnchor anchor, bool bold) override {
        r_.DrawTextBox(text, min, size, fontPixels, color, anchor, bold, false, Color::clear());
    }
    SDL_Renderer* renderer() const override { return r_.renderer_; }
    SDL_Texture* TextureOf(const Sprite& sprite, bool white) const override { return r_.TextureOf(sprite, white); }

private:
    Renderer& r_;
};

DrawerToken RegisterDrawer(int order, std::function<void(DrawContext&)> drawer) {
    return engine::RegisterDrawer(order, std::move(drawer));
}

// ---- set-up ----

Renderer::Renderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), context_(std::make_unique<Context>(*this)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        prepareCopies_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    if (TTF_WasInit() == 0) {
        if (TTF_Init() == 0)
            ttfStarted_ = true;
        else
            Log::Warning(std::string("Text is off: ") + TTF_GetError());
    }
    std::error_code ec;
    if (!fontPath.empty() && std::filesystem::exists(fontPath, ec)) {
        fontPath_ = fontPath;
        auto bold = std::filesystem::path(fontPath).replace_filename("DejaVuSans-Bold.ttf");
        boldFontPath_ = std::filesystem::exists(bold, ec) ? bold.string() : fontPath_;
    } else {
        Log::Warning("Font not found, text is off: " + fontPath);
    }
}

Renderer::~Renderer() {
    for (auto& [key, c] : copies_) SDL_DestroyTexture(c.texture);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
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

void Renderer::AddSprites(const std::vector<SpriteImage>& images) {
    for (const SpriteImage& img : images) {
        if (img.width <= 0 || img.height <= 0 ||
            img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
            continue;
        auto upload = [&](const std::vector<std::uint32_t>& px) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                               img.height);
            if (!t) return t;
            SDL_UpdateTexture(t, nullptr, px.data(), img.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            return t;
        };
        std::vector<std::uint32_t> white(img.rgba.size());
        for (std::size_t i = 0; i < white.size(); ++i) white[i] = (img.rgba[i] & 0xFF000000u) | 0x00FFFFFFu;
        TextureEntry e{upload(img.rgba), upload(white)};
        if (!e.texture) {
            Log::Warning("Could not make the texture of sprite " + img.name + ": " + SDL_GetError());
            continue;
        }
        Sprite* s = SpriteRegistry::Register(img.name, img.width, img.height, img.pixelsPerUnit, img.pivot);
        s->borderLeft = img.borderLeft;
        s->borderBottom = img.borderBottom;
        s->borderRight = img.borderRight;
        s->borderTop = img.borderTop;
        if (s->textureId >= 0 && static_cast<std::size_t>(s->textureId) < textures_.size()) {
            ForgetCopiesOf(textures_[static_cast<std::size_t>(s->textureId)].texture);
            ForgetCopiesOf(textures_[static_cast<std::size_t>(s->textureId)].white);
            SDL_DestroyTexture(textures_[static_cast<std::size_t>(s->textureId)].texture);
            SDL_DestroyTexture(textures_[static_cast<std::size_t>(s->textureId)].white);
            textures_[static_cast<std::size_t>(s->textureId)] = e;
        } else {
            s->textureId = static_cast<int>(textures_.size());
            textures_.push_back(e);
        }
    }
}

void Renderer::CreateArt() { AddSprites(BuildGameArt()); }

SDL_Texture* Renderer::TextureOf(const Sprite& sprite, bool white) const {
    if (sprite.textureId < 0 || static_cast<std::size_t>(sprite.textureId) >= textures_.size()) return nullptr;
    const TextureEntry& e = textures_[static_cast<std::size_t>(sprite.textureId)];
    return white ? e.white : e.texture;
}

SDL_Texture* Renderer::WhiteTexture() {
    if (!white_) {
        const std::uint32_t px[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, 2);
        if (white_) {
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
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0 || width_ <= 0 || height_ <= 0) {
        width_ = Screen::width();
        height_ = Screen::height();
    }
    Screen::SetSize(width_, height_);
    camera_ = Engine::HasCurrent() ? Camera::main() : nullptr;
    const Color bg = camera_ ? camera_->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(renderer_);
    if (!Engine::HasCurrent()) return;

    struct Layer {
        int order;
        int builtIn;  // 0 world, 1 world UI, 2 screen UI, -1 drawer
        std::function<void(DrawContext&)> draw;
    };
    std::vector<Layer> layers{{DrawOrder::World, 0, {}}, {DrawOrder::WorldUI, 1, {}}, {DrawOrder::ScreenUI, 2, {}}};
    for (auto& d : RegisteredDrawers()) layers.push_back({d.order, -1, d.draw});
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.builtIn >= 0 && b.builtIn < 0;
    });
    for (Layer& l : layers) {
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
    if (frame_ % 60 == 0) EvictText();
    if (frame_ % 30 == 0) EvictCopies();
}

void Renderer::DrawWorld() {
    RenderRegistry* reg = RenderRegistry::Find();
    if (!reg || !camera_) return;
    struct Item {
        int order;
        std::uint64_t seq;
        SpriteRenderer* sprite;
        ParticleSystem* particles;
    };
    std::vector<Item> items;
    items.reserve(reg->sprites.size() + reg->particles.size());
    for (SpriteRenderer* s : reg->sprites)
        if (s->sprite()) items.push_back({s->sortingOrder(), s->sequence(), s, nullptr});
    for (ParticleSystem* p : reg->particles)
        if (p->particleCount() > 0) items.push_back({p->sortingOrder, p->sequence(), nullptr, p});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });

    const float ppu = camera_->pixelsPerUnit();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (const Item& it : items) {
        if (SpriteRenderer* sr = it.sprite) {
            const Sprite& s = *sr->sprite();
            const Transform& t = sr->transform();
            const Vector3 scale = t.lossyScale();
            const float rot = t.eulerAngles().z;
            const Vector2 units = s.sizeInUnits();
            // The pivot sits on the transform; the picture's centre is offset from it.
            const Vector2 off{(0.5f - s.pivot.x) * units.x * scale.x, (0.5f - s.pivot.y) * units.y * scale.y};
            const float rad = rot * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
            const Vector3 p = t.position();
            const Vector3 c{p.x + off.x * cs - off.y * sn, p.y + off.x * sn + off.y * cs, p.z};
            const Vector3 sc = camera_->WorldToScreenPoint(c);
            const Vector2 size{std::fabs(units.x * scale.x) * ppu, std::fabs(units.y * scale.y) * ppu};
            const float reach = (size.x + size.y) * 0.75f;
            if (sc.x + reach < 0 || sc.x - reach > w || sc.y + reach < 0 || sc.y - reach > h) continue;
            const Material* m = sr->material();
            Color col = sr->color();
            if (m && m->mode == MaterialMode::Tinted)
                col = {col.r * m->tint.r, col.g * m->tint.g, col.b * m->tint.b, col.a * m->tint.a};
            Blit(&s, {sc.x, sc.y}, size, rot, col, m ? m->mode : MaterialMode::Normal, sr->flipX() != (scale.x < 0),
                 sr->flipY() != (scale.y < 0));
            ++stats_.sprites;
        } else if (ParticleSystem* ps = it.particles) {
            const Sprite* sprite = ps->sprite ? ps->sprite : SpriteRegistry::Find("particle_soft");
            const MaterialMode mode = ps->material ? ps->material->mode : MaterialMode::Normal;
            for (const auto& particle : ps->particles()) {
                const Vector3 sc = camera_->WorldToScreenPoint({particle.position.x, particle.position.y, 0});
                const float size = ps->SizeOf(particle) * ppu;
                Blit(sprite, {sc.x, sc.y}, {size, size}, particle.rotation, ps->ColorOf(particle), mode, false, false);
                ++stats_.particles;
            }
        }
    }
}

void Renderer::Blit(const Sprite* sprite, Vector2 center, Vector2 size, float rotationDeg, Color color,
                    MaterialMode mode, bool flipX, bool flipY) {
    SDL_Texture* tex = sprite ? TextureOf(*sprite, mode == MaterialMode::FlashWhite) : nullptr;
    if (!tex) tex = WhiteTexture();
    if (!tex || color.a <= 0.002f) return;
    const SDL_FRect dst{center.x - size.x * 0.5f, static_cast<float>(height_) - center.y - size.y * 0.5f, size.x,
                        size.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    Copy(tex, dst, ToSdl(color), -rotationDeg, flip);
}

namespace {
Uint32 Pack(SDL_Color c) {
    return static_cast<Uint32>(c.r) | static_cast<Uint32>(c.g) << 8 | static_cast<Uint32>(c.b) << 16 |
           static_cast<Uint32>(c.a) << 24;
}
bool OffScreen(float minX, float minY, float maxX, float maxY, int width, int height) {
    return maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(width) || minY >= static_cast<float>(height);
}
}  // namespace

void Renderer::Copy(SDL_Texture* tex, const SDL_FRect& dst, SDL_Color mod, double angle, int flip) {
    // Off the screen, also when turned: the circle around the rect misses it.
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    const float reach = 0.5f * std::hypot(dst.w, dst.h);
    const float rx = angle == 0 ? std::fabs(dst.w) * 0.5f : reach, ry = angle == 0 ? std::fabs(dst.h) * 0.5f : reach;
    if (OffScreen(cx - rx, cy - ry, cx + rx, cy + ry, width_, height_)) return;
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const bool plain = Pack(mod) == 0xFFFFFFFFu && flip == 0 && w == tw && h == th;  // already the fast case
    if (prepareCopies_ && angle == 0 && !plain) {
        auto draw = [&] {
            SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(tex, mod.a);
            const SDL_Rect full{0, 0, w, h};
            return SDL_RenderCopyEx(renderer_, tex, nullptr, &full, 0, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
        };
        if (SDL_Texture* copy = Prepared({tex, w, h, Pack(mod), flip, {}}, draw)) {
            const SDL_FRect at{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, copy, nullptr, &at);
            ++stats_.fromCopies;
            return;
        }
    }
    SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex, mod.a);
    if (angle == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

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
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    if (prepareCopies_) {
        // Whole pixels: the copy's triangles fall on the same pixels as the ones it stands for.
        const float ox = std::floor(minX), oy = std::floor(minY);
        const int w = static_cast<int>(std::ceil(maxX - ox)), h = static_cast<int>(std::ceil(maxY - oy));
        std::vector<SDL_Vertex> local(verts);
        CopyKey key{tex, w, h, 0, 0, {}};
        key.shape.reserve(local.size() * 8 + indices.size());
        for (SDL_Vertex& v : local) {
            v.position.x -= ox;
            v.position.y -= oy;
            key.shape.insert(key.shape.end(), {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y,
                                               static_cast<float>(v.color.r), static_cast<float>(v.color.g),
                                               static_cast<float>(v.color.b), static_cast<float>(v.color.a)});
        }
        for (int i : indices) key.shape.push_back(static_cast<float>(i));
        auto draw = [&] {
            return SDL_RenderGeometry(renderer_, tex, local.data(), static_cast<int>(local.size()), indices.data(),
                                      static_cast<int>(indices.size())) == 0;
        };
        if (SDL_Texture* copy = Prepared(std::move(key), draw)) {
            const SDL_FRect at{ox, oy, static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, copy, nullptr, &at);
            ++stats_.fromCopies;
            return;
        }
    }
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// A software renderer blends a scaled, tinted or sliced picture five to ten times slower than a plain 1:1
// one. A picture drawn the same way a second time is made once into a copy and drawn 1:1 from then on;
// one seen only once (a scale tween in passing) is drawn directly.
SDL_Texture* Renderer::Prepared(CopyKey&& key, const std::function<bool()>& draw) {
    if (key.w <= 0 || key.h <= 0) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
    const std::size_t screen = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (pixels > screen || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Texture* tex = key.source;
    auto [it, fresh] = copies_.try_emplace(std::move(key));
    CopyEntry& entry = it->second;
    entry.lastUsed = frame_;
    if (fresh || entry.texture) return entry.texture;
    if (preparedPixels_ + pixels > 4 * screen) return nullptr;

    Uint32 format = 0;
    SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, it->first.w, it->first.h);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE, texMode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawColor(renderer_, &dr, &dg, &db, &da);
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    SDL_GetTextureBlendMode(tex, &texMode);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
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
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    entry.texture = copy;
    preparedPixels_ += pixels;
    return copy;
}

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
    std::erase_if(copies_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= 30) return false;
        if (kv.second.texture) {
            SDL_DestroyTexture(kv.second.texture);
            preparedPixels_ -= static_cast<std::size_t>(kv.first.w) * static_cast<std::size_t>(kv.first.h);
        }
        return true;
    });
}

// ---- UI ----

void Renderer::DrawCanvases(bool overlay) {
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : SortedRootCanvases()) {
        if ((canvas->renderMode == RenderMode::ScreenSpaceOverlay) != overlay) continue;
        // A camera canvas without a camera behaves as an overlay.
        if (!overlay && canvas->renderMode == RenderMode::ScreenSpaceCamera && !canvas->eventCamera()) continue;
        graphics.clear();
        CollectGraphics(*canvas, graphics);
        for (Graphic* g : graphics) DrawGraphic(*canvas, *g);
    }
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
    color.a *= CanvasGroup::EffectiveAlpha(g.gameObject());
    if (color.a <= 0.002f) return;
    Vector3 world[4];
    rt->GetWorldCorners(world);
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = context_->CanvasToScreen(canvas, world[i]);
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
    const Vector2 right = corners[3] - corners[0], up = corners[1] - corners[0];
    const bool mirrored = Cross(right, up) < 0;

    if (image.type == ImageType::Filled) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        const bool axisAligned = std::fabs(right.y) < 0.01f && std::fabs(up.x) < 0.01f && right.x > 0 && up.y > 0;
        if (s && s->hasBorder() && axisAligned && image.fillMethod != FillMethod::Radial360) {
            // A bordered bar keeps its rounded ends: draw it sliced and cut it at the fill.
            float x0 = corners[0].x, x1 = corners[3].x, y0 = corners[0].y, y1 = corners[1].y;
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
            const SDL_Rect clip{cx0, cyTop, std::max(0, cx1 - cx0), std::max(0, cyBottom - cyTop)};
            SDL_RenderSetClipRect(renderer_, &clip);
            const RectTransform* rt = image.rectTransform();
            const Rect r = rt ? rt->rect() : Rect{};
            DrawNineSlice(tex, *s, corners, std::fabs(r.width), std::fabs(r.height), color);
            SDL_RenderSetClipRect(renderer_, clipped ? &old : nullptr);
            return;
        }
        std::vector<Vector2> poly;
        if (image.fillMethod == FillMethod::Horizontal) {
            const bool fromRight = image.fillOrigin == FillOrigin::Right;
            const float u0 = fromRight ? 1 - f : 0, u1 = fromRight ? 1 : f;
            poly = {{u0, 0}, {u0, 1}, {u1, 1}, {u1, 0}};
        } else if (image.fillMethod == FillMethod::Vertical) {
            const bool fromTop = image.fillOrigin == FillOrigin::Top;
            const float v0 = fromTop ? 1 - f : 0, v1 = fromTop ? 1 : f;
            poly = {{0, v0}, {0, v1}, {1, v1}, {1, v0}};
        } else {
            poly = RadialPolygon(f, image.fillOrigin, image.fillClockwise);
        }
        DrawPolygonUV(tex, corners, poly, color);
        return;
    }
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
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
    }
    const float rot = std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    Blit(s, center, size, std::fabs(rot) < 1e-3f ? 0.0f : rot, color, mode, mirrored, false);
}

void Renderer::DrawPolygonUV(SDL_Texture* tex, const Vector2 corners[4], const std::vector<Vector2>& poly,
                             Color color) {
    if (poly.size() < 3 || !tex) return;
    const Vector2 right = corners[3] - corners[0], up = corners[1] - corners[0];
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> verts;
    verts.reserve(poly.size());
    for (const Vector2& p : poly) {
        const Vector2 s = corners[0] + right * p.x + up * p.y;
        verts.push_back({{s.x, static_cast<float>(height_) - s.y}, c, {p.x, 1.0f - p.y}});
    }
    std::vector<int> idx;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    Geometry(tex, verts, idx);
}

void Renderer::DrawNineSlice(SDL_Texture* tex, const Sprite& s, const Vector2 corners[4], float unitsW, float unitsH,
                             Color color) {
    if (!tex || s.width <= 0 || s.height <= 0 || unitsW <= 0 || unitsH <= 0) return;
    // Borders are sprite pixels; at 100 pixels per unit one pixel is one canvas unit.
    const float k = 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f);
    float l = s.borderLeft * k / unitsW, r = s.borderRight * k / unitsW;
    float b = s.borderBottom * k / unitsH, t = s.borderTop * k / unitsH;
    // A rect smaller than its borders squeezes them in proportion.
    if (l + r > 1) {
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
    const float us[4] = {0, s.borderLeft / w, 1 - s.borderRight / w, 1};
    const float vs[4] = {0, s.borderBottom / h, 1 - s.borderTop / h, 1};
    const Vector2 right = corners[3] - corners[0], up = corners[1] - corners[0];
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = corners[0] + right * xs[i] + up * ys[j];
            verts.push_back({{p.x, static_cast<float>(height_) - p.y}, c, {us[i], 1.0f - vs[j]}});
        }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i, bI = a + 1, cI = a + 5, d = a + 4;
            idx.insert(idx.end(), {a, bI, cI, a, cI, d});
        }
    Geometry(tex, verts, idx);
}

void Renderer::DrawTextGraphic(const engine::Text& text, const Vector2 corners[4], Color color) {
    if (text.text().empty()) return;
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    const RectTransform* rt = text.rectTransform();
    const float unitsW = rt ? std::fabs(rt->rect().width) : 0.0f;
    const float pxPerUnit = unitsW > 0 ? (corners[3] - corners[0]).magnitude() / unitsW : 1.0f;
    Color outline = text.outlineColor;
    outline.a *= color.a;
    DrawTextBox(text.text(), {minX, minY}, {maxX - minX, maxY - minY}, text.fontSize * pxPerUnit, color,
                text.alignment, text.bold, text.bestFit, outline);
}

// ---- text ----

TTF_Font* Renderer::Font(int pixels, bool bold) {
    if (fontPath_.empty() || TTF_WasInit() == 0) return nullptr;
    pixels = std::clamp(pixels, 4, 400);
    const int key = pixels * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? boldFontPath_.c_str() : fontPath_.c_str(), pixels);
    if (!f) {
        Log::Warning(std::string("Could not open the font: ") + TTF_GetError());
        fontPath_.clear();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

Renderer::TextEntry* Renderer::TextTexture(const std::string& text, int pixels, bool bold) {
    const std::string key = std::to_string(pixels) + (bold ? "b|" : "|") + text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixels, bold);
    if (!font) return nullptr;
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
    TextEntry e{tex, surf->w, surf->h, frame_};
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(key, e).first->second;
}

void Renderer::EvictText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            ForgetCopiesOf(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::DrawTextBox(const std::string& text, Vector2 min, Vector2 size, float fontPixels, Color color,
                           TextAnchor anchor, bool bold, bool shrinkToFit, Color outline) {
    if (text.empty() || color.a <= 0.002f) return;
    const int px = std::max(4, static_cast<int>(std::lround(fontPixels)));
    TextEntry* e = TextTexture(text, px, bold);
    if (!e) return;
    float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    if (shrinkToFit && size.x > 0 && w > size.x) {
        const float f = size.x / w;
        w *= f;
        h *= f;
    }
    const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;  // row 0 is the top
    const float x = col == 0 ? min.x : (col == 1 ? min.x + (size.x - w) * 0.5f : min.x + size.x - w);
    const float yTop = row == 0 ? min.y + size.y : (row == 1 ? min.y + (size.y + h) * 0.5f : min.y + h);
    const SDL_FRect dst{x, static_cast<float>(height_) - yTop, w, h};
    if (outline.a > 0.002f) {
        const float o = std::max(1.0f, std::round(fontPixels / 18.0f));
        const float offsets[8][2] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, o}, {-o, o}, {o, -o}};
        for (const auto& d : offsets) Copy(e->texture, {dst.x + d[0], dst.y + d[1], dst.w, dst.h}, ToSdl(outline), 0, 0);
    }
    Copy(e->texture, dst, ToSdl(color), 0, 0);
}

}  // namespace engine::sdl
