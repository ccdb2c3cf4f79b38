#pragma once
// The platform services of a desktop machine: reachability from its network
// interfaces, outside pages opened with xdg-open.
//
// The screen sleep time-out and the clipboard need the window system, which
// this layer does not link; the window layer installs hooks that apply them
// (SDL_DisableScreenSaver for kSleepNever, SDL_SetClipboardText).

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/process_launcher.h"

namespace vm {

class DesktopPlatform : public Platform {
public:
    using Launcher = std::function<LaunchResult(const std::vector<std::string>& argv)>;
    using SleepHook = std::function<void(int timeout)>;
    using ClipboardHook = std::function<void(const std::string& text)>;

    // The launcher starts the URL opener; tests pass one that records.
    explicit DesktopPlatform(Launcher launcher = launch_detached);

    NetworkReachability reachability() override;
    // Opens http:// and https:// addresses only; anything else is refused
    // with an error in the log.
    void open_url(const std::string& address) override;
    void set_sleep_timeout(int timeout) override;
    int sleep_timeout() const override;
    void quit() override;
    bool quit_requested() const override;
    void set_clipboard(const std::string& text) override;
    const std::string& clipboard() const { return clipboard_; }

    // Each hook is called at once with the current value, so the order of
    // set-up does not matter, and then at every change.
    void set_sleep_hook(SleepHook hook);
    void set_clipboard_hook(ClipboardHook hook);

private:
    Launcher launcher_;
    SleepHook sleep_hook_;
    ClipboardHook clipboard_hook_;
    int sleep_timeout_ = kSleepSystemSetting;
    std::string clipboard_;
    // Lock-free, so a signal handler may ask to quit too.
    std::atomic<bool> quit_{false};
};

}  // namespace vm
