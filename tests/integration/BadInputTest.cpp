// The real program, headless, given bad input of every kind it reads: a
// broken player's store, a data folder it cannot write, each content file
// broken in turn, a services configuration of wrong types and unknown
// command-line options. Each case must name the file or key and the reason
// in one error line and go on with what is valid: exit 0, and where valid
// levels are left the built-in player still wins one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kWinLimit = "600";     // game seconds; level 1 takes well under a minute
constexpr const char* kIdleLimit = "20";     // game seconds for runs left without a playable level

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// An "[error]" or "[warn]" line holding every one of `words`, or "".
std::string problem_line_with(const std::string& err, const std::vector<std::string>& words) {
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[error] ", 0) != 0 && line.rfind("[warn] ", 0) != 0) continue;
        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return line.find(w) != std::string::npos; }))
            return line;
    }
    return "";
}

// Any line of `text` holding every one of `words`, or "".
std::string line_with(const std::string& text, const std::vector<std::string>& words) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return line.find(w) != std::string::npos; }))
            return line;
    return "";
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

std::string read_file(const fs::path& path) { return test::read_all(path.string()); }

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void edit_json(const fs::path& path, const std::function<void(Json&)>& edit) {
    Json document = Json::parse(read_file(path));
    edit(document);
    write_file(path, document.dump(2));
}

// Keeps the first `bytes` of a file.
void cut_file(const fs::path& path, std::size_t bytes) { write_file(path, read_file(path).substr(0, bytes)); }

// The entries of an array member without those whose `field` is `value`.
void drop_entries(Json& array, const std::string& field, const std::string& value) {
    array.erase(std::remove_if(array.begin(), array.end(), [&](const Json& e) { return e.value(field, "") == value; }),
                array.end());
}

// A data folder and a private copy of the content for one run.
struct Sandbox {
    test::TempFolder root;
    fs::path assets = root / "assets";
    fs::path data = root / "data";

    Sandbox() { fs::copy(HOMEWARD_TEST_ASSETS, assets, fs::copy_options::recursive); }

