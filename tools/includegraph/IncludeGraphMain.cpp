// Prints the include graph between the folders of engine/ and game/ and
// checks it against the order written in engine/README.md and game/README.md,
// and every include against the layers (engine < services < game < app).
//
// Usage: includegraph [--check] [--dot] [SOURCE_ROOT]
//   (no option)  the folder graph, one "from -> to (includes)" line per edge
//   --dot        the same graph for Graphviz
//   --check      also lists every include that runs against the order; exit 1 if any
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders of one top folder in the order its README writes, bottom up.
// Folders on one rung ("a, b") are peers that include neither other; folders
// joined by "+" are one unit whose folders may include each other.
struct Order {
    std::map<std::string, int> rung;  // folder -> rung, 0 at the bottom
    std::map<std::string, int> unit;  // folder -> unit id
};

std::string trim(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(trim(text.substr(start, at - start)));
    parts.push_back(trim(text.substr(start)));
    return parts;
}

// The first indented line of the README made of folder names and " < ".
std::optional<Order> read_order(const fs::path& readme) {
    std::ifstream in(readme);
    static const std::regex order_line(R"(^    [a-z]+([ ,+]+[a-z]+)*( < [a-z]+([ ,+]+[a-z]+)*)+\s*$)");
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_match(line, order_line)) continue;
        Order order;
        int rung = 0, unit = 0;
        for (const auto& step : split(trim(line), " < ")) {
            for (const auto& peer : split(step, ",")) {
                for (const auto& folder : split(peer, "+")) {
                    order.rung[folder] = rung;
                    order.unit[folder] = unit;
                }
                ++unit;
            }
            ++rung;
        }
        return order;
    }
    return std::nullopt;
}

// Upward includes a README allows by name: lines "- `folder/File.cpp` → `other/Header.h`, ...".
std::set<std::pair<std::string, std::string>> read_allowed(const fs::path& readme) {
    std::set<std::pair<std::string, std::string>> allowed;
    std::ifstream in(readme);
    static const std::regex entry(R"(^- `([a-z]+/\w+\.cpp)` → (.*)$)");
    static const std::regex target("`([a-z]+/\\w+\\.h)`");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        const std::string from = m[1];
        const std::string rest = m[2];
        for (std::sregex_iterator it(rest.begin(), rest.end(), target), end; it != end; ++it)
            allowed.insert({from, (*it)[1]});
    }
    return allowed;
}

int layer_of(const std::string& top) {
    static const std::map<std::string, int> layers{{"engine", 0}, {"services", 1}, {"game", 2}, {"app", 3}};
    const auto it = layers.find(top);
    return it == layers.end() ? -1 : it->second;
}

struct Include {
    fs::path file;  // relative to the source root
    int line;
    std::string target;  // as written: "engine/scene/Scene.h"
};

std::vector<Include> project_includes(const fs::path& root) {
    std::vector<Include> found;
    static const std::regex include_line(R"re(^\s*#\s*include\s+"([a-z]+/[^"]+)")re");
    for (const char* top : {"engine", "services", "game", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                std::smatch m;
                if (std::regex_search(line, m, include_line))
                    found.push_back({fs::relative(entry.path(), root), number, m[1]});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

// "engine/scene/Scene.h" -> {"engine", "scene"}; a file right under the top folder has no sub-folder.
std::pair<std::string, std::string> top_and_folder(const fs::path& path) {
    auto it = path.begin();
    const std::string top = it->string();
    ++it;
    if (it == path.end()) return {top, ""};
    auto next = it;
    ++next;
    return {top, next == path.end() ? std::string() : it->string()};
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false, dot = false;
    fs::path root = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--dot") dot = true;
        else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: includegraph [--check] [--dot] [SOURCE_ROOT]\n";
            return 0;
        } else root = arg;
    }
    std::map<std::string, Order> orders;
    std::map<std::string, std::set<std::pair<std::string, std::string>>> allowed;
    for (const char* top : {"engine", "game"}) {
        const auto order = read_order(root / top / "README.md");
        if (!order) {
            std::cerr << (root / top / "README.md").string() << ": no folder order line (\"    a < b, c < d\")\n";
            return 2;
        }
        orders[top] = *order;
        allowed[top] = read_allowed(root / top / "README.md");
    }

    std::map<std::pair<std::string, std::string>, int> edges;  // "engine/scene" -> "engine/core": count
    std::vector<std::string> faults;
    for (const auto& inc : project_includes(root)) {
        const auto [fromTop, fromFolder] = top_and_folder(inc.file);
        const auto [toTop, toFolder] = top_and_folder(inc.target);
        const int fromLayer = layer_of(fromTop), toLayer = layer_of(toTop);
        if (toLayer < 0) continue;  // not a project header
        std::ostringstream where;
        where << inc.file.string() << ":" << inc.line << ": includes " << inc.target;
        if (toLayer > fromLayer) {
            faults.push_back(where.str() + " (" + fromTop + " may not include " + toTop + ")");
            continue;
        }
        if (fromTop != toTop || fromFolder == toFolder) continue;
        edges[{fromTop + "/" + fromFolder, toFolder.empty() ? toTop : toTop + "/" + toFolder}]++;
        const auto ordered = orders.find(fromTop);
        if (ordered == orders.end()) continue;
        const Order& order = ordered->second;
        const auto from = order.rung.find(fromFolder), to = order.rung.find(toFolder);
        if (from == order.rung.end() || to == order.rung.end()) {
            faults.push_back(where.str() + " (a folder missing from " + fromTop + "/README.md's order)");
            continue;
        }
        if (order.unit.at(fromFolder) == order.unit.at(toFolder)) continue;  // one unit
        if (to->second < from->second) continue;                             // downwards
        const std::string file = fs::relative(inc.file, fromTop).string();
        const std::string header = fs::relative(fs::path(inc.target), toTop).string();
        if (inc.file.extension() == ".cpp" && allowed[fromTop].count({file, header})) continue;
        faults.push_back(where.str() + " (" + fromFolder + " is not above " + toFolder + " in " + fromTop +
                         "/README.md's order)");
    }

    if (dot) {
        std::cout << "digraph includes {\n  rankdir=BT;\n";
        for (const auto& [edge, count] : edges)
            std::cout << "  \"" << edge.first << "\" -> \"" << edge.second << "\" [label=" << count << "];\n";
        std::cout << "}\n";
    } else {
        for (const auto& [edge, count] : edges)
            std::cout << edge.first << " -> " << edge.second << " (" << count << ")\n";
    }
    if (!check) return 0;
    for (const auto& fault : faults) std::cerr << fault << "\n";
    if (!faults.empty()) {
        std::cerr << faults.size() << " include(s) against the written order\n";
        return 1;
    }
    std::cerr << "every include follows the written order\n";
    return 0;
}
