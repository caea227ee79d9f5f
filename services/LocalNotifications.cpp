#include "services/LocalNotifications.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/RepeatedLog.h"
#include "engine/resources/JsonParse.h"
#include "services/AtomicFile.h"
#include "services/ServicesConfig.h"

namespace services {

namespace {

using Json = nlohmann::ordered_json;

Json channel_to_json(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"lockScreenVisibility", c.lockScreenVisibility},
            {"vibrationPattern", c.vibrationPattern}};
}

Json notification_to_json(const LocalNotification& n) {
    return {{"id", n.id},
            {"channelId", n.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime.ToIso()},
            {"repeatIntervalSeconds", n.repeatIntervalSeconds},
            {"group", n.group},
            {"intentData", n.intentData}};
}

// Reads the fields of one stored entry; the first field that is missing or of
// the wrong type is named in `bad`.
class EntryReader {
public:
    explicit EntryReader(const Json& entry) : m_entry(entry) {}

    template <typename T>
    void Read(const char* key, T& out) {
        if (!m_bad.empty()) return;
        if (!m_entry.is_object() || !m_entry.contains(key)) {
            m_bad = key;
            return;
        }
        const Json& v = m_entry[key];
        bool ok;
        if constexpr (std::is_same_v<T, bool>) ok = v.is_boolean();
        else if constexpr (std::is_same_v<T, int>) ok = v.is_number_integer();
        else if constexpr (std::is_same_v<T, double>) ok = v.is_number();
        else if constexpr (std::is_same_v<T, std::string>) ok = v.is_string();
        else ok = v.is_array() && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number_integer(); });
        if (ok) out = v.get<T>();
        else m_bad = key;
    }
    void ReadTime(const char* key, engine::LocalDateTime& out) {
        std::string text;
        Read(key, text);
        if (!m_bad.empty()) return;
        if (auto t = engine::LocalDateTime::ParseIso(text)) out = *t;
        else m_bad = key;
    }
    const std::string& Bad() const { return m_bad; }

private:
    const Json& m_entry;
    std::string m_bad;
};

std::optional<NotificationChannel> channel_from_json(const Json& j, std::string& bad) {
    NotificationChannel c;
    EntryReader r(j);
    r.Read("id", c.id);
    r.Read("name", c.name);
    r.Read("description", c.description);
    r.Read("importance", c.importance);
    r.Read("canBypassDnd", c.canBypassDnd);
    r.Read("canShowBadge", c.canShowBadge);
    r.Read("enableLights", c.enableLights);
    r.Read("enableVibration", c.enableVibration);
    r.Read("lockScreenVisibility", c.lockScreenVisibility);
    r.Read("vibrationPattern", c.vibrationPattern);
    bad = r.Bad();
    return bad.empty() ? std::optional(c) : std::nullopt;
}

std::optional<LocalNotification> notification_from_json(const Json& j, std::string& bad) {
    LocalNotification n;
    EntryReader r(j);
    r.Read("id", n.id);
    r.Read("channelId", n.channelId);
    r.Read("title", n.title);
    r.Read("text", n.text);
    r.Read("smallIcon", n.smallIcon);
    r.Read("largeIcon", n.largeIcon);
    r.ReadTime("fireTime", n.fireTime);
    r.Read("repeatIntervalSeconds", n.repeatIntervalSeconds);
    r.Read("group", n.group);
    r.Read("intentData", n.intentData);
    bad = r.Bad();
    // The largest id leaves no id for the next notification.
    if (bad.empty() && n.id == std::numeric_limits<int>::max()) bad = "id";
    return bad.empty() ? std::optional(n) : std::nullopt;
}

}  // namespace

