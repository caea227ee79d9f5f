// notifications.json in the data folder, as the previous run (or anyone) left
// it. Reading it keeps the valid entries; scheduling afterwards still works and
// writes a file that reads back the same.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "services/LocalNotifications.h"
#include "services/ServicesConfig.h"

namespace {

std::string& folder() {
    static std::string path;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    std::string pattern = (std::filesystem::temp_directory_path() / "homeward-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder() = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = std::filesystem::path(folder()) / "notifications.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    services::ServicesConfig config;
    config.Merge(services::ServicesConfig::Json{{"notifications", {{"allowed", true}}}}, "fuzz");
    services::LocalNotifications first(config, folder());
    first.SetOpenedFromNotification(true);
    (void)first.GetLastNotificationIntent();

    services::NotificationChannel channel;
    channel.id = "fuzz";
    first.RegisterNotificationChannel(channel);
    services::LocalNotification notification;
    notification.title = "fuzz";
    notification.fireTime = engine::LocalDateTime::FromParts(2026, 12, 24, 9, 30);
    const int id = first.SendNotification(notification, "fuzz");
    fuzz::Require(id > 0, "a notification on a registered channel is scheduled");

    services::LocalNotifications second(config, folder());
    fuzz::Require(second.Scheduled() == first.Scheduled(), "the scheduled list reads back the same");
    fuzz::Require(second.Channels() == first.Channels(), "the channels read back the same");
    return 0;
}
