#pragma once
// Permission tests. Root reads and writes whatever the file modes say, so
// when the tests run as root a permission case runs in a child process that
// has switched to an unprivileged user; otherwise it runs as the current user.

#include <filesystem>
#include <functional>
#include <string>

namespace vm::test {

bool running_as_root();

// Hands a path to the user that run_unprivileged runs as (a no-op unless root).
void give_to_unprivileged(const std::filesystem::path& p);

// Runs `scenario`, which returns its failures (empty when it passed), as the
// unprivileged user, and fails the current test with them.
void run_unprivileged(const std::function<std::string()>& scenario);

}  // namespace vm::test
