#pragma once
// The log of a run: warnings and errors on stderr, information and up in the
// data directory's velomarch.log, or from `--log-level` up in both.

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/log.h"

namespace vm::app {

class RunLog {
public:
    static constexpr const char* kFileName = "velomarch.log";

    RunLog(const std::filesystem::path& data_dir, std::optional<LogLevel> level);

private:
    std::shared_ptr<StderrSink> stderr_;
    std::shared_ptr<FileSink> file_;
    ScopedLogSink stderr_scope_;
    ScopedLogSink file_scope_;
};

}  // namespace vm::app
