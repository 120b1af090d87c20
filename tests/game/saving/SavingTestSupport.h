#pragma once
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <engine/core/Application.h>
#include <gtest/gtest.h>

namespace saving_test {

namespace fs = std::filesystem;

// The compact JSON of a new save.
inline const std::string kNewSaveJson =
    R"({"PlayerMoney":0,"PlayerTotalJuiceSellAnalytics":0,"PlayedTimeAnalytics":0.0,"TotalMoneyEarned":0,)"
    R"("MoneyAnalyticsTrigger":0,"HelperIndex":0,"HasSeenHowToPlayScreen":false,"AllAreasData":{"AreasData":{}},)"
    R"("AllTentsData":{"TentsData":{}},"CashierData":{"PaymentProcessTimeUpgradeLevel":0},"PlayerInventoryData":)"
    R"({"CurrentPurpleEssence":0,"CurrentOrangeEssence":0,"CurrentPurplePotions":0,"CurrentOrangePotions":0},)"
    R"("BuyerSpawningData":{"SpawningCapUpgradeLevel":0},"GlobalPotionPriceData":{"PurplePotionPrice":0,)"
    R"("OrangePotionPrice":0}})";

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Runs a shell command and returns its standard output; fails the test on a non-zero exit.
inline std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run: " << command;
        return output;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return output;
}

// While it lives, writes that take a regular file past `bytes` fail with EFBIG, as on a full disk.
// Unlike permission bits this binds root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the error, not the signal, reaches the writer
        rlimit limit{bytes, saved_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// A fresh directory as the persistent data path, removed afterwards.
class TempDataDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "potion-saving-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        root = buffer.data();
        engine::Application::SetPersistentDataPath(root.string());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path SaveDirectory() const { return root / "Saves"; }
    fs::path SavePath() const { return root / "Saves" / "playerSave.sav"; }

    fs::path root;
};

}  // namespace saving_test