    std::vector<std::string> Args(const std::string& limit, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{HOMEWARD_BINARY, "--headless", "--autoplay=1", "--seed", "7", "--seconds",
                                      limit, "--assets", assets.string(), "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    test::ProgramResult Play(std::vector<std::string> extra = {}) const {
        return test::RunProgram(Args(kWinLimit, std::move(extra)));
    }
};

void expect_one_win(const test::ProgramResult& run, const std::string& name) {
    EXPECT_EQ(run.exitCode, 0) << name << "\n" << run.err;
    EXPECT_EQ(lines_starting(run.out, "autoplay level=").size(), 1u) << name << ": no level won\n" << run.out;
}

int stored_level(const fs::path& data) {
    auto store = engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3");
    return store->GetInt("LevelNum", -1);
}

// Runs the program with `folder` bind-mounted read-only in a mount namespace
// of its own (root ignores file permissions, a read-only mount it cannot).
// Exit code 77: no namespace could be made here.
test::ProgramResult run_with_read_only_folder(const fs::path& folder, std::vector<std::string> args) {
    test::TempFolder tmp;
    const std::string outPath = (tmp / "out").string(), errPath = (tmp / "err").string();
    const std::string dir = folder.string();
    const std::string uidMap = "0 " + std::to_string(getuid()) + " 1", gidMap = "0 " + std::to_string(getgid()) + " 1";
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto write_proc = [](const char* path, const std::string& text) {
        int fd = open(path, O_WRONLY);
        if (fd < 0) return false;
        bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(fd);
        return ok;
    };

    pid_t pid = fork();
    if (pid == 0) {
        if (unshare(CLONE_NEWNS) != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
            if (!write_proc("/proc/self/setgroups", "deny") || !write_proc("/proc/self/uid_map", uidMap) ||
                !write_proc("/proc/self/gid_map", gidMap))
                _exit(77);
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            _exit(77);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(77);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    test::ProgramResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = test::read_all(outPath);
    result.err = test::read_all(errPath);
    return result;
}

// Runs the program with files it writes limited to `bytes` (writes past the
// limit fail as on a full disk); standard output and error, together, are
// read through a pipe, which the limit does not touch.
test::ProgramResult run_with_file_size_limit(std::vector<std::string> args, rlim_t bytes) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a full disk sends no signal: the write just fails
        rlimit limit{bytes, bytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(77);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    test::ProgramResult result;
    char chunk[65536];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) result.err.append(chunk, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = result.err;
    return result;
}

std::size_t lines_with(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) count += line.find(part) != std::string::npos;
    return count;
}

}  // namespace

// Every content file broken in turn. `mentions` must all stand in one error
// line; `wins` says whether valid levels are left for the player to win one.
TEST(BadInput, EachBrokenContentFileIsNamedAndTheGameGoesOnWithTheRest) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& assets)> breakIt;
        std::vector<std::string> mentions;
        bool wins = true;
    };
    const Case cases[] = {
        {"level: syntax error", [](const fs::path& a) { cut_file(a / "levels/1.json", 200); },
         {"levels/1.json", "JSON syntax error"}},
        {"level: wrong type", [](const fs::path& a) { edit_json(a / "levels/1.json", [](Json& j) { j["BallCount"] = "twenty"; }); },
         {"levels/1.json", "'BallCount'", "expected integer, got string"}},
        {"level: board index out of range",
         [](const fs::path& a) { edit_json(a / "levels/1.json", [](Json& j) { j["boardIndex"] = 99; }); },
         {"levels/1.json", "'boardIndex'", "board 99 does not exist"}},
        {"level: unknown colour",
         [](const fs::path& a) { edit_json(a / "levels/1.json", [](Json& j) { j["colorsInLevel"][1] = "Reddish"; }); },
         {"levels/1.json", "colorsInLevel[1]", "unknown BallColor \"Reddish\""}},
        {"level list: missing level template",
         [](const fs::path& a) {
             edit_json(a / "LevelConfig.json", [](Json& j) { j["levels"].insert(j["levels"].begin(), "levels/999.json"); });
         },
         {"levels/999.json", "file not found"}},
        {"level list: wrong type",
         [](const fs::path& a) { edit_json(a / "LevelConfig.json", [](Json& j) { j["levels"][2] = 3; }); },
         {"LevelConfig.json", "'levels[2]'", "expected string, got number"}},
        {"board: syntax error", [](const fs::path& a) { write_file(a / "boards/Board2.json", "{ \"name\": "); },
         {"boards/Board2.json", "JSON syntax error"}},
        {"board: wrong type",
         [](const fs::path& a) { edit_json(a / "boards/Board3.json", [](Json& j) { j["name"] = 3; }); },
         {"boards/Board3.json", "'name'", "expected string, got number"}},
        {"board list: a board missing",
         [](const fs::path& a) { fs::remove(a / "boards/Board4.json"); },
         {"boards/Board4.json", "file not found"}},
        {"balls: wrong type",
         [](const fs::path& a) { edit_json(a / "balls.json", [](Json& j) { j["ballTemplates"][1]["mass"] = "heavy"; }); },
         {"balls.json", "ballTemplates[1].mass", "expected number, got string"}},
        {"balls: missing template",
         [](const fs::path& a) { edit_json(a / "balls.json", [](Json& j) { drop_entries(j["ballTemplates"], "ballShape", "Cube"); }); },
         {"no ball template for Cube in balls.json"}},
        {"colours: wrong type",
         [](const fs::path& a) { edit_json(a / "colors.json", [](Json& j) { j["ballColorSchemes"][0]["UIColor"] = 12; }); },
         {"colors.json", "ballColorSchemes[0].UIColor", "got 12"}},
        {"colours: missing scheme",
         [](const fs::path& a) {
             edit_json(a / "colors.json", [](Json& j) { drop_entries(j["ballColorSchemes"], "ballColor", "Red"); });
         },
         {"no colour scheme for Red in colors.json"}},
        {"skins: syntax error", [](const fs::path& a) { write_file(a / "SkinConfig.json", "{"); },
         {"SkinConfig.json", "JSON syntax error"}},
        {"skins: wrong type", [](const fs::path& a) { edit_json(a / "SkinConfig.json", [](Json& j) { j["skinPacks"] = "all"; }); },
         {"SkinConfig.json", "skinPacks", "expected"}},
        // Screens no first frame shows: their layouts are read just after it.
        {"shop layout: syntax error", [](const fs::path& a) { write_file(a / "ui/layouts/shop.json", "{\"root\": "); },
         {"ui/layouts/shop.json", "JSON syntax error"}},
        {"skin reward layout: wrong type",
         [](const fs::path& a) { write_file(a / "ui/layouts/skin_reward.json", R"({"root": 7})"); },
         {"ui/layouts/skin_reward.json", "root"}},
        {"tuning: syntax error", [](const fs::path& a) { write_file(a / "tuning.json", "{\"magTube\": {"); },
         {"tuning.json", "JSON syntax error"}},
        {"tuning: wrong type",
         [](const fs::path& a) { edit_json(a / "tuning.json", [](Json& j) { j["magTube"]["magnetForce"] = "strong"; }); },
         {"tuning.json", "magTube.magnetForce", "expected number, got string"}},
        {"stage table: missing", [](const fs::path& a) { fs::remove(a / "Table/level.0.json"); },
         {"Table/level.0.json", "could not be loaded"}},
        {"stage table: wrong type",
         [](const fs::path& a) { write_file(a / "Table/level.0.json", R"([{"StageId": "one", "Point": 100}])"); },
         {"Table/level.0.json", "StageId"}},
        // Files every level needs: nothing is left to play. The game itself
        // still runs; the built-in player says so and stops with a failure.
        {"colours: syntax error", [](const fs::path& a) { write_file(a / "colors.json", "{\"ballColorSchemes\": ["); },
         {"colors.json", "JSON syntax error"}, false},
        {"balls: syntax error", [](const fs::path& a) { write_file(a / "balls.json", "["); },
         {"balls.json", "JSON syntax error"}, false},
        {"board list: wrong type", [](const fs::path& a) { write_file(a / "boards/index.json", R"({"boards": 5})"); },
         {"boards/index.json", "'boards'", "expected array"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        c.breakIt(box.assets);
        auto run = test::RunProgram(box.Args(c.wins ? kWinLimit : kIdleLimit));
        EXPECT_NE(problem_line_with(run.err, c.mentions), "") << "no error line naming the fault:\n" << run.err;
        if (c.wins) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(lines_starting(run.out, "autoplay level=").size(), 1u) << "no level won\n" << run.out;
        } else {
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_NE(problem_line_with(run.err, {"no level could be loaded"}), "") << run.err;
            EXPECT_NE(problem_line_with(run.err, {"autoplay: no level can be played"}), "") << run.err;
        }
    }
}

