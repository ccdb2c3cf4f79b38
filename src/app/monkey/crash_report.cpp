/*
 * Keeps the latest steps of a monkey run in static buffers and writes them to stderr if the
 * process dies. The constructor formats the heading and installs the hook, step() fills a ring,
 * and report() reads it back from a signal handler or the sanitizer's death callback. All state is
 * global, since neither hook takes an object.
 */
#include "app/monkey/crash_report.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/monkey/monkey.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VM_MONKEY_SANITIZED 1
#include <sanitizer/common_interface_defs.h>
#endif

namespace vm::app {

namespace {

// Plain buffers, written with write(2): a dying process may not allocate.
constexpr int kKept = 20;
constexpr std::size_t kLineBytes = 240;
char g_head[200];
char g_steps[kKept][kLineBytes];
long long g_numbers[kKept];
long long g_count = 0;
bool g_live = false;

// write(2) may take only part of the text, so this loops over the rest and gives up on an error.
void put(const char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t w = ::write(2, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}

void report() {
    if (!g_live) return;
    // Cleared first, so that a second fault while reporting cannot start the report again.
    g_live = false;
    put(g_head);
    // With 25 steps counted, first is 5: slots 5 to 19 are printed, then 0 to 4, oldest first.
    long long first = g_count > kKept ? g_count - kKept : 0;
    for (long long i = first; i < g_count; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "  step %lld: ", g_numbers[i % kKept]);
        put(number);
        put(g_steps[i % kKept]);
        put("\n");
    }
}

#ifndef VM_MONKEY_SANITIZED
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void on_signal(int sig) {
    report();
    // With the default action back, the raised signal ends the process with its original cause.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

}  // namespace

CrashReport::CrashReport(const MonkeyOptions& options) {
    std::snprintf(g_head, sizeof g_head,
                  "monkey: the process died during the last step below (seed %llu, %lld "
                  "presses)\nplay it again: velomarch --headless --monkey %lld --seed %llu\n",
                  static_cast<unsigned long long>(options.seed), options.presses, options.presses,
                  static_cast<unsigned long long>(options.seed));
    g_count = 0;
    g_live = true;
#ifdef VM_MONKEY_SANITIZED
    // The sanitizers handle the signals themselves and call this before exiting.
    __sanitizer_set_death_callback(&report);
#else
    for (int sig : kSignals)
        std::signal(sig, &on_signal);
#endif
}

CrashReport::~CrashReport() {
    g_live = false;
#ifdef VM_MONKEY_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#else
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
#endif
}

void CrashReport::step(long long number, const std::string& line) {
    int slot = static_cast<int>(g_count % kKept);
    g_numbers[slot] = number;
    // Longer lines are cut to 239 characters plus the terminator.
    std::snprintf(g_steps[slot], kLineBytes, "%s", line.c_str());
    ++g_count;
}

}  // namespace vm::app
