#include "engine/platform/process_launcher.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vm {

namespace {

// Writes the whole errno value to the status pipe; async-signal-safe.
void report_errno(int fd, int err) {
    const char* bytes = reinterpret_cast<const char*>(&err);
    std::size_t sent = 0;
    while (sent < sizeof err) {
        const ssize_t n = ::write(fd, bytes + sent, sizeof err - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Runs in the grandchild; only async-signal-safe calls from here on.
[[noreturn]] void exec_program(char* const* args, int status_fd) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ignored signals stay ignored across exec; the opener gets the defaults.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    // A new session: a Ctrl-C meant for the game must not close the browser.
    setsid();
    // Descriptors the game left inheritable (files, sockets) are no business
    // of the browser's. Best effort: older kernels lack the call.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execvp(args[0], args);
    report_errno(status_fd, errno);
    ::_exit(127);
}

}  // namespace

LaunchResult launch_detached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return {false, "no program given"};
    // Built before the fork: the child must not allocate.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // Carries errno from the grandchild if exec fails; closes unseen on exec.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        return {false, std::string("cannot create a pipe: ") + std::strerror(errno)};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int err = errno;
        ::close(status[0]);
        ::close(status[1]);
        return {false, std::string("cannot fork: ") + std::strerror(err)};
    }
    if (child == 0) {
        ::close(status[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) report_errno(status[1], errno);
        if (grandchild == 0) exec_program(args.data(), status[1]);
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(status[1]);

    int wait_status = 0;
    while (::waitpid(child, &wait_status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    std::size_t got = 0;
    char* into = reinterpret_cast<char*>(&err);
    while (got < sizeof err) {
        const ssize_t n = ::read(status[0], into + got, sizeof err - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(status[0]);
    if (got == sizeof err) {
        return {false, "cannot run " + argv[0] + ": " + std::strerror(err)};
    }
    return {true, {}};
}

}  // namespace vm