TEST(BadInput, ABrokenStoreIsKeptAsideAndTheGameStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> breakIt;
        const char* reason;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { write_file(f, std::string(4096, 'x')); }, "file is not a database"},
        {"truncated", [](const fs::path& f) { cut_file(f, 2000); }, "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        expect_one_win(box.Play(), "first start");
        ASSERT_EQ(stored_level(box.data), 2);
        const fs::path file = box.data / "prefs.sqlite3";
        c.breakIt(file);
        const std::string broken = read_file(file);

        auto run = box.Play();
        const std::string line = problem_line_with(run.err, {file.string(), c.reason, "prefs.sqlite3.corrupt-1", "fresh"});
        EXPECT_NE(line, "") << run.err;
        expect_one_win(run, c.name);
        EXPECT_EQ(lines_starting(run.out, "autoplay level=1 ").size(), 1u) << "a fresh start plays level 1\n" << run.out;
        EXPECT_EQ(read_file(box.data / "prefs.sqlite3.corrupt-1"), broken) << "the broken file is kept as it was";
        EXPECT_EQ(stored_level(box.data), 2);
    }
}

TEST(BadInput, AFileWhereTheDataFolderShouldBeLeavesTheGameRunningInMemory) {
    Sandbox box;
    write_file(box.data, "not a folder");
    auto run = box.Play();
    EXPECT_NE(problem_line_with(run.err, {"cannot create the data folder", box.data.string()}), "") << run.err;
    EXPECT_NE(problem_line_with(run.err, {"prefs store", "kept in memory only"}), "") << run.err;
    expect_one_win(run, "data folder is a file");
    EXPECT_EQ(read_file(box.data), "not a folder");
}

