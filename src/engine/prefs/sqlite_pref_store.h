#pragma once
// The preference store kept in one SQLite file in the data directory.
//
// Every set_int and delete_key is its own committed transaction, written in
// WAL mode with synchronous=FULL: a value survives a process kill and a power
// cut once the call has returned.
//
// Opening never fails the game. A file that is not a usable store (not a
// database, damaged, a directory, another program's database, a newer
// format) is reported in the log under "Prefs", renamed to
// prefs.sqlite3.bad-<UTC time> (never deleted) and replaced by a new empty
// store. A store that cannot be opened for a reason outside the file (locked
// by a process that does not let go, no permission, a path too long, a full
// disk, a link to a disk that is not there) is left exactly where it is for
// the next run: the log says why, and the store lives in memory for this run.
// A symbolic link is followed to the store it points to.
//
// Several processes may use one store at once: opening waits for another
// process that is creating or writing it, and each sees the other's writes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/prefs/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vm {

class SqlitePrefStore : public PrefStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens, or creates, data_dir/prefs.sqlite3.
    explicit SqlitePrefStore(const std::filesystem::path& data_dir);
    // A store that keeps nothing beyond the process.
    static std::unique_ptr<SqlitePrefStore> in_memory();
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    std::int32_t get_int(std::string_view key) const override;
    void set_int(std::string_view key, std::int32_t value) override;
    bool has_key(std::string_view key) const override;
    void delete_key(std::string_view key) override;

    // What keeps a store in data_dir from being opened at all (its path is
    // longer than SQLite can open), or empty. The data directory is checked
    // with this when it is chosen.
    static std::string path_problem(const std::filesystem::path& data_dir);
    // The longest path of the store's file that SQLite opens, in bytes.
    static std::size_t max_path_bytes();

    // False when the store fell back to memory (or was made in memory).
    bool persistent() const { return persistent_; }
    // Empty while the store is kept on disk (and for in_memory()); after a
    // fall back to memory, why, in words a player understands, finishing
    // "progress will not be saved, because ..." ("the disk is full").
    const std::string& not_kept_reason() const { return not_kept_reason_; }
    // The file the store writes, or would have written before it fell back
    // to memory; empty for in_memory().
    const std::filesystem::path& file_path() const { return file_; }

private:
    struct InMemoryTag {};
    explicit SqlitePrefStore(InMemoryTag);

    // Opens file_ and makes it ready; on failure returns what is wrong with
    // it and leaves no connection open.
    std::string open_file(bool& file_is_bad);
    void open_memory();
    void prepare_statements();
    void close();
    // Where a failed operation is reported: the file, or "memory".
    std::string where() const;

    std::filesystem::path file_;
    bool persistent_ = false;
    std::string not_kept_reason_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    // The prepared statements carry per-call state; one caller at a time.
    mutable std::mutex mutex_;
};

}  // namespace vm
