#pragma once
// The engine's log: lines at four levels, each with a subsystem tag, fanned
// out to any number of sinks. Thread-safe: the SDK worker threads log too.
//
// Debug lines are for maintainers: what the game swallows on purpose (the
// catch-all of game operations). The run's sinks hide them unless the game
// is started with `--log-level debug`.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view to_string(LogLevel level);
// "debug", "info", "warning" or "error"; nullopt for anything else.
std::optional<LogLevel> log_level_from_string(std::string_view name);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string tag;  // subsystem ("Scene", "Prefs", "Game"...)
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
    // The lowest level this sink writes; lines below it are not even built.
    virtual LogLevel min_level() const { return LogLevel::Debug; }
};

// "[error] Prefs: cannot open ..." on stderr, from `min_level` up.
class StderrSink : public LogSink {
public:
    explicit StderrSink(LogLevel min_level = LogLevel::Info) : min_level_(min_level) {}
    void write(const LogRecord& record) override;
    LogLevel min_level() const override { return min_level_; }

private:
    LogLevel min_level_;
};

// Appends one line per record from `min_level` up to a file, flushed at
// every line so that the tail of the log survives a crash.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path, LogLevel min_level = LogLevel::Info);
    ~FileSink() override;
    bool ok() const { return file_ != nullptr; }
    void write(const LogRecord& record) override;
    LogLevel min_level() const override { return min_level_; }

private:
    std::FILE* file_ = nullptr;
    LogLevel min_level_;
};

// Keeps every record in memory; tests and the scenario runner read it back.
class MemorySink : public LogSink {
public:
    void write(const LogRecord& record) override;
    std::vector<LogRecord> records() const;
    bool contains(LogLevel level, std::string_view text) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

class Log {
public:
    static void add_sink(std::shared_ptr<LogSink> sink);
    static void remove_sink(const std::shared_ptr<LogSink>& sink);
    static void write(LogLevel level, std::string_view tag, std::string_view text);
    // Whether any sink would write a line at `level`: lets a caller skip
    // building a text that nobody reads.
    static bool enabled(LogLevel level);

    static void debug(std::string_view tag, std::string_view text) {
        write(LogLevel::Debug, tag, text);
    }
    static void info(std::string_view tag, std::string_view text) {
        write(LogLevel::Info, tag, text);
    }
    static void warning(std::string_view tag, std::string_view text) {
        write(LogLevel::Warning, tag, text);
    }
    static void error(std::string_view tag, std::string_view text) {
        write(LogLevel::Error, tag, text);
    }
};

// Adds a sink for the lifetime of the guard (tests capture the log this way).
class ScopedLogSink {
public:
    explicit ScopedLogSink(std::shared_ptr<LogSink> sink) : sink_(std::move(sink)) {
        Log::add_sink(sink_);
    }
    ~ScopedLogSink() { Log::remove_sink(sink_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    std::shared_ptr<LogSink> sink_;
};

}  // namespace vm