TEST(BadInput, AReadOnlyDataFolderIsPlayedFromWithChangesInMemory) {
    Sandbox box;
    expect_one_win(box.Play(), "first start");
    ASSERT_EQ(stored_level(box.data), 2);
    const std::string before = read_file(box.data / "prefs.sqlite3");

    auto run = run_with_read_only_folder(box.data, box.Args(kWinLimit));
    if (run.exitCode == 77) GTEST_SKIP() << "no mount namespace here to make a read-only folder";
    EXPECT_NE(problem_line_with(run.err, {"prefs.sqlite3", "cannot be written", "kept in memory only"}), "") << run.err;
    expect_one_win(run, "read-only data folder");
    EXPECT_EQ(lines_starting(run.out, "autoplay level=2 ").size(), 1u) << "the stored level is played\n" << run.out;
    EXPECT_EQ(read_file(box.data / "prefs.sqlite3"), before);
    // Saved on every change, reported once.
    std::size_t notificationWarnings = 0;
    for (const std::string& line : lines_starting(run.err, "[warn]"))
        if (line.find("notifications.json") != std::string::npos) ++notificationWarnings;
    EXPECT_EQ(notificationWarnings, 1u) << run.err;
}

TEST(BadInput, ServicesConfigurationOfWrongTypesKeepsTheDefaults) {
    Sandbox box;
    const fs::path config = box.root / "services.json";
    write_file(config, R"({"device": {"screen": "big", "displayScale": "x"},
                          "analytics": {"readyAfterSeconds": "soon"}, "remoteConfig": 7})");
    auto run = box.Play({"--services", config.string()});
    for (std::vector<std::string> words : {std::vector<std::string>{"'device.screen'", "got \"big\""},
                                           {"'device.displayScale'", "must be a number"},
                                           {"'analytics.readyAfterSeconds'", "must be a number"},
                                           {"'remoteConfig'", "must be an object"}}) {
        words.push_back(config.string());
        EXPECT_NE(problem_line_with(run.err, words), "") << words[0] << "\n" << run.err;
    }
    expect_one_win(run, "services of wrong types");
}

