/*
 * Filters log lines by level and hands each one to every registered sink. One process-wide state
 * holds the sink list under a mutex and, beside it, an atomic threshold that lets an unwanted line
 * be dropped without locking. Sinks are called with that mutex held, so a sink must not log or add
 * and remove sinks from its own write: the mutex is not recursive.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace vm {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    // The lowest min_level() of the sinks (one above Error when there are
    // none), kept apart so that enabled() takes no lock.
    std::atomic<int> lowest{static_cast<int>(LogLevel::Error) + 1};
};

// The caller holds the mutex. Sinks at Info (1) and Warning (2) give 1, so Debug (0) is dropped;
// with no sinks the result is 4 and even Error (3) is dropped.
void update_lowest(LogState& s) {
    int lowest = static_cast<int>(LogLevel::Error) + 1;
    for (auto& sink : s.sinks)
        lowest = std::min(lowest, static_cast<int>(sink->min_level()));
    s.lowest.store(lowest, std::memory_order_relaxed);
}

LogState& state() {
    // Built on the first call, so logging works even during static initialization.
    static LogState s;
    return s;
}

std::string format_line(const LogRecord& r) {
    std::string line;
    // The 16 covers the 6 fixed characters and the longest level name, "warning" (7).
    line.reserve(r.tag.size() + r.text.size() + 16);
    line += '[';
    line += to_string(r.level);
    line += "] ";
    line += r.tag;
    line += ": ";
    line += r.text;
    line += '\n';
    return line;
}

}  // namespace

std::string_view to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::optional<LogLevel> log_level_from_string(std::string_view name) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == to_string(level)) return level;
    return std::nullopt;
}

void StderrSink::write(const LogRecord& record) {
    // Checked again here because the shared threshold is the lowest of all sinks: a line wanted by
    // another sink arrives here too.
    if (record.level < min_level_) return;
    std::fputs(format_line(record).c_str(), stderr);
}

FileSink::FileSink(const std::string& path, LogLevel min_level)
    : file_(std::fopen(path.c_str(), "a")), min_level_(min_level) {}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(const LogRecord& record) {
    if (!file_ || record.level < min_level_) return;
    std::fputs(format_line(record).c_str(), file_);
    std::fflush(file_);
}

void MemorySink::write(const LogRecord& record) {
    // Readers do not go through Log, so its mutex does not protect records_ from them.
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> MemorySink::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

bool MemorySink::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(text) != std::string::npos;
    });
}

void MemorySink::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

void Log::add_sink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(state().mutex);
    state().sinks.push_back(std::move(sink));
    update_lowest(state());
}

void Log::remove_sink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    // Removes every occurrence, so a sink added twice is gone after one call. No write to it
    // through Log is still running once this returns, as writes hold the same mutex.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    update_lowest(state());
}

bool Log::enabled(LogLevel level) {
    return static_cast<int>(level) >= state().lowest.load(std::memory_order_relaxed);
}

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
    if (!enabled(level)) return;
    LogRecord record{level, std::string(tag), std::string(text)};
    std::lock_guard lock(state().mutex);
    for (auto& sink : state().sinks)
        sink->write(record);
}

}  // namespace vm
