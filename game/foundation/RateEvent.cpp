#include "game/foundation/RateEvent.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

constexpr const char* kStoreDetailsAddress = "https://play.google.com/store/apps/details";

struct StoreSettings {
    std::shared_ptr<IStorePageOpener> opener;
    std::string packageId;
};

StoreSettings& settings() {
    static StoreSettings s;
    return s;
}

std::string percent_encode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace

void RateEvent::Configure(std::shared_ptr<IStorePageOpener> opener, std::string packageId) {
    settings() = {std::move(opener), std::move(packageId)};
}

std::string RateEvent::StorePageAddress(const std::string& packageId) {
    return fmt::format("{}?id={}", kStoreDetailsAddress, percent_encode(packageId));
}

void RateEvent::Run() {
    const StoreSettings& s = settings();
    if (!s.opener || s.packageId.empty()) {
        engine::Debug::LogError("RateEvent: no store page opener or package identifier is configured; the store page is not opened");
        return;
    }
    s.opener->OpenStorePage(StorePageAddress(s.packageId));
}
