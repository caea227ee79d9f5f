#pragma once
// The game's "Rate" command: opens this application's page in the store.

#include <memory>
#include <string>

#include "game/foundation/AEvent.h"
#include "game/foundation/GEventAttribute.h"
#include "game/foundation/IStorePageOpener.h"

class RateEvent : public AEvent<> {
public:
    inline static const GEventAttribute kMark{"Rate"};

    // Wired once at start-up: who opens store pages, and the application's
    // package identifier (a setting of the build, e.g. "app.homeward.game").
    static void Configure(std::shared_ptr<IStorePageOpener> opener, std::string packageId);

    // The store's app-details address for `packageId`, the identifier
    // percent-encoded so that it cannot change the address.
    static std::string StorePageAddress(const std::string& packageId);

protected:
    void Run() override;
};
