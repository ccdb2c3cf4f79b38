#pragma once
// What the game asks of the device it runs on. The desktop implementation
// talks to the real machine; the headless one records and never launches
// anything, and lets tests set the reachability answer.

#include <string>

namespace vm {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

class Platform {
public:
    // The screen sleep time-out that means "never sleep".
    static constexpr int kSleepNever = -1;
    // The time-out before the game sets one: whatever the system is set to.
    static constexpr int kSleepSystemSetting = -2;

    virtual ~Platform() = default;
    virtual NetworkReachability reachability() = 0;
    // Opens an outside page in the system browser or store.
    virtual void open_url(const std::string& address) = 0;
    virtual void set_sleep_timeout(int timeout) = 0;
    virtual int sleep_timeout() const = 0;
    // Asks the application to end after the current frame.
    virtual void quit() = 0;
    virtual bool quit_requested() const = 0;
    virtual void set_clipboard(const std::string& text) = 0;
};

}  // namespace vm
