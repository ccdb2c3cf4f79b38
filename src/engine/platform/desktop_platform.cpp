/*
 * Serves the game's platform requests by keeping the latest sleep time-out, clipboard text and
 * quit flag in members. The first two are also handed to hooks, which may be absent. An address
 * reaches the launcher only after accept_web_address() agrees, and either outcome of the launch
 * ends in the log.
 */
#include "engine/platform/desktop_platform.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/interface_reachability.h"
#include "engine/platform/web_address.h"

namespace vm {

DesktopPlatform::DesktopPlatform(Launcher launcher) : launcher_(std::move(launcher)) {}

NetworkReachability DesktopPlatform::reachability() {
    return current_reachability();
}

void DesktopPlatform::open_url(const std::string& address) {
    if (!accept_web_address(address)) return;
    // The address is a single argv element, so an & in its query needs no quoting.
    const LaunchResult result = launcher_({"xdg-open", address});
    if (!result.started) {
        Log::error("Platform", "cannot open " + printable(address) + ": " + result.error);
        return;
    }
    Log::info("Platform", "opened " + printable(address) + " with xdg-open");
}

void DesktopPlatform::set_sleep_timeout(int timeout) {
    sleep_timeout_ = timeout;
    if (sleep_hook_) sleep_hook_(timeout);
}

int DesktopPlatform::sleep_timeout() const {
    return sleep_timeout_;
}

void DesktopPlatform::quit() {
    quit_ = true;
}

bool DesktopPlatform::quit_requested() const {
    return quit_;
}

void DesktopPlatform::set_clipboard(const std::string& text) {
    clipboard_ = text;
    if (clipboard_hook_) clipboard_hook_(text);
}

void DesktopPlatform::set_sleep_hook(SleepHook hook) {
    sleep_hook_ = std::move(hook);
    // An empty hook uninstalls the old one; calling an empty std::function would throw.
    if (sleep_hook_) sleep_hook_(sleep_timeout_);
}

void DesktopPlatform::set_clipboard_hook(ClipboardHook hook) {
    clipboard_hook_ = std::move(hook);
    if (clipboard_hook_) clipboard_hook_(clipboard_);
}

}  // namespace vm
