#pragma once
// Opens an address in the platform's app store (the phone bridge does it on a
// phone; the desktop stand-in logs it). Never through a shell.

#include <string>

class IStorePageOpener {
public:
    virtual ~IStorePageOpener() = default;
    virtual void OpenStorePage(const std::string& address) = 0;
};
