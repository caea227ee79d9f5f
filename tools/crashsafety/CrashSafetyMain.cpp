// crashsafety: starts the game's built-in player again and again on one data
// folder, kills it with SIGKILL at a random moment each time, and checks the
// player's store between runs (rules: ProfileHistory.h). Every few starts is
// a shop start instead: a scripted player watches the shop's coin video and
// buys a random skin, and the kill falls anywhere in that run. A last run
// then plays one level to its end on the same folder.
//
//   crashsafety HOMEWARD [--kills N] [--seed S] [--data-dir D] [--assets A]
//               [--min-seconds T] [--max-seconds T] [--shop-every N]
//
// Prints one line per broken rule and "crash-safety: N kills survived";
// exits 1 when a rule was broken, 2 on bad arguments.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/storage/SqliteKeyValueStore.h"
#include "game/foundation/AttrName.h"
#include "tools/crashsafety/KilledRun.h"
#include "tools/crashsafety/ProfileHistory.h"
#include "tools/crashsafety/ProfileSnapshot.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
    std::string homeward;
    int kills = 50;
    std::uint32_t seed = 1;
    std::string dataDir;  // empty: a fresh temporary folder, removed when all went well
    std::string assetsDir;
    double minSeconds = 0.05;
    double maxSeconds = 1.5;
    int shopEvery = 3;  // every n-th start is a shop start; 0: none
};

constexpr double kLastRunSeconds = 120.0;  // the final level to its end
constexpr double kShopRunSeconds = 60.0;   // an unkilled shop start to its end
constexpr int kShopVideoCoins = 100;       // the shop's rewarded video

// The shop start's player (seconds of the run's clock): open the shop, watch
// its coin video (granted about 5 s later), buy a random skin (a highlight
// run of about 4 s), close the shop and quit.
constexpr const char* kShopScript = R"([{"at": 2.0, "tap": "ShopButton"},
 {"at": 5.0, "tap": "BtnVideoBuy"},
 {"at": 12.5, "tap": "BtnCoinBuy"},
 {"at": 19.0, "tap": "BtnClose"},
 {"at": 20.0, "quit": true}])";

