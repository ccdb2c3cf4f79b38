// A store file that cannot be used is reported, moved aside untouched and
// replaced by a new, empty store; when even that is impossible the store
// keeps going in memory and says so.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::write_bytes;

// A file's bytes, or a directory's names and file contents, to compare a
// moved entry with what was there before.
std::string snapshot(const fs::path& p) {
    // The result of a directory must not depend on where it stands or on the order in which the
    // system lists it, because the test takes one snapshot before the store moves the entry and
    // another after. For DirectoryInItsPlace both are "notes.txt", a newline, "somebody's notes"
    // and a newline.
    if (!fs::is_directory(p)) return read_bytes(p);
    // The empty braces make a default-constructed iterator, which is the end of the walk.
    std::vector<fs::path> entries(fs::recursive_directory_iterator(p), {});
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (const auto& e : entries) {
        // Paths relative to p leave out the directory's own name, which changes when it is moved
        // aside. A subdirectory adds its name only; its files follow as entries of their own.
        out += fs::relative(e, p).string() + "\n";
        if (fs::is_regular_file(e)) out += read_bytes(e) + "\n";
    }
    return out;
}

std::string log_text(const MemorySink& log) {
    std::string out;
    for (const auto& r : log.records()) {
        out += "  [" + std::string(to_string(r.level)) + "] " + r.tag + ": " + r.text + "\n";
    }
    return out;
}

// Level, tag and text must all match in one and the same record; the text may stand anywhere in
// the message. Callers can therefore check the path and the fault together, or just a part of the
// message.
bool has_prefs_error(const MemorySink& log, const std::string& text) {
    const auto records = log.records();
    return std::any_of(records.begin(), records.end(), [&](const LogRecord& r) {
        return r.level == LogLevel::Error && r.tag == "Prefs" &&
               r.text.find(text) != std::string::npos;
    });
}

// Entries that the store moved aside, companions (-wal, -shm) excluded.
std::vector<fs::path> moved_files(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // A journal moved along with its file keeps its ending after the new name, so it also
        // starts with "prefs.sqlite3.bad-". Without this filter GarbageWithJournal would count two
        // moved entries instead of one. The listing has no fixed order, so callers either expect a
        // single entry or sort what they read.
        const bool companion =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.sqlite3.bad-") && !companion) found.push_back(e.path());
    }
    return found;
}

// Failures of a store that should be new, empty and on disk; empty if none.
std::string check_new_store(SqlitePrefStore& store, const fs::path& dir) {
    // Faults are collected as text, so one run shows them all and the caller compares the result
    // with "". The steps depend on their order: the key must be absent before it is set, and set
    // before the second store looks for it. The store is left holding coin_collect = 450.
    std::string failures;
    if (!store.persistent()) failures += "the store fell back to memory\n";
    if (!store.not_kept_reason().empty()) failures += "a kept store has a reason not to be\n";
    if (store.has_key("coin_collect")) failures += "the new store is not empty\n";
    store.set_int("coin_collect", 450);
    if (store.get_int("coin_collect") != 450) failures += "the new store does not keep a value\n";
    auto log = std::make_shared<MemorySink>();
    // This sink is set up only for the second opening, so records from the first one, which did
    // report a bad file, do not count here.
    ScopedLogSink capture(log);
    SqlitePrefStore again(dir);
    // Any record fails the check, even a warning: opening a good store has to be silent.
    if (again.get_int("coin_collect") != 450 || !log->records().empty()) {
        failures += "the new store does not reopen cleanly:\n" + log_text(*log);
    }
    return failures;
}

// A store written by this code with the given keys, closed again.
void make_store(const fs::path& dir, int keys) {
    // Writes coin_collect0 up to coin_collect(keys - 1), each holding its own number, and then
    // coin_collect itself, so the table has keys + 1 rows. The store is closed on return, which
    // lets callers cut, copy or alter the file afterwards.
    fs::create_directories(dir);
    SqlitePrefStore store(dir);
    for (int i = 0; i < keys; ++i)
        store.set_int("coin_collect" + std::to_string(i), i);
    // Later tests look for this 900 to tell the original save from a new, empty store.
    store.set_int("coin_collect", 900);
}

