// Feeds arbitrary bytes to the settings loader. The first byte picks one of the real settings files
// (in name order); the rest replaces that file in a copy of the real folder, and the whole folder is
// then loaded and checked as the game's start does. An AssetError that names a settings file is a
// fine outcome; any other exception, an error naming no settings file, or a crash is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LevelSettings.h"
#include "Scenes.h"
#include "engine/assets/AssetStore.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path dir;
    std::vector<std::string> names;      // asset names, sorted
    std::vector<std::string> originals;  // their real texts
    std::size_t replaced = 0;
    bool dirty = false;
};

void WriteFile(const fs::path& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

Folder& Scratch() {
    static Folder folder = [] {
        Folder f;
        content::RegisterContent();
        const fs::path real = fs::path(POTION_ASSETS_SOURCE_DIR) / "settings";
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        f.dir = base / ("potion_settings_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(f.dir);
        fs::create_directories(f.dir);
        f.names = engine::AssetStore(real).Names();
        for (const std::string& name : f.names) {
            std::ifstream in(real / (name + ".json"), std::ios::binary);
            f.originals.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            WriteFile(f.dir / (name + ".json"), f.originals.back().data(), f.originals.back().size());
        }
        if (f.names.empty()) {
            std::fprintf(stderr, "no settings files in %s\n", real.c_str());
            std::abort();
        }
        return f;
    }();
    return folder;
}

bool NamesASettingsFile(const Folder& f, const std::string& file) {
    const std::string leaf = fs::path(file).filename().string();
    for (const std::string& name : f.names)
        if (leaf == name + ".json") return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Folder& f = Scratch();
    const std::size_t pick = data[0] % f.names.size();
    if (f.dirty && f.replaced != pick)
        WriteFile(f.dir / (f.names[f.replaced] + ".json"), f.originals[f.replaced].data(), f.originals[f.replaced].size());
    WriteFile(f.dir / (f.names[pick] + ".json"), reinterpret_cast<const char*>(data) + 1, size - 1);
    f.replaced = pick;
    f.dirty = true;
    engine::AssetStore store(f.dir);
    try {
        content::LoadSettings(store);
    } catch (const engine::AssetError& e) {
        if (!NamesASettingsFile(f, e.file())) {
            std::fprintf(stderr, "an asset error names no settings file: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
