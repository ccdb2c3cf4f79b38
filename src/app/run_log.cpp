/*
 * Builds the stderr and file sinks, then a scope on each; members are destroyed in reverse order,
 * so the scopes end first.
 */
#include "app/run_log.h"

namespace vm::app {

RunLog::RunLog(const std::filesystem::path& data_dir, std::optional<LogLevel> level)
    : stderr_(std::make_shared<StderrSink>(level.value_or(LogLevel::Warning))),
      file_(std::make_shared<FileSink>((data_dir / kFileName).string(),
                                       level.value_or(LogLevel::Info))),
      stderr_scope_(stderr_),
      file_scope_(file_) {}

}  // namespace vm::app
