// A process killed with SIGKILL at any moment of a save leaves a save file the reader takes: the old
// content or the new, never a torn file. DEADWAVE_KILL_ROUNDS raises the number of kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "menu/save/SaveFiles.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// A forked child saves the coin and hero files in an endless loop until the parent kills it after
// a random delay; the parent then loads both files and inspects the folder. The generation number
// changes the hero record's flags and asks for 30 to 79 entries, so successive saves differ in
// content and length.
HeroData Generation(int g) {
    HeroData d(30 + static_cast<size_t>(g % 50));
    for (size_t i = 0; i < d.heroBuy.size(); ++i) d.heroBuy[i] = (i + static_cast<size_t>(g)) % 3 == 0;
    d.heroSelected[static_cast<size_t>(g) % d.heroSelected.size()] = true;
    return d;
}

TEST(KillDuringSave, TheReaderNeverRejectsWhatIsLeft) {
    const char* env = std::getenv("DEADWAVE_KILL_ROUNDS");
    const int rounds = env ? std::max(1, std::atoi(env)) : 25;
    TempDir dir;
    const DataFolder folder(dir.path());
    CoinBank bank;
    // Both files exist before the first fork, so a kill that lands before the child finishes a
    // save still leaves something to load.
    ASSERT_TRUE(SaveFiles::Save(folder, bank));
    ASSERT_TRUE(SaveFiles::Save(folder, Generation(0)));
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int leftTemp = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this loop, so it cannot reach the parent's checks or the removal
        // of the shared folder.
        if (pid == 0) {
            for (int g = 1;; ++g) {
                CoinBank b;
                b.totalCoins = g;
                SaveFiles::Save(folder, b);
                SaveFiles::Save(folder, Generation(g));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting for the child's end means no writer is alive while the files are read.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        CoinBank b;
        // The child only writes counts from 1 up, so a -1 left here would show that Load did not
        // fill the record.
        b.totalCoins = -1;
        HeroData h;
        ASSERT_EQ(SaveFiles::Load(folder, b), SaveFiles::LoadResult::Loaded) << "round " << round;
        ASSERT_EQ(SaveFiles::Load(folder, h), SaveFiles::LoadResult::Loaded) << "round " << round;
        EXPECT_GE(b.totalCoins, 0);
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            ASSERT_EQ(name.find(".damaged"), std::string::npos) << name;
            if (name.find(".tmp-") != std::string::npos) {
                // A leftover temporary file is allowed; removing it keeps later rounds from
                // counting it again.
                ++leftTemp;
                std::filesystem::remove(e.path());
            }
        }
    }
    std::printf("killed %d saving processes; every save file read back; %d temporary files left behind\n",
                rounds, leftTemp);
}

}  // namespace
}  // namespace dw::test
