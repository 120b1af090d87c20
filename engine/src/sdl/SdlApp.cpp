#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Screen.h"
#include "engine/sdl/AudioBackend.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::sdl {
namespace {

std::uint64_t g_clockStart = 0;

double RealtimeClock() {
    const auto now = SDL_GetPerformanceCounter();
    return static_cast<double>(now - g_clockStart) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string StripTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// The build copies assets/ next to the build tree's root; the executable may sit one level below.
std::string FindDataPath() {
    char* base = SDL_GetBasePath();
    std::filesystem::path dir = base ? std::filesystem::path(base) : std::filesystem::current_path();
    SDL_free(base);
    std::error_code ec;
    for (std::filesystem::path p = dir; !p.empty(); p = p.parent_path()) {
        if (std::filesystem::is_directory(p / "assets", ec)) return StripTrailingSeparator(p.string());
        if (p == p.parent_path()) break;
    }
    return StripTrailingSeparator(dir.string());
}

// Maps SDL's finger ids to small pointer ids, reusing freed ones like a phone's touch indices.
class FingerIds {
public:
    int Acquire(SDL_FingerID finger) {
        if (auto it = ids_.find(finger); it != ids_.end()) return it->second;
        int id = 0;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [f, v] : ids_)
                if (v == id) taken = true;
            if (!taken) break;
        }
        ids_[finger] = id;
        return id;
    }
    int Find(SDL_FingerID finger) const {
        auto it = ids_.find(finger);
        return it == ids_.end() ? -2 : it->second;
    }
    void Release(SDL_FingerID finger) { ids_.erase(finger); }

private:
    std::map<SDL_FingerID, int> ids_;
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int outputW = 1, outputH = 1;  // drawing surface in pixels
    int windowW = 1, windowH = 1;  // window in SDL's event coordinates
    bool visible = true;           // neither hidden nor minimised: frames are drawn

    void UpdateSizes() {
        SDL_GetWindowSize(window, &windowW, &windowH);
        if (SDL_GetRendererOutputSize(renderer, &outputW, &outputH) != 0) {
            outputW = windowW;
            outputH = windowH;
        }
        Screen::SetSize(outputW, outputH);
    }
    // Window coordinates (origin top-left) to screen pixels (origin bottom-left).
    Vector2 FromWindow(float x, float y) const {
        const float sx = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
        const float sy = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;
        return {x * sx, static_cast<float>(outputH) - y * sy};
    }
    Vector2 FromNormalized(float x, float y) const {
        return {x * static_cast<float>(outputW), static_cast<float>(outputH) * (1.0f - y)};
    }
};

// Breaks `text` into lines of at most `maxChars` characters: at its own line breaks, then between
// words, and inside a word only where a word alone is too long (after a "/" of a path when it has
// one). Never inside a UTF-8 sequence.
std::vector<std::string> WrapLines(const std::string& text, std::size_t maxChars) {
    auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    auto length = [&](const std::string& s) {
        std::size_t n = 0;
        for (char c : s) n += isContinuation(c) ? 0 : 1;
        return n;
    };
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string rest = text.substr(start, end - start);
        do {
            if (length(rest) <= maxChars) {
                lines.push_back(rest);
                break;
            }
            // The byte after the last character that fits.
            std::size_t cut = 0;
            for (std::size_t chars = 0; cut < rest.size(); ++cut)
                if (!isContinuation(rest[cut]) && chars++ == maxChars) break;
            std::size_t space = rest.rfind(' ', cut);
            std::size_t slash = rest.rfind('/', cut - 1);
            std::size_t next = cut;
            if (space != std::string::npos && space > 0) {
                cut = space;
                next = space + 1;
            } else if (slash != std::string::npos && slash > 0) {
                cut = next = slash + 1;
            }
            lines.push_back(rest.substr(0, cut));
            rest = rest.substr(next);
        } while (!rest.empty());
        start = end + 1;
    }
    return lines;
}

