#pragma once
// The daily reminder. At every start it withdraws whatever the app had
// pending and schedules one local notification for noon a day or two later
// (24 to 48 hours away), with one of seven texts; it reports to analytics
// when the game was opened from such a notification. One per run: a second
// copy destroys its object; the first survives scene changes.

#include <array>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/LocalDateTime.h"
#include "services/NotificationChannel.h"

class MobileNotifications : public engine::Behaviour {
public:
    struct Message {
        const char* title;
        const char* text;
    };

    // Storage key read by Test; nothing in the game writes it.
    static constexpr const char* LastLoginTime = "LastLoginTime";
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kLargeIcon = "icon_0";
    // The reminder texts; one is drawn uniformly at every start.
    static const std::array<Message, 7> kMessages;

    // lifecycle hooks the engine calls
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads "LastLoginTime" (fallback: now) and parses it as "yyyy-MM-dd HH:mm:ss".
    // The game does not use the result; a text that does not parse is logged and ignored.
    static std::optional<engine::LocalDateTime> Test(engine::LocalDateTime now);

    // Tomorrow at 12:00:00, or the day after tomorrow when that is less than a whole day away.
    static engine::LocalDateTime NextFireTime(engine::LocalDateTime now);
    // The channel registered at every start.
    static services::NotificationChannel DefaultChannel();

    static inline engine::Ref<MobileNotifications> Instance;
};