// Input nested far deeper than any real document, given to each reader in
// turn. Each names the file and the fault in one short line (no echo of the
// whole value) and the run goes on with what is valid, or, for the services
// configuration, stops with the reason.
TEST(BadInput, DeeplyNestedInputIsRefusedByNameByEveryReader) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    struct Case {
        const char* name;
        // Places the input; returns extra arguments.
        std::function<std::vector<std::string>(const Sandbox&)> place;
        std::vector<std::string> mentions;
        int exitCode = 0;
    };
    const Case cases[] = {
        {"services file",
         [&](const Sandbox& b) {
             write_file(b.root / "services.json", "{\"device\": " + deep + "}");
             return std::vector<std::string>{"--services", (b.root / "services.json").string()};
         },
         {"services.json", "nested deeper than 100 levels"}, 2},
        {"a long value in the services file",
         [&](const Sandbox& b) {
             write_file(b.root / "services.json", R"({"device": {"screen": [1)" + repeated(",1", 200000) + "]}}");
             return std::vector<std::string>{"--services", (b.root / "services.json").string()};
         },
         {"services.json", "'device.screen'"}},
        {"input script",
         [&](const Sandbox& b) {
             write_file(b.root / "script.json", "[{\"at\": 1, \"press\": " + deep + "}]");
             return std::vector<std::string>{"--script", (b.root / "script.json").string()};
         },
         {"script.json", "nested deeper than 100 levels"}},
        {"a long value in the input script",
         [&](const Sandbox& b) {
             write_file(b.root / "script.json", R"([{"at": 1, "press": [7)" + repeated(",7", 200000) + "]}]");
             return std::vector<std::string>{"--script", (b.root / "script.json").string()};
         },
         {"script.json", "entry 0", "'press'"}},
        {"notifications file",
         [&](const Sandbox& b) {
             fs::create_directories(b.data);
             write_file(b.data / "notifications.json", "{\"channels\": " + deep + "}");
             return std::vector<std::string>{};
         },
         {"notifications.json", "nested deeper than 100 levels"}},
        {"level template",
         [&](const Sandbox& b) {
             edit_json(b.assets / "levels/1.json", [](Json& j) { j["BallCount"] = "PLACEHOLDER"; });
             std::string text = read_file(b.assets / "levels/1.json");
             text.replace(text.find("\"PLACEHOLDER\""), 13, deep);
             write_file(b.assets / "levels/1.json", text);
             return std::vector<std::string>{};
         },
         {"levels/1.json", "nested deeper than 100 levels"}},
        {"stage table",
         [&](const Sandbox& b) {
             write_file(b.assets / "Table/level.0.json", deep);
             return std::vector<std::string>{};
         },
         {"Table/level.0.json", "nested deeper than 100 levels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        auto run = box.Play(c.place(box));
        const std::string line = line_with(run.err, c.mentions);
        EXPECT_NE(line, "") << "no error line naming the fault:\n" << run.err.substr(0, 4000);
        EXPECT_LT(line.size(), 400u) << "the value is not echoed whole";
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.substr(0, 4000);
        if (c.exitCode == 0) {
            EXPECT_EQ(lines_starting(run.out, "autoplay level=").size(), 1u) << run.out;
        }
    }
}

// Endless inputs: a FIFO (which an ordinary open would wait on for good), a
// device that never ends, and a file far larger than any real one, in the
// place of each file the program reads or appends to. Each is named with
// its kind in one line and nothing waits or fills the memory; the run goes on
// without that file, or, for the services configuration, stops with the reason.
TEST(BadInput, EndlessInputsAreRefusedByNameByEveryReader) {
    auto fifo = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    };
    auto huge = [](const fs::path& path) {  // a sparse gigabyte
        write_file(path, "[");
        fs::resize_file(path, 1u << 30);
    };
    struct Case {
        const char* name;
        std::function<std::vector<std::string>(const Sandbox&)> place;  // returns extra arguments
        std::vector<std::string> mentions;
        int exitCode = 0;
    };
    const Case cases[] = {
        {"log file is a FIFO", [&](const Sandbox& b) { fifo(b.data / "homeward.log"); return std::vector<std::string>{}; },
         {"cannot write the log file", "homeward.log", "not a regular file (a FIFO)"}},
        {"analytics file is a FIFO",
         [&](const Sandbox& b) { fifo(b.data / "analytics.jsonl"); return std::vector<std::string>{}; },
         {"analytics.jsonl", "not a regular file (a FIFO)"}},
        {"notifications file is a FIFO",
         [&](const Sandbox& b) { fifo(b.data / "notifications.json"); return std::vector<std::string>{}; },
         {"notifications.json", "not a regular file (a FIFO)", "moved to"}},
        {"services file is a FIFO",
         [&](const Sandbox& b) { fifo(b.root / "services.json"); return std::vector<std::string>{"--services", (b.root / "services.json").string()}; },
         {"services.json", "not a regular file (a FIFO)"}, 2},
        {"services file is /dev/zero", [](const Sandbox&) { return std::vector<std::string>{"--services", "/dev/zero"}; },
         {"/dev/zero", "not a regular file (a character device)"}, 2},
        {"services file of a gigabyte",
         [&](const Sandbox& b) { huge(b.root / "services.json"); return std::vector<std::string>{"--services", (b.root / "services.json").string()}; },
         {"services.json", "larger than 4 MB"}, 2},
        {"script is a FIFO",
         [&](const Sandbox& b) { fifo(b.root / "script.json"); return std::vector<std::string>{"--script", (b.root / "script.json").string()}; },
         {"script.json", "cannot read the input script", "not a regular file (a FIFO)"}},
        {"script is /dev/zero", [](const Sandbox&) { return std::vector<std::string>{"--script", "/dev/zero"}; },
         {"/dev/zero", "cannot read the input script", "a character device"}},
        {"script of a gigabyte",
         [&](const Sandbox& b) { huge(b.root / "script.json"); return std::vector<std::string>{"--script", (b.root / "script.json").string()}; },
         {"script.json", "larger than 64 MB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        auto run = box.Play(c.place(box));
        EXPECT_NE(line_with(run.err, c.mentions), "") << "no line naming the fault:\n" << run.err.substr(0, 4000);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.substr(0, 4000);
        if (c.exitCode == 0) {
            EXPECT_EQ(lines_starting(run.out, "autoplay level=").size(), 1u) << run.out;
        }
    }
}

// A disk that fills up: the first failed write of the log and of the
// analytics file is reported once on standard error, and the game plays on.
TEST(BadInput, AFullDiskIsReportedOncePerFileAndTheGameKeepsPlaying) {
    Sandbox box;
    std::vector<std::string> args = box.Args(kWinLimit);
    args[2] = "--autoplay=3";
    auto run = run_with_file_size_limit(args, 2048);
    ASSERT_NE(run.exitCode, 77) << "no file size limit could be set";
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 4000);
    EXPECT_EQ(lines_starting(run.out, "autoplay level=").size(), 3u) << "the game plays on";
    const std::string log = (box.data / "homeward.log").string(), analytics = (box.data / "analytics.jsonl").string();
    EXPECT_EQ(lines_with(run.err, "cannot write the log file " + log + ": File too large"), 1u) << run.err.substr(0, 4000);
    EXPECT_EQ(lines_with(run.err, "cannot write " + analytics + ": File too large"), 1u) << run.err.substr(0, 4000);
}

// A file of many bad entries of one kind: the first few are named, then a
// count of the rest, instead of one line per entry.
TEST(BadInput, ManyBadEntriesOfOneKindGiveAFewLinesAndACount) {
    constexpr int kBad = 20000;
    auto many = [](const std::string& entry) {
        std::string list = entry;
        for (int i = 1; i < kBad; ++i) list += "," + entry;
        return list;
    };
    struct Case {
        const char* name;
        std::function<std::vector<std::string>(const Sandbox&)> place;  // returns extra arguments
        std::string file;     // every line about the entries names it
        std::string summary;  // the count line
    };
    const Case cases[] = {
        {"notifications file",
         [&](const Sandbox& b) {
             fs::create_directories(b.data);
             write_file(b.data / "notifications.json", "{\"scheduled\": [" + many("{\"id\": \"x\"}") + "]}");
             return std::vector<std::string>{};
         },
         "notifications.json", "dropped scheduled entries: 19995 more not shown"},
        {"input script",
         [&](const Sandbox& b) {
             write_file(b.root / "script.json", "[" + many("{\"at\": -1, \"press\": [1, 1]}") + "]");
             return std::vector<std::string>{"--script", (b.root / "script.json").string()};
         },
         "script.json", "bad entries: 19995 more not shown"},
        {"services file",
         [&](const Sandbox& b) {
             Json doc = Json::object();
             for (int i = 0; i < kBad; ++i) doc["unknown" + std::to_string(i)] = i;
             write_file(b.root / "services.json", doc.dump());
             return std::vector<std::string>{"--services", (b.root / "services.json").string()};
         },
         "services.json", "unknown keys: 19995 more not shown"},
        {"level template",
         [&](const Sandbox& b) {
             edit_json(b.assets / "levels/2.json", [&](Json& j) { j["colorsInLevel"] = Json::parse("[" + many("\"Reddish\"") + "]"); });
             return std::vector<std::string>{};
         },
         "levels/2.json", "levels/2.json: more errors: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        auto run = box.Play(c.place(box));
        expect_one_win(run, c.name);
        EXPECT_LE(lines_with(run.err, c.file), 8u) << run.err.substr(0, 4000);
        EXPECT_NE(line_with(run.err, {c.summary}), "") << run.err.substr(0, 4000);
    }
}

TEST(BadInput, UnknownOrIncompleteOptionsExitWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--autoplay=many"}, "--autoplay"},
        {{"--autoplay=-2"}, "--autoplay"},
        {{"--headless", "--data-dir"}, "--data-dir"},
        {{"-x"}, "-x"},
        {{"--headless", "stray-argument"}, "stray-argument"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{HOMEWARD_BINARY};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = test::RunProgram(args);
        EXPECT_EQ(r.exitCode, 2) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
}
