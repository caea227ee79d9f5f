#include "services/ServicesConfig.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace services {
namespace {

using Json = ServicesConfig::Json;

std::string write_temp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("homeward_services_" + name);
    std::ofstream(path) << text;
    return path.string();
}

TEST(ServicesConfigTest, BuiltInDefaultsAreTheShippedFileAndPassTheirOwnChecks) {
    auto result = ServicesConfig::Load(std::string(HOMEWARD_TEST_ASSETS) + "/services.json", "");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.issues.empty());
    EXPECT_EQ(result.config.Document(), ServicesConfig().Document());
    EXPECT_EQ(result.config.String("device.platform"), "android");
    EXPECT_EQ(result.config.String("ads.ids.UnityAd.android.SkinReward"), "skin");
}

TEST(ServicesConfigTest, MergesObjectsKeyByKeyAndReplacesOtherValues) {
    ServicesConfig config;
    engine::ScopedLogCapture log;
    auto issues = config.Merge(Json::parse(R"({
        "device": {"country": "TR", "screen": [720, 1280]},
        "remoteConfig": {"fetch": {"result": "throttled"}, "values": {"ad_banner": "{}", "extra": "x"}},
        "ads": {"FBAd": {"fill": 0.25},
                "units": {"video": {"fill": 0.0}},
                "ids": {"AdMob": {"android": {"banner": ["only"]}}}}
    })"), "user.json");
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(log->Entries().size(), 0u);
    EXPECT_EQ(config.String("device.country"), "TR");
    EXPECT_EQ(config.String("device.model"), "Pixel 7");  // sibling kept
    EXPECT_EQ(config.At("device.screen"), Json::parse("[720, 1280]"));
    EXPECT_EQ(config.String("remoteConfig.fetch.result"), "throttled");
    EXPECT_DOUBLE_EQ(config.Number("remoteConfig.fetch.afterSeconds"), 2.0);
    EXPECT_EQ(config.String("remoteConfig.values.extra"), "x");
    EXPECT_EQ(config.String("remoteConfig.values.ad_inter"), "");
    EXPECT_DOUBLE_EQ(config.Number("ads.FBAd.fill"), 0.25);
    EXPECT_DOUBLE_EQ(config.Number("ads.AdMob.fill"), 1.0);
    EXPECT_EQ(config.At("ads.units.video"), Json::parse(R"({"fill": 0.0})"));
    EXPECT_EQ(config.At("ads.ids.AdMob.android.banner"), Json::parse(R"(["only"])"));
    EXPECT_EQ(config.At("ads.ids.AdMob.android.interstitial").size(), 3u);
}

TEST(ServicesConfigTest, UnknownKeysAreWarningsNamingTheKeyPath) {
    ServicesConfig config;
    engine::ScopedLogCapture log;
    auto issues = config.Merge(Json::parse(R"({"devise": 1, "ads": {"AdMob": {"colour": "red"},
                                               "units": {"u1": {"supported": false}}}})"),
                               "user.json");
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(issues[0].path, "devise");
    EXPECT_EQ(issues[1].path, "ads.AdMob.colour");
    EXPECT_EQ(issues[2].path, "ads.units.u1.supported");
    for (const auto& issue : issues) EXPECT_EQ(issue.severity, ConfigIssue::Severity::Warning);
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Warning,
                                   "services config user.json: unknown key 'ads.AdMob.colour' ignored"));
    EXPECT_FALSE(config.At("ads.units").contains("u1"));
}