// Changes a file through plain SQLite, without the store's own code. The file is created if it
// does not exist, which AnotherProgramsDatabase relies on. A failed ASSERT leaves only this
// function, not the test that called it.
void sql(const fs::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct BadFileCase {
    const char* name;
    // Called with an empty directory, before any store is opened there. It gets both paths because
    // make_store takes the directory while the other helpers take the file.
    std::function<void(const fs::path& dir, const fs::path& file)> make;
    // Starts with ": " because the test appends it directly to the file's path and looks for the
    // joined text.
    const char* problem;  // what the error must say is wrong
};

// Bytes from a linear congruential generator with a fixed seed: the same size gives the same bytes
// on each call, so a test can compare a file with a second call instead of keeping a copy. The
// unsigned arithmetic wraps by definition. The first state is 0xD3DC167E, which gives the byte
// 0xDC, while an SQLite file starts with the letter S.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the lowest bits of such a generator repeat after very short
        // periods.
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

const BadFileCase kBadFiles[] = {
    {"Garbage", [](const fs::path&, const fs::path& f) { write_bytes(f, garbage(8192)); },
     ": it is not an SQLite database"},
    {"GarbageWithJournal",
     [](const fs::path&, const fs::path& f) {
         write_bytes(f, garbage(4096));
         // The journal has to move together with its file. Left behind, it would lie beside the
         // new store under the name of that store's own journal.
         write_bytes(f.string() + "-wal", "a journal that belongs to the bad file");
     },
     ": it is not an SQLite database"},
    {"TruncatedDatabase",
     [](const fs::path& dir, const fs::path& f) {
         make_store(dir, 3000);
         // The first half keeps the SQLite header, so the file is still recognised as a database
         // and must be reported as damaged, not as something else.
         fs::resize_file(f, fs::file_size(f) / 2);
     },
     ": it is damaged"},
    {"TruncatedWithLiveJournal",
     [](const fs::path&, const fs::path& f) {
         // A writer's file and journal caught while it still runs, the file
         // then cut short: the journal must not be checkpointed into it.
         test::TempDir source;
         // The source lives in a directory of its own, so that only the two copied files reach the
         // directory under test.
         make_store(source.path(), 3000);
         const fs::path live = source.path() / "prefs.sqlite3";
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
         // With automatic checkpoints off, the update stays in the -wal file instead of being
         // merged into the database. The pattern matches 1, 10 to 19, 100 to 199 and 1000 to 1999,
         // which is 1111 rows, so the journal has real content.
         ASSERT_EQ(sqlite3_exec(db,
                                "PRAGMA wal_autocheckpoint = 0; "
                                "UPDATE prefs SET value = -value WHERE key LIKE 'coin_collect1%'",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         // Both copies are taken while the connection is open: closing the last connection
         // checkpoints the journal into the database and deletes it, and there would be nothing
         // left to copy.
         fs::copy_file(live, f);
         fs::copy_file(live.string() + "-wal", f.string() + "-wal");
         sqlite3_close(db);
         fs::resize_file(f, fs::file_size(f) / 2);
     },
     ": it is damaged"},
    {"HeaderOnly",
     [](const fs::path& dir, const fs::path& f) {
         make_store(dir, 10);
         // An SQLite header is exactly 100 bytes long, so it survives whole while the rest of the
         // first page is gone.
         fs::resize_file(f, 100);
     },
     ": it is damaged"},
    {"DirectoryInItsPlace",
     [](const fs::path&, const fs::path& f) {
         fs::create_directory(f);
         write_bytes(f / "notes.txt", "somebody's notes");
     },
     ": it is a directory, not a database file"},
    {"AnotherProgramsDatabase",
     [](const fs::path&, const fs::path& f) {
         // A sound database that never sets an application id, so the error shows zero for it and
         // names the table it found.
         sql(f,
             "CREATE TABLE scores (name TEXT, points INTEGER); "
             "INSERT INTO scores VALUES ('ana', 12)");
     },
     ": it is another program's database, not a preference store (application id 0x00000000, "
     "tables: scores)"},
    {"NewerStoreFormat",
     [](const fs::path& dir, const fs::path& f) {
         make_store(dir, 3);
         // Only the version number changes; the table stays as the store wrote it, so the version
         // alone must be enough for the store to refuse the file.
         sql(f, "PRAGMA user_version = 2");
     },
     ": its store format is version 2, this build reads version 1"},
    {"ChangedTable",
     [](const fs::path& dir, const fs::path& f) {
         make_store(dir, 3);
         sql(f, "ALTER TABLE prefs ADD COLUMN note TEXT");
     },
     ": its preference table does not have the expected columns"},
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages;
// without it, it would dump the raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BadStoreFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadStoreFile, IsReportedMovedAsideAndReplaced) {
    const BadFileCase& c = GetParam();
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    c.make(dir.path(), file);
    // Both snapshots are taken before the store exists, because its constructor already does the
    // checking, moving and replacing. For the same reason the sink is installed before the store
    // is made.
    const std::string before = snapshot(file);
    const bool had_journal = fs::exists(file.string() + "-wal");
    const std::string journal_before = had_journal ? read_bytes(file.string() + "-wal") : "";

    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    SqlitePrefStore store(dir.path());

    EXPECT_TRUE(
        has_prefs_error(*log, "cannot use the preference store " + file.string() + c.problem))
        << log_text(*log);
    const auto moved = moved_files(dir.path());
    // Must be an ASSERT, since the lines below index moved[0].
    ASSERT_EQ(moved.size(), 1u);
    // Compared as a whole: a failure should not print kilobytes of binary.
    EXPECT_TRUE(snapshot(moved[0]) == before) << "the moved file was changed";
    EXPECT_TRUE(log->contains(LogLevel::Warning, moved[0].string())) << log_text(*log);
    if (had_journal) {
        EXPECT_TRUE(read_bytes(moved[0].string() + "-wal") == journal_before)
            << "the moved journal was changed";
    }
    // Comes last because it writes to the new store.
    EXPECT_EQ(check_new_store(store, dir.path()), "");
}

// The case name becomes the end of the test name, so names must be unique within the table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadStoreFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadStoreFile, SecondBadFileIsMovedBesideTheFirst) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    write_bytes(file, "first");
    { SqlitePrefStore store(dir.path()); }
    // Clears away the replacement store with its companions, so the second bad file does not meet
    // a journal that belongs to the first replacement.
    fs::remove(file);
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    write_bytes(file, "second");
    { SqlitePrefStore store(dir.path()); }
    auto moved = moved_files(dir.path());
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents{read_bytes(moved[0]), read_bytes(moved[1])};
    // The listing order is not fixed, so the contents are sorted before comparing. Both must
    // survive: the second move may not overwrite the first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

// Another copy of the game holding the file is no reason to move it aside.
TEST(BadStoreFile, FileLockedByAnotherProcessIsLeftAlone) {
    test::TempDir dir;
    make_store(dir.path(), 3);
    const fs::path file = dir.path() / "prefs.sqlite3";
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read; the exclusive locking
    // mode shuts them out as well. A second connection in this process is enough, as SQLite
    // applies its locks between connections too.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    SqlitePrefStore store(dir.path());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.not_kept_reason(), "another copy of the game is using the save file");
    EXPECT_TRUE(has_prefs_error(*log, file.string() + ": it is locked by another process"))
        << log_text(*log);
    EXPECT_TRUE(has_prefs_error(*log, "progress made in this run will not be kept"));
    EXPECT_TRUE(moved_files(dir.path()).empty());

    // In exclusive locking mode COMMIT keeps the file lock, so it is closing the connection that
    // frees the file for the next store.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    SqlitePrefStore later(dir.path());
    EXPECT_TRUE(later.persistent());
    EXPECT_EQ(later.not_kept_reason(), "");
    EXPECT_EQ(later.get_int("coin_collect"), 900);
}

TEST(BadStoreFile, MissingDirectoryFallsBackToMemory) {
    test::TempDir dir;
    write_bytes(dir.path() / "plain-file", "x");
    // The path runs through a regular file, so the directory cannot be created by any user, not
    // even root, for whom permission bits would be no obstacle.
    const fs::path unusable = dir.path() / "plain-file" / "velomarch";
    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    SqlitePrefStore store(unusable);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.not_kept_reason(), "its folder cannot be used");
    EXPECT_TRUE(has_prefs_error(*log, (unusable / "prefs.sqlite3").string() + ": its directory " +
                                          unusable.string() +
                                          " cannot be written (Not a directory)"))
        << log_text(*log);
    EXPECT_TRUE(has_prefs_error(*log, "progress made in this run will not be kept"))
        << log_text(*log);
    store.set_int("levelNumber", 7);
    EXPECT_EQ(store.get_int("levelNumber"), 7);
    EXPECT_TRUE(store.has_key("levelNumber"));
}

// --- Permission cases -------------------------------------------------------

struct PermissionCase {
    const char* name;
    mode_t file_mode;
    // Looked for inside the log message, whereas player_told must equal not_kept_reason() exactly.
    const char* problem;
    const char* player_told;
};

const PermissionCase kPermissionCases[] = {
    {"NeitherReadableNorWritable", 0000, ": it cannot be opened (Permission denied)",
     "the save file cannot be opened"},
    {"ReadOnly", 0444, ": it can be read but not written (permission denied)",
     "the game is not allowed to write its save file"},
};

void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableStorePermissions : public testing::TestWithParam<PermissionCase> {};

// Permissions are not the file's fault: fixing them must find the save as it was.
TEST_P(UnusableStorePermissions, FileIsLeftAsItIsAndTheStoreRunsInMemory) {
    const PermissionCase& c = GetParam();
    test::TempDir dir;
    // The directory is handed over as well, so the only obstacle is the mode of the file itself.
    test::give_to_unprivileged(dir.path());
    const fs::path file = dir.path() / "prefs.sqlite3";
    make_store(dir.path(), 5);
    // Read before the mode changes, as mode 0000 could keep the test itself from reading the file.
    const std::string before = read_bytes(file);
    test::give_to_unprivileged(file);
    fs::permissions(file, static_cast<fs::perms>(c.file_mode));

    // Root is not held back by permission bits, so the store has to run without privileges for the
    // case to mean anything. Faults come back as text; an empty string means there were none.
    test::run_unprivileged([&] {
        auto log = std::make_shared<MemorySink>();
        ScopedLogSink capture(log);
        SqlitePrefStore store(dir.path());
        std::string failures;
        if (store.persistent()) failures += "the store claims to be on disk\n";
        if (store.not_kept_reason() != c.player_told)
            failures += "the player is told '" + store.not_kept_reason() + "'\n";
        if (!has_prefs_error(*log,
                             "cannot use the preference store " + file.string() + c.problem) ||
            !has_prefs_error(*log, "the file is left as it is for the next run")) {
            failures += "no error naming the file, the fault and the fallback:\n" + log_text(*log);
        }
        store.set_int("coin_collect", 5);
        if (store.get_int("coin_collect") != 5) failures += "the memory store does not work\n";
        return failures;
    });

    EXPECT_TRUE(moved_files(dir.path()).empty());
    // The file must be readable and writable again before the test compares its bytes and opens it
    // as a store.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(read_bytes(file) == before) << "the file was changed";
    SqlitePrefStore later(dir.path());
    EXPECT_EQ(later.get_int("coin_collect"), 900);
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableStorePermissions, testing::ValuesIn(kPermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Paths and links ----------------------------------------------------------

// A directory whose path is `length` bytes long, made of parts a file system takes.
fs::path deep_directory(const fs::path& base, std::size_t length) {
    // Adds parts of at most 60 letters until the length is reached. From a base of 20 bytes to a
    // length of 100, left is 79, so 60 letters and a slash make 81; then left is 18, and 18
    // letters and a slash make 100. The + 1 in the condition counts the slash, so a part is added
    // only when at least one letter fits after it.
    fs::path dir = base;
    while (dir.string().size() + 1 < length) {
        const std::size_t left = length - dir.string().size() - 1;
        dir /= std::string(std::min<std::size_t>(left, 60), 'd');
    }
    return dir;
}

// A valid store whose path is longer than SQLite can open is not a bad file.
TEST(StorePaths, TooLongAPathLeavesAValidStoreAloneAndRunsInMemory) {
    test::TempDir dir;
    make_store(dir.path() / "short", 3);
    // The directory alone uses up the limit, so adding "/prefs.sqlite3" puts the file's path
    // beyond it.
    const fs::path deep = deep_directory(dir.path(), SqlitePrefStore::max_path_bytes());
    // Only the parent is created; the rename supplies the last part. The store is made under a
    // short path first because it could not be opened under the long one.
    fs::create_directories(deep.parent_path());
    fs::rename(dir.path() / "short", deep);
    const fs::path file = deep / "prefs.sqlite3";
    // These two check the test's own setup: without a path over the limit, the rest would prove
    // nothing.
    ASSERT_GT(file.string().size(), SqlitePrefStore::max_path_bytes());
    ASSERT_FALSE(SqlitePrefStore::path_problem(deep).empty());
    const std::string before = read_bytes(file);

    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    SqlitePrefStore store(deep);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.not_kept_reason(), "the path of its folder is too long");
    EXPECT_TRUE(has_prefs_error(*log, file.string() + ": its path is " +
                                          std::to_string(file.string().size()) + " bytes long"))
        << log_text(*log);
    EXPECT_TRUE(has_prefs_error(*log, "the file is left as it is")) << log_text(*log);
    EXPECT_TRUE(moved_files(deep).empty());
    EXPECT_TRUE(read_bytes(file) == before) << "the file was changed";
    // One byte shorter is fine.
    const fs::path longest = deep_directory(
        dir.path() / "b", SqlitePrefStore::max_path_bytes() - std::strlen("/prefs.sqlite3"));
    fs::create_directories(longest);
    EXPECT_TRUE(SqlitePrefStore::path_problem(longest).empty());
    EXPECT_TRUE(SqlitePrefStore(longest).persistent());
}

// Players keep saves on other disks through a link: it is followed.
TEST(StoreLinks, LinkToAStoreIsUsedAndWrittenThrough) {
    test::TempDir dir;
    const fs::path elsewhere = dir.path() / "other-disk";
    make_store(elsewhere, 3);
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    fs::create_symlink(elsewhere / "prefs.sqlite3", data / "prefs.sqlite3");

    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    {
        // The inner scope closes the store before the log is judged and the target is opened by
        // its real path. Reading LevelPlayed there shows that the write went through the link.
        SqlitePrefStore store(data);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.get_int("coin_collect"), 900);
        store.set_int("LevelPlayed", 7);
    }
    EXPECT_TRUE(log->records().empty()) << log_text(*log);
    EXPECT_TRUE(fs::is_symlink(data / "prefs.sqlite3"));
    EXPECT_TRUE(moved_files(data).empty());
    EXPECT_EQ(SqlitePrefStore(elsewhere).get_int("LevelPlayed"), 7);
}

struct LinkCase {
    const char* name;
    // Makes what the link points to; returns the target.
    std::function<fs::path(const fs::path& dir)> make_target;
    bool set_aside;       // the link is moved aside and a new store made
    const char* problem;  // what the error says
};

const LinkCase kLinkCases[] = {
    {"ToGarbage",
     [](const fs::path& dir) {
         write_bytes(dir / "notes.bin", garbage(4096));
         return dir / "notes.bin";
     },
     true, ": it is not an SQLite database"},
    {"ToADirectory",
     [](const fs::path& dir) {
         fs::create_directory(dir / "folder");
         return dir / "folder";
     },
     true, ": it is a directory, not a database file (the link points to "},
    {"ToADiskThatIsNotThere",
     [](const fs::path& dir) { return dir / "unmounted" / "prefs.sqlite3"; }, false,
     ", which cannot be reached (No such file or directory)"},
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreLink : public testing::TestWithParam<LinkCase> {};

TEST_P(StoreLink, OnlyALinkToSomethingThatIsNotAStoreIsSetAside) {
    const LinkCase& c = GetParam();
    test::TempDir dir;
    const fs::path target = c.make_target(dir.path());
    // Stays empty for a directory or a missing target, which have no bytes to compare.
    const std::string target_before = fs::is_regular_file(target) ? read_bytes(target) : "";
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    const fs::path file = data / "prefs.sqlite3";
    // A link can be made to a path that does not exist, which is what ToADiskThatIsNotThere needs.
    // Targets lie outside data, so a search there finds only the link.
    fs::create_symlink(target, file);

    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    SqlitePrefStore store(data);
    EXPECT_TRUE(has_prefs_error(*log, "cannot use the preference store " + file.string() + ": "))
        << log_text(*log);
    EXPECT_TRUE(has_prefs_error(*log, c.problem)) << log_text(*log);
    // What the link points to is never touched.
    if (fs::is_regular_file(target)) {
        EXPECT_TRUE(read_bytes(target) == target_before);
    }
    const auto moved = moved_files(data);
    if (c.set_aside) {
        ASSERT_EQ(moved.size(), 1u);
        // The link itself must have moved, still pointing to the same target, rather than a copy
        // of what it points to.
        EXPECT_TRUE(fs::is_symlink(moved[0]));
        EXPECT_EQ(fs::read_symlink(moved[0]), target);
        EXPECT_EQ(check_new_store(store, data), "");
    } else {
        EXPECT_TRUE(moved.empty());
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.not_kept_reason(), "the save file is on a disk that cannot be reached");
        EXPECT_TRUE(fs::is_symlink(file));
        // The store must not create the missing folder: the save would then be written to the
        // wrong place while the disk is away.
        EXPECT_FALSE(fs::exists(target.parent_path()));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StoreLink, testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnusableStorePermissions, UnwritableDirectoryKeepsTheFileAndFallsBackToMemory) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    const fs::path file = data / "prefs.sqlite3";
    // Garbage would normally be moved aside, so this shows that a file that cannot be moved stays
    // where it is.
    write_bytes(file, garbage(4096));
    test::give_to_unprivileged(dir.path());
    test::give_to_unprivileged(data);
    test::give_to_unprivileged(file);
    // Without write permission on the directory, entries in it can be neither renamed nor created,
    // though the file can still be reached and read.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);

    test::run_unprivileged([&] {
        auto log = std::make_shared<MemorySink>();
        ScopedLogSink capture(log);
        SqlitePrefStore store(data);
        std::string failures;
        if (store.persistent()) failures += "the store claims to be on disk\n";
        if (store.not_kept_reason() != "the game is not allowed to write its save file")
            failures += "the player is told '" + store.not_kept_reason() + "'\n";
        if (!has_prefs_error(*log, file.string() + ": its directory " + data.string() +
                                       " cannot be written (Permission denied)") ||
            !has_prefs_error(*log, "progress made in this run will not be kept")) {
            failures += "the log does not explain the fallback:\n" + log_text(*log);
        }
        store.set_int("CurrentPlayer", 2);
        if (store.get_int("CurrentPlayer") != 2) failures += "the memory store does not work\n";
        return failures;
    });

    // Full access comes back before the checks, and also lets the temporary directory be emptied
    // at the end.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_TRUE(moved_files(data).empty());
    EXPECT_TRUE(read_bytes(file) == garbage(4096)) << "the file was changed";
}

}  // namespace
}  // namespace vm
