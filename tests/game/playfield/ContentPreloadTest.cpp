// Content loaded on a helper thread is the content a direct load gives, and
// its faults reach the log only when it is taken, exactly as a direct load
// would have logged them.

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/playfield/ContentLibrary.h"
#include "game/playfield/ContentPreload.h"

namespace {

std::vector<engine::LogEntry> load_logged(const ContentLibrary::TextSource& source, ContentLibrary& into) {
    engine::ScopedLogCapture log;
    into.Load(source);
    return log->Entries();
}

TEST(ContentPreload, GivesWhatADirectLoadGivesAndLogsItsFaultsOnlyWhenTaken) {
    // A tuning file, a broken colours file, and nothing else: every other file is missing.
    const std::map<std::string, std::string> files{{"tuning.json", "{}"}, {"colors.json", "{ \"ballColorSchemes\": "}};
    const ContentLibrary::TextSource source = [&files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    ContentLibrary direct;
    const std::vector<engine::LogEntry> expected = load_logged(source, direct);
    ASSERT_FALSE(expected.empty());

    engine::ScopedLogCapture log;
    ContentPreload preload(source);
    engine::Debug::Log("before the take");
    EXPECT_EQ(log->Entries().size(), 1u) << "the helper's lines are held";
    ContentLibrary taken = preload.Take();
    ASSERT_EQ(log->Entries().size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log->Entries()[i + 1].level, expected[i].level);
        EXPECT_EQ(log->Entries()[i + 1].message, expected[i].message);
    }
    EXPECT_EQ(taken.errors.Messages(), direct.errors.Messages());
}

}  // namespace