LocalNotifications::LocalNotifications(const ServicesConfig& config, const std::string& dataFolder)
    : m_allowed(config.Bool("notifications.allowed")) {
    if (dataFolder.empty()) return;
    m_path = (std::filesystem::path(dataFolder) / "notifications.json").string();
    Load();
    auto earliest = std::min_element(m_scheduled.begin(), m_scheduled.end(),
                                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    if (earliest != m_scheduled.end()) m_leftByPreviousRun = *earliest;
}

void LocalNotifications::SetOpenedFromNotification(bool opened) {
    m_openedFromNotification = opened;
    Save();
}

std::optional<LocalNotification> LocalNotifications::GetLastNotificationIntent() const {
    if (!m_openedFromNotification) return std::nullopt;
    return m_leftByPreviousRun.value_or(LocalNotification{});
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto it = std::find_if(m_channels.begin(), m_channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != m_channels.end())
        *it = channel;
    else
        m_channels.push_back(channel);
    Save();
}

int LocalNotifications::SendNotification(LocalNotification notification, const std::string& channelId) {
    if (!m_allowed) {
        engine::Debug::LogWarning("notifications: not allowed on this device; \"" + notification.title +
                                  "\" not scheduled");
        return -1;
    }
    bool known = std::any_of(m_channels.begin(), m_channels.end(), [&](const auto& c) { return c.id == channelId; });
    if (!known) {
        engine::Debug::LogError("notifications: no channel \"" + channelId + "\" registered; notification \"" +
                                notification.title + "\" not scheduled");
        return -1;
    }
    notification.id = TakeNextId();
    notification.channelId = channelId;
    m_scheduled.push_back(std::move(notification));
    Save();
    return m_scheduled.back().id;
}

// Ids count up; once they reach the top of the range (a stored file can put
// them there) the lowest id no scheduled notification holds is used instead.
int LocalNotifications::TakeNextId() {
    if (m_nextId < std::numeric_limits<int>::max()) return m_nextId++;
    int id = 1;
    while (std::any_of(m_scheduled.begin(), m_scheduled.end(), [&](const auto& n) { return n.id == id; })) ++id;
    return id;
}

void LocalNotifications::CancelAllNotifications() {
    m_scheduled.clear();
    Save();
}

void LocalNotifications::Load() {
    const engine::WholeFile file = engine::ReadWholeFile(m_path, kMaxFileBytes);
    if (file.status == engine::WholeFile::Status::Missing) return;  // first run
    std::optional<std::string> unusable;
    if (!file.ok()) unusable = m_path + ": " + file.reason;
    else unusable = engine::JsonNestingError(file.text, m_path);
    Json document = unusable ? Json(nullptr) : Json::parse(file.text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        // Keep the unreadable file for inspection; start with nothing scheduled.
        std::string aside = m_path + ".unreadable";
        std::error_code ignored;
        std::filesystem::rename(m_path, aside, ignored);
        engine::Debug::LogError("notifications: " + (unusable ? *unusable : m_path + " is not a JSON object") +
                                "; moved to " + aside + " and started empty");
        return;
    }
    auto list = [&](const char* key) { return document.contains(key) && document[key].is_array() ? document[key] : Json::array(); };
    std::string bad;
    int index = 0;
    engine::RepeatedLog badChannels(engine::LogLevel::Error, "notifications: " + m_path + ": dropped channels");
    for (const Json& entry : list("channels")) {
        if (auto c = channel_from_json(entry, bad)) m_channels.push_back(*c);
        else badChannels.Write(fmt::format("notifications: {}: channels[{}].{} is missing or invalid; entry dropped", m_path, index, bad));
        ++index;
    }
    index = 0;
    engine::RepeatedLog badScheduled(engine::LogLevel::Error, "notifications: " + m_path + ": dropped scheduled entries");
    for (const Json& entry : list("scheduled")) {
        if (auto n = notification_from_json(entry, bad)) m_scheduled.push_back(*n);
        else badScheduled.Write(fmt::format("notifications: {}: scheduled[{}].{} is missing or invalid; entry dropped", m_path, index, bad));
        ++index;
    }
    for (const auto& n : m_scheduled) m_nextId = std::max(m_nextId, n.id + 1);
    if (document.contains("nextId") && document["nextId"].is_number_integer()) {
        const auto nextId = document["nextId"].get<long long>();
        if (nextId < std::numeric_limits<int>::max()) m_nextId = static_cast<int>(std::max<long long>(m_nextId, nextId));
    }
}

void LocalNotifications::Save() const {
    if (m_path.empty()) return;
    Json document;
    document["channels"] = Json::array();
    for (const auto& c : m_channels) document["channels"].push_back(channel_to_json(c));
    document["scheduled"] = Json::array();
    for (const auto& n : m_scheduled) document["scheduled"].push_back(notification_to_json(n));
    document["nextId"] = m_nextId;
    document["openedFromNotification"] = m_openedFromNotification;
    AtomicFile::Write(m_path, document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

}  // namespace services