TEST(ServicesConfigTest, WrongValuesAreErrorsNamingPathAndExpectationAndKeepTheDefault) {
    struct Case {
        const char* document;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"device": {"platform": 3}})", "device.platform", "must be a text"},
        {R"({"device": {"platform": "symbian"}})", "device.platform", "one of \"android\", \"ios\", \"desktop\""},
        {R"({"device": "phone"})", "device", "must be an object"},
        {R"({"device": {"screen": [1080]}})", "device.screen", "an array of 2 numbers"},
        {R"({"device": {"packageId": "app.x; rm -rf"}})", "device.packageId", "a package identifier"},
        {R"({"bridge": {"storeUrlBase": "file:///etc"}})", "bridge.storeUrlBase", "https://"},
        {R"({"social": {"initSucceeds": "yes"}})", "social.initSucceeds", "true or false"},
        {R"({"remoteConfig": {"dependencyStatus": 1.5}})", "remoteConfig.dependencyStatus", "an integer"},
        {R"({"remoteConfig": {"fetch": {"result": "maybe"}}})", "remoteConfig.fetch.result", "\"pending\""},
        {R"({"remoteConfig": {"values": {"ad_inter": 5}}})", "remoteConfig.values.ad_inter", "a text"},
        {R"({"ads": {"AdMob": {"fill": 1.5}}})", "ads.AdMob.fill", "from 0 to 1"},
        {R"({"ads": {"UnityAd": {"loadSeconds": [2, 1]}}})", "ads.UnityAd.loadSeconds", "min <= max"},
        {R"({"ads": {"units": {"x": {"outcome": "later"}}}})", "ads.units.x.outcome", "\"never\""},
        {R"({"ads": {"ids": {"FBAd": {"android": {"banner": [1, 2]}}}}})", "ads.ids.FBAd.android.banner",
         "a text or an array of texts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        ServicesConfig config;
        const Json before = config.Document();
        engine::ScopedLogCapture log;
        auto issues = config.Merge(Json::parse(c.document), "user.json");
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].severity, ConfigIssue::Severity::Error);
        EXPECT_EQ(issues[0].path, c.path);
        EXPECT_NE(issues[0].message.find(std::string("'") + c.path + "'"), std::string::npos) << issues[0].message;
        EXPECT_NE(issues[0].message.find(c.expected), std::string::npos) << issues[0].message;
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(config.Document(), before);
    }
}

TEST(ServicesConfigTest, ValidSiblingsOfAWrongValueStillApply) {
    ServicesConfig config;
    engine::ScopedLogCapture log;
    config.Merge(Json::parse(R"({"ads": {"AdMob": {"fill": "full", "showSeconds": 2}}})"), "user.json");
    EXPECT_DOUBLE_EQ(config.Number("ads.AdMob.fill"), 1.0);
    EXPECT_DOUBLE_EQ(config.Number("ads.AdMob.showSeconds"), 2.0);
}

TEST(ServicesConfigTest, UnreadableUserFilesFailTheLoadWithAMessageAndKeepTheDefaults) {
    engine::ScopedLogCapture log;
    auto missing = ServicesConfig::Load("", "/nonexistent/services.json");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("/nonexistent/services.json"), std::string::npos);
    EXPECT_EQ(missing.config.Document(), ServicesConfig().Document());

    auto broken = ServicesConfig::Load("", write_temp("broken.json", "{\n  \"device\": {\n    \"model\": ,\n}"));
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.error.find("homeward_services_broken.json:3:"), std::string::npos) << broken.error;
    EXPECT_NE(broken.error.find("not valid JSON"), std::string::npos);

    auto huge = ServicesConfig::Load("", write_temp("huge.json", "{\"device\": {\"displayScale\": 1e999}}"));
    EXPECT_FALSE(huge.ok);
    EXPECT_NE(huge.error.find("not valid JSON"), std::string::npos) << huge.error;

    auto array = ServicesConfig::Load("", write_temp("array.json", "[1, 2]"));
    EXPECT_FALSE(array.ok);
    EXPECT_NE(array.error.find("must be a JSON object"), std::string::npos);
}

TEST(ServicesConfigTest, LoadMergesTheUserFileOverTheDefaultsFile) {
    engine::ScopedLogCapture log;
    auto result = ServicesConfig::Load(std::string(HOMEWARD_TEST_ASSETS) + "/services.json",
                                       write_temp("user.json", R"({"social": {"appId": "42"}, "x": 1})"));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.config.String("social.appId"), "42");
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].path, "x");
}

}  // namespace
}  // namespace services
