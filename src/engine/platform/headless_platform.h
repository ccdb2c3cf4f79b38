#pragma once
// The platform of headless runs and tests: launches nothing and touches no
// system setting; it records what the game asked for, and reports whatever
// reachability the test sets.

#include <atomic>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace vm {

class HeadlessPlatform : public Platform {
public:
    NetworkReachability reachability() override { return reachability_; }
    void set_reachability(NetworkReachability reachability) { reachability_ = reachability; }

    // Records the address; one that the desktop would refuse is refused here
    // too, with the same error in the log, and not recorded.
    void open_url(const std::string& address) override;
    // Every address opened, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

    void set_sleep_timeout(int timeout) override { sleep_timeout_ = timeout; }
    int sleep_timeout() const override { return sleep_timeout_; }
    void quit() override { quit_ = true; }
    bool quit_requested() const override { return quit_; }
    void set_clipboard(const std::string& text) override { clipboard_ = text; }
    const std::string& clipboard() const { return clipboard_; }

private:
    NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
    std::vector<std::string> opened_;
    int sleep_timeout_ = kSleepSystemSetting;
    std::atomic<bool> quit_{false};
    std::string clipboard_;
};

}  // namespace vm