std::string make_temp_folder() {
    std::string pattern = (fs::temp_directory_path() / "homeward-crashsafety-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// `player` is "--autoplay[=N]" or "--script FILE".
std::vector<std::string> game_args(const Settings& s, std::vector<std::string> player, std::uint32_t runSeed) {
    std::vector<std::string> args{s.homeward, "--headless"};
    args.insert(args.end(), player.begin(), player.end());
    for (const std::string& a : {std::string("--seed"), std::to_string(runSeed), std::string("--data-dir"), s.dataDir})
        args.push_back(a);
    if (!s.assetsDir.empty()) {
        args.push_back("--assets");
        args.push_back(s.assetsDir);
    }
    return args;
}

std::uintmax_t size_of(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// The error lines a run added to homeward.log after `from` bytes.
std::vector<std::string> new_error_lines(const fs::path& log, std::uintmax_t from) {
    std::vector<std::string> lines;
    std::ifstream in(log);
    in.seekg(static_cast<std::streamoff>(from));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0) lines.push_back(line);
    return lines;
}

int count_wins(const fs::path& output) {
    std::ifstream in(output);
    int wins = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("autoplay level=", 0) == 0) ++wins;
    return wins;
}

class CrashSafetyRun {
public:
    explicit CrashSafetyRun(Settings settings) : m_s(std::move(settings)), m_random(m_s.seed) {}

    // Returns the number of broken rules.
    int Run() {
        m_output = fs::path(m_s.dataDir) / "crashsafety-stdout.txt";
        std::uniform_real_distribution<double> delay(m_s.minSeconds, m_s.maxSeconds);
        // The folder as it was before the first start: the baseline.
        Report("before the first start", m_history.Check(crashsafety::ProfileSnapshot::Read(m_s.dataDir)));
        m_script = fs::path(m_s.dataDir) / "crashsafety-shop.script.json";
        std::ofstream(m_script) << kShopScript;
        int survived = 0;
        for (int kill = 1; kill <= m_s.kills; ++kill) {
            const bool shop = m_s.shopEvery > 0 && kill % m_s.shopEvery == 0 && m_history.completed();
            if (shop ? ShopOnce(kill) : KillOnce(kill, delay(m_random))) ++survived;
        }
        const int lastRunWins = FinishOneLevel();
        std::printf("crash-safety: %d kills survived\n", survived);
        std::printf("crash-safety: level %d -> %d, coins %d, %d level(s) won while being killed, %d after\n",
                    m_history.firstLevel(), m_history.level(), m_history.coins(), m_killedWins, lastRunWins);
        std::printf("crash-safety: %d shop start(s) killed, %d skin(s) bought\n", m_shopKills,
                    m_history.skinsBought());
        return m_broken;
    }

private:
    // One start killed after `seconds`; false when it broke a rule.
    bool KillOnce(int kill, double seconds) {
        const fs::path log = fs::path(m_s.dataDir) / "homeward.log";
        const std::uintmax_t logStart = size_of(log);
        const int winsBefore = count_wins(m_output);
        const std::uint32_t runSeed = m_random();
        crashsafety::KilledRunResult r =
            crashsafety::KilledRun::Run(game_args(m_s, {"--autoplay"}, runSeed), seconds, m_output.string());
        const std::string where = fmt::format("kill {} (seed {}, after {:.2f} s)", kill, runSeed, r.seconds);
        std::vector<std::string> broken;
        if (!r.started) broken.push_back("cannot start " + m_s.homeward);
        if (r.endedBeforeKill) broken.push_back(fmt::format("homeward ended by itself with status {}", r.exitStatus));
        for (const std::string& line : new_error_lines(log, logStart)) broken.push_back("error in the log: " + line);
        for (const std::string& rule : m_history.Check(crashsafety::ProfileSnapshot::Read(m_s.dataDir)))
            broken.push_back(rule);
        m_killedWins += count_wins(m_output) - winsBefore;
        Report(where, broken);
        return broken.empty();
    }

    // A shop start: open the shop, watch its coin video, buy a skin, quit.
    // The first one runs to its end and times the run; after that they are
    // killed in turn at a random moment of the whole run (the video grant
    // among them) or a random moment after the purchase was stored (its
    // highlight run and what follows).
    bool ShopOnce(int kill) {
        TopUpForAPurchase();
        const bool timing = m_shopSeconds <= 0.0;
        const bool afterPurchase = !timing && m_shopStarts++ % 2 == 1;
        const std::uint32_t runSeed = m_random();
        const std::vector<std::string> args = game_args(m_s, {"--script", m_script.string()}, runSeed);
        const fs::path log = fs::path(m_s.dataDir) / "homeward.log";
        const std::uintmax_t logStart = size_of(log);

        // The purchase shows from outside as the stored balance going down.
        int highest = crashsafety::ProfileSnapshot::Read(m_s.dataDir).coins.value_or(0);
        const auto start = std::chrono::steady_clock::now();
        double purchaseAt = -1.0;
        auto purchased = [&] {
            const std::optional<int> coins = crashsafety::ProfileSnapshot::Read(m_s.dataDir).coins;
            if (!coins) return false;
            highest = std::max(highest, *coins);
            if (*coins >= highest) return false;
            purchaseAt = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return true;
        };
        crashsafety::KilledRunResult r;
        if (timing) {
            r = crashsafety::KilledRun::RunUntil(args, purchased, kShopRunSeconds, kShopRunSeconds, m_output.string());
        } else if (afterPurchase) {
            std::uniform_real_distribution<double> delay(0.0, m_afterPurchaseSeconds);
            r = crashsafety::KilledRun::RunUntil(args, purchased, delay(m_random), kShopRunSeconds,
                                                 m_output.string());
        } else {
            std::uniform_real_distribution<double> delay(m_s.minSeconds, std::max(m_s.minSeconds, m_shopSeconds));
            r = crashsafety::KilledRun::Run(args, delay(m_random), m_output.string());
        }
        const std::string where = fmt::format("shop start {} (seed {}, after {:.2f} s{})", kill, runSeed, r.seconds,
                                              afterPurchase ? ", killed after the purchase" : "");
        std::vector<std::string> broken;
        if (!r.started) broken.push_back("cannot start " + m_s.homeward);
        if (r.endedBeforeKill && r.exitStatus != 0)
            broken.push_back(fmt::format("homeward ended with status {}", r.exitStatus));
        for (const std::string& line : new_error_lines(log, logStart)) broken.push_back("error in the log: " + line);
        m_history.AllowGrant(kShopVideoCoins);
        const int boughtBefore = m_history.skinsBought();
        for (const std::string& rule : m_history.Check(crashsafety::ProfileSnapshot::Read(m_s.dataDir)))
            broken.push_back(rule);
        if (timing) {
            if (!r.endedBeforeKill) broken.push_back("the shop start did not end by itself");
            if (m_history.skinsBought() == boughtBefore || purchaseAt < 0.0)
                broken.push_back("the shop start bought no skin");
            m_shopSeconds = r.seconds;
            m_afterPurchaseSeconds = std::max(0.0, r.seconds - purchaseAt);
        } else {
            ++m_shopKills;
        }
        Report(where, broken);
        return broken.empty();
    }

    // A purchase needs the price: the tool adds it to the stored balance
    // when the player has less (a deposit, not a reward).
    void TopUpForAPurchase() {
        auto store = engine::SqliteKeyValueStore::Open(fs::path(m_s.dataDir) / "prefs.sqlite3");
        const int coins = store->GetInt(AttrName::Coins, 0);
        if (coins >= crashsafety::ProfileHistory::kSkinPrice) return;
        store->SetInt(AttrName::Coins, coins + crashsafety::ProfileHistory::kSkinPrice);
        m_history.Deposit(crashsafety::ProfileHistory::kSkinPrice);
    }

    // A last start plays one level to its end on the folder the kills left.
    int FinishOneLevel() {
        const int winsBefore = count_wins(m_output);
        crashsafety::KilledRunResult r =
            crashsafety::KilledRun::Run(game_args(m_s, {"--autoplay=1"}, m_random()), kLastRunSeconds,
                                        m_output.string());
        const int wins = count_wins(m_output) - winsBefore;
        std::vector<std::string> broken;
        if (!r.endedBeforeKill || r.exitStatus != 0)
            broken.push_back(fmt::format("the last run did not end cleanly (status {})", r.exitStatus));
        if (wins != 1) broken.push_back(fmt::format("the last run won {} levels instead of 1", wins));
        for (const std::string& rule : m_history.Check(crashsafety::ProfileSnapshot::Read(m_s.dataDir)))
            broken.push_back(rule);
        Report("last run", broken);
        return wins;
    }

    void Report(const std::string& where, const std::vector<std::string>& broken) {
        for (const std::string& rule : broken) std::printf("crash-safety: %s: %s\n", where.c_str(), rule.c_str());
        std::fflush(stdout);
        m_broken += static_cast<int>(broken.size());
    }

    Settings m_s;
    std::mt19937 m_random;
    crashsafety::ProfileHistory m_history;
    fs::path m_output;
    fs::path m_script;
    double m_shopSeconds = 0.0;           // wall time of an unkilled shop start; 0 until timed
    double m_afterPurchaseSeconds = 0.0;  // ... of it after its purchase was stored
    int m_shopStarts = 0;
    int m_shopKills = 0;
    int m_broken = 0;
    int m_killedWins = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    CLI::App cli{"Kills the game's built-in player at random moments and checks the player's store"};
    cli.add_option("homeward", s.homeward, "The homeward program")->required()->check(CLI::ExistingFile);
    cli.add_option("--kills", s.kills, "Starts to kill")->check(CLI::Range(1, 100000));
    cli.add_option("--seed", s.seed, "Seed of the kill moments and of each run");
    cli.add_option("--data-dir", s.dataDir, "Data folder (default: a fresh temporary one)");
    cli.add_option("--assets", s.assetsDir, "Content folder handed to the game");
    cli.add_option("--min-seconds", s.minSeconds, "Earliest kill after a start")->check(CLI::Range(0.0, 600.0));
    cli.add_option("--max-seconds", s.maxSeconds, "Latest kill after a start")->check(CLI::Range(0.0, 600.0));
    cli.add_option("--shop-every", s.shopEvery, "Every n-th start buys a skin in the shop (0: never)")
        ->check(CLI::Range(0, 100000));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (s.maxSeconds < s.minSeconds) {
        std::fprintf(stderr, "crashsafety: --max-seconds is below --min-seconds\n");
        return 2;
    }
    const bool temporary = s.dataDir.empty();
    if (temporary) s.dataDir = make_temp_folder();
    std::error_code ec;
    fs::create_directories(s.dataDir, ec);
    if (s.dataDir.empty() || !fs::is_directory(s.dataDir, ec)) {
        std::fprintf(stderr, "crashsafety: cannot create the data folder %s\n", s.dataDir.c_str());
        return 2;
    }
    const int broken = CrashSafetyRun(s).Run();
    if (broken > 0) {
        std::printf("crash-safety: %d rule(s) broken; the data folder is kept at %s\n", broken, s.dataDir.c_str());
        return 1;
    }
    if (temporary) fs::remove_all(s.dataDir, ec);
    return 0;
}
