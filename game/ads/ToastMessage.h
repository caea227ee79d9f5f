#pragma once
// Shows the ad log's messages as phone toasts (debug builds of the ad flow).
// On Android the toast runs on the phone's UI thread, which the services'
// main-thread queue stands in for: it appears at the next pump. On other
// platforms nothing is shown.

#include <string>

class ToastMessage {
public:
    // Created on first use.
    static ToastMessage& Instance();

    // Reaches the phone's current activity; does nothing unless the platform is Android.
    void Init();
    // Keeps `s` as the pending toast and asks the UI thread to show it.
    void showToastOnUiThread(const std::string& s);
    // Runs on the UI thread: shows the pending toast.
    void showToast();

    std::string toastString;

    // Back to the state before Init (tests).
    void Reset();

private:
    bool m_hasActivity = false;  // Init found the Android activity and its context
};