// The halt message, centred on a dark screen over everything else, wrapped to the window's width.
DrawerToken ShowHaltMessage() {
    return RegisterDrawer(std::numeric_limits<int>::max(), [](DrawContext& ctx) {
        const float w = static_cast<float>(ctx.screenWidth()), h = static_cast<float>(ctx.screenHeight());
        ctx.FillRect({0, 0}, {w, h}, Color{0.07f, 0.07f, 0.09f, 1});
        const float width = w * 0.88f;
        float font = std::clamp(w / 26.0f, 12.0f, 28.0f);
        std::vector<std::string> lines;
        for (;;) {
            // About the mean advance of the font's letters and digits, per pixel of height.
            const auto maxChars = static_cast<std::size_t>(std::max(8.0f, width / (font * 0.62f)));
            lines = WrapLines(Application::haltMessage(), maxChars);
            if (static_cast<float>(lines.size()) * font * 1.4f <= h * 0.9f || font <= 8.0f) break;
            font -= 2.0f;
        }
        const float lineHeight = font * 1.4f;
        float top = (h + static_cast<float>(lines.size()) * lineHeight) * 0.5f;
        for (const std::string& line : lines) {
            top -= lineHeight;
            ctx.DrawText(line, {(w - width) * 0.5f, top}, {width, lineHeight}, font, Color{0.93f, 0.93f, 0.93f, 1},
                         TextAnchor::MiddleCenter);
        }
    });
}

void QueuePointer(int id, PointerPhase phase, Vector2 position) {
    EventSystem::Current().QueuePointer(PointerInput{id, phase, position});
}

