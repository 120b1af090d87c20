// What a save costs the frame. BM_StoreSave is the store's whole Save() of a played save (10 tents,
// 10 areas): serialise, encrypt, write, fsync and rename on the calling thread, which is what every
// wallet change held the frame for before saves went to the background writer. BM_SessionSave is
// what a wallet change holds the frame for now: SavingManager::Save in a running session, which
// builds the file's text and hands it to the writer (its "max_us" is the slowest single call). Beside
// them a bare write of the same number of bytes, with and without fsync. Prints the ratios at the end.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <engine/core/Application.h>

#include "../tests/support/ServiceDoubles.h"
#include "Game/GameManager.h"
#include "Game/SavingManager.h"
#include "Saving/BuildSettings.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDirectory() {
    static const fs::path dir = [] {
        fs::path d = fs::current_path() / "save_bench_data";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void FillPlayedSave(IGameSaveData& save) {
    save.SetPlayerMoney(48210);
    save.SetPlayerTotalJuiceSellAnalytics(1503);
    save.SetPlayedTimeAnalytics(2712.375f);
    save.SetTotalMoneyEarned(913400);
    save.SetMoneyAnalyticsTrigger(920000);
    save.SetHelperIndex(6);
    save.SetHasSeenHowToPlayScreen(true);
    for (int id = 0; id < 10; ++id) {
        save.AllTentsData().TentsData().Set(id, std::make_unique<TentData>(id % 7, id % 5));
        save.AllAreasData().AreasData().Set(id, std::make_unique<AreaData>(id % 2 == 0));
    }
    save.PlayerInventoryData().SetCurrentPurpleEssence(7);
    save.GlobalPotionPriceData().SetPurplePotionPrice(45);
    save.GlobalPotionPriceData().SetOrangePotionPrice(60);
}

std::unique_ptr<IMainGameSavingSystem> MakeStore() {
    engine::Application::SetPersistentDataPath(BenchDirectory().string());
    auto store = GameSaveDataFactory::CreateGameSavingSystem(
        GameSaveDataFactory::CreateCryptographer(std::string(SaveCryptographyKey()), true),
        GameSaveDataFactory::CreateSerializer());
    FillPlayedSave(GameSaveDataFactory::CreateGameSaveData(*store));
    return store;
}

std::size_t SaveFileBytes() {
    static const std::size_t bytes = [] {
        auto store = MakeStore();
        store->Save();
        return static_cast<std::size_t>(fs::file_size(store->GameSavePath()));
    }();
    return bytes;
}

void BareWrite(const std::string& path, const std::string& data, bool sync) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    if (::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) std::abort();
    if (sync && ::fsync(fd) != 0) std::abort();
    ::close(fd);
}

// Times each call of `save` and sets the slowest and the 99.9th percentile, in microseconds, as counters:
// a frame is held up by the slow calls, not the mean.
template <class F>
void TimeEachCall(benchmark::State& state, F&& save) {
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        save();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p999_us"] = micros[std::min(micros.size() - 1, micros.size() * 999 / 1000)];
    state.counters["max_us"] = micros.back();
}

void BM_StoreSave(benchmark::State& state) {
    auto store = MakeStore();
    TimeEachCall(state, [&] { store->Save(); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveFileBytes()));
}
BENCHMARK(BM_StoreSave)->UseRealTime();

void BM_SessionSave(benchmark::State& state) {
    engine::Log::SetConsoleOutput(false);
    ServiceDoubles services;
    services.Install("save_bench");
    engine::SceneManager::RegisterScene("SaveBench", {});
    {
        engine::Engine engine;
        engine.Boot("SaveBench");
        engine::GameObject::Create("Session").AddComponent<GameManager>();
        FillPlayedSave(GameManager::SaveData());
        TimeEachCall(state, [] { SavingManager::Save(); });
        SavingManager::Flush();
        if (SavingManager::CurrentFailure()) state.SkipWithError("a save failed");
    }
    services.Uninstall();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveFileBytes()));
}
BENCHMARK(BM_SessionSave)->UseRealTime();

void BM_BareWriteFsync(benchmark::State& state) {
    const std::string data(SaveFileBytes(), 'A');
    const std::string path = (BenchDirectory() / "bare.sav").string();
    for (auto _ : state) BareWrite(path, data, true);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_BareWriteFsync)->UseRealTime();

void BM_BareWriteNoFsync(benchmark::State& state) {
    const std::string data(SaveFileBytes(), 'A');
    const std::string path = (BenchDirectory() / "bare.sav").string();
    for (auto _ : state) BareWrite(path, data, false);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_BareWriteNoFsync)->UseRealTime();

// The part of Save() that is not file I/O: serialise and encrypt.
void BM_SerializeAndEncrypt(benchmark::State& state) {
    auto store = MakeStore();
    auto serializer = GameSaveDataFactory::CreateSerializer();
    auto cipher = GameSaveDataFactory::CreateCryptographer(std::string(SaveCryptographyKey()), true);
    IGameSaveData& save = store->Load();
    // Timed call by call too: its slowest calls show what the machine itself adds (preemption and the
    // like), beside which the session save's slowest calls are read.
    TimeEachCall(state, [&] { benchmark::DoNotOptimize(cipher->Encrypt(serializer->Serialize<IGameSaveData>(save))); });
}
BENCHMARK(BM_SerializeAndEncrypt);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With --benchmark_report_aggregates_only only the aggregates arrive here: take their mean.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            auto& [sum, count] = realTime[run.run_name.function_name];
            sum += run.GetAdjustedRealTime();
            ++count;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Mean(const std::string& name) {
        auto it = realTime.find(name);
        return it == realTime.end() || it->second.second == 0 ? 0.0 : it->second.first / it->second.second;
    }
    std::map<std::string, std::pair<double, int>> realTime;  // sum and count of the repetitions
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("save file: %zu bytes\n", SaveFileBytes());
    auto ratio = [&reporter](const char* a, const char* b) {
        double ta = reporter.Mean(a), tb = reporter.Mean(b);
        if (ta > 0 && tb > 0) std::printf("%s / %s = %.2fx\n", a, b, ta / tb);
    };
    ratio("BM_StoreSave", "BM_SessionSave");
    ratio("BM_StoreSave", "BM_BareWriteFsync");
    ratio("BM_StoreSave", "BM_BareWriteNoFsync");
    std::error_code ignored;
    fs::remove_all(BenchDirectory(), ignored);
    benchmark::Shutdown();
    return 0;
}
