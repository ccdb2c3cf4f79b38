#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace vm {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

std::string format_line(const LogRecord& r) {
    std::string line;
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
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void StderrSink::write(const LogRecord& record) {
    if (record.level < min_level_) return;
    std::fputs(format_line(record).c_str(), stderr);
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(const LogRecord& record) {
    if (!file_) return;
    std::fputs(format_line(record).c_str(), file_);
    std::fflush(file_);
}

void MemorySink::write(const LogRecord& record) {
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
}

void Log::remove_sink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
    LogRecord record{level, std::string(tag), std::string(text)};
    std::lock_guard lock(state().mutex);
    for (auto& sink : state().sinks)
        sink->write(record);
}

}  // namespace vm