// Returns false when the loop should end.
bool PollEvents(Window& w, FingerIds& fingers, bool& mouseDown) {
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::Current().QueueFocusChange(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::Current().QueueFocusChange(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.UpdateSizes();
                // Nobody sees a hidden or minimised window: it is not drawn, while the game runs on.
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    w.visible = false;
                if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    w.visible = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Engine::Current().QueueFocusChange(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Engine::Current().QueueFocusChange(true);
                break;
            // Touches also arrive as synthesized mouse events; those are skipped so a finger counts once.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown = true;
                    QueuePointer(-1, PointerPhase::Down, w.FromWindow(static_cast<float>(e.button.x),
                                                                      static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
                    QueuePointer(-1, PointerPhase::Move, w.FromWindow(static_cast<float>(e.motion.x),
                                                                      static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    QueuePointer(-1, PointerPhase::Up, w.FromWindow(static_cast<float>(e.button.x),
                                                                    static_cast<float>(e.button.y)));
                }
                break;
            case SDL_FINGERDOWN:
                QueuePointer(fingers.Acquire(e.tfinger.fingerId), PointerPhase::Down,
                             w.FromNormalized(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (int id = fingers.Find(e.tfinger.fingerId); id >= 0)
                    QueuePointer(id, PointerPhase::Move, w.FromNormalized(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (int id = fingers.Find(e.tfinger.fingerId); id >= 0) {
                    QueuePointer(id, PointerPhase::Up, w.FromNormalized(e.tfinger.x, e.tfinger.y));
                    fingers.Release(e.tfinger.fingerId);
                }
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

// Paces frames to deadlines one frame apart on the performance counter. Sleeping the leftover of each
// frame in whole milliseconds would run fast and unevenly; an absolute deadline keeps the average and
// each interval. For an even present the last stretch is spun, as a sleep may wake late; a frame
// that ran more than a frame late starts the schedule again rather than rushing frames to catch up.
class FramePacer {
public:
    void Wait(double budgetSeconds, bool precise) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const auto step = static_cast<std::uint64_t>(budgetSeconds * freq + 0.5);
        std::uint64_t now = SDL_GetPerformanceCounter();
        if (deadline_ == 0 || step != step_) deadline_ = now;
        step_ = step;
        deadline_ += step;
        if (now >= deadline_) {
            if (now - deadline_ > step) deadline_ = now;
            return;
        }
        const auto spin = precise ? static_cast<std::uint64_t>(kSpinSeconds * freq) : 0;
        if (deadline_ - now > spin) {
            const double sleep = static_cast<double>(deadline_ - now - spin) / freq;
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
            now = SDL_GetPerformanceCounter();
        }
        while (precise && now < deadline_) now = SDL_GetPerformanceCounter();
    }
    // Drawing resumes or the frame rate changed: the next frame starts a new schedule.
    void Restart() { deadline_ = 0; }

private:
    static constexpr double kSpinSeconds = 0.0012;
    std::uint64_t deadline_ = 0, step_ = 0;
};

// With POTION_FRAME_LOG naming a file, the time between presented frames, in milliseconds, one a line.
class FrameLog {
public:
    FrameLog() {
        const char* path = std::getenv("POTION_FRAME_LOG");
        if (!path || !*path) return;
        file_.reset(std::fopen(path, "w"));
        if (!file_) Log::Warning(std::string("Cannot write the frame log ") + path);
    }
    void Presented() {
        if (!file_) return;
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (last_ != 0)
            std::fprintf(file_.get(), "%.3f\n",
                         static_cast<double>(now - last_) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
        last_ = now;
        if (++count_ % 30 == 0) std::fflush(file_.get());
    }
    // The next interval would span frames that were never presented.
    void Gap() {
        last_ = 0;
        if (file_) std::fflush(file_.get());
    }

private:
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    std::uint64_t last_ = 0;
    unsigned count_ = 0;
};

// SDL's software renderer unless SDL_RENDER_DRIVER names another: a portrait window of this size costs a
// few milliseconds a frame (the renderer draws repeated pictures from prepared copies), every machine
// draws the same pixels, and the process does not carry a GL stack of tens of megabytes for it.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (wanted && *wanted) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0)) return r;
        Log::Warning(std::string("The renderer '") + wanted + "' could not start (" + SDL_GetError() +
                     "); drawing in software");
    }
    // X11 windows have a framebuffer of their own; SDL would otherwise keep it in a GL texture.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string(video) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return r;
    Log::Warning(std::string("The software renderer could not start (") + SDL_GetError() + "); trying any other");
    return SDL_CreateRenderer(window, -1, 0);
}

// Whether presenting waits for the display's refresh: not so for the software renderer, whose
// present only copies into the window.
bool PresentWaits(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

}  // namespace

int RunApp(const AppConfig& config) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }
    // No audio device is not an error: the game runs on silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) Log::Warning(std::string("No audio: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");

    Window w;
    w.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    w.renderer = CreateRenderer(w.window);
    if (!w.renderer) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(w.window);
        SDL_Quit();
        return 1;
    }
    w.UpdateSizes();
    w.visible = (SDL_GetWindowFlags(w.window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;

    if (char* pref = SDL_GetPrefPath(config.organisation.c_str(), config.application.c_str())) {
        Application::SetPersistentDataPath(StripTrailingSeparator(pref));
        SDL_free(pref);
    } else {
        Log::Warning(std::string("No persistent data directory: ") + SDL_GetError());
    }
    Application::SetDataPath(FindDataPath());
    g_clockStart = SDL_GetPerformanceCounter();
    Time::SetRealtimeClock(&RealtimeClock);

    int rc = 0;
    {
        // Art and sounds exist before the first scene is built, so scenes find them by name.
        Renderer renderer(w.renderer, Application::dataPath() + "/assets/fonts/DejaVuSans.ttf");
        renderer.CreateArt();
        AudioBackend audio;
        audio.CreateSounds();
        Engine engine;
        try {
            engine.Boot(config.startScene);
        } catch (...) {
            Log::Exception(std::current_exception(), "boot");
            rc = 1;
        }

        FingerIds fingers;
        bool mouseDown = false;
        DrawerToken haltScreen = 0;
        int vsync = -1;
        bool vsyncWorks = false;
        FramePacer pacer;
        FrameLog frameLog;
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        std::uint64_t last = SDL_GetPerformanceCounter();
        while (rc == 0 && !Application::quitRequested()) {
            const std::uint64_t frameStart = SDL_GetPerformanceCounter();
            const float frameSeconds = static_cast<float>(static_cast<double>(frameStart - last) / freq);
            last = frameStart;

            const bool wasVisible = w.visible;
            if (!PollEvents(w, fingers, mouseDown)) break;
            engine.Step(frameSeconds);
            // A halted game shows why until the window is closed.
            if (Application::halted() && haltScreen == 0) haltScreen = ShowHaltMessage();
            audio.Update();
            if (w.visible != wasVisible) {
                pacer.Restart();
                frameLog.Gap();
            }
            if (w.visible) {
                renderer.DrawFrame();
                // SDL queues the drawing until the present; done now, it is not timed into the present.
                SDL_RenderFlush(w.renderer);
            }

            const int target = Application::targetFrameRate();
            const int wantVsync = target <= 0 ? 1 : 0;
            if (wantVsync != vsync) {
                vsyncWorks = SDL_RenderSetVSync(w.renderer, wantVsync) == 0 && wantVsync == 1 && PresentWaits(w.renderer);
                vsync = wantVsync;
                pacer.Restart();
            }
            // Without working vsync (software or offscreen drivers) the clock paces the frame, up to its
            // present so that presents come evenly. Hidden, it only has to keep the loop from spinning.
            if (!vsyncWorks || !w.visible) pacer.Wait(1.0 / (target > 0 ? target : 60), w.visible);
            if (w.visible) {
                SDL_RenderPresent(w.renderer);
                frameLog.Presented();
            }
        }
        if (haltScreen != 0) UnregisterDrawer(haltScreen);
        if (Application::halted()) rc = 1;
    }
    Time::SetRealtimeClock(nullptr);

    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    return rc;
}

}  // namespace engine::sdl
