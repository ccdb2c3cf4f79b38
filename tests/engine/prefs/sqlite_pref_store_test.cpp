#include "engine/prefs/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One write: a value to set, or nullopt to delete the key.
struct Write {
    std::string key;
    std::optional<std::int32_t> value;
};

// The writes run in order, then only probe is read. A missing key reads as 0, so expected_has is
// what tells a stored 0 from an absent key.
struct SemanticsCase {
    const char* name;
    std::vector<Write> writes;
    std::string probe;
    std::int32_t expected_value;
    bool expected_has;
};

// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores. The UTF-8 literal is split before "e" because that letter is a hex digit and would
// join the \x9f escape. The key with a NUL passes its length, 3; without it the string would end
// at "a" and the probe would find it.
const SemanticsCase kSemantics[] = {
    {"missing_reads_zero", {}, "levelNumber", 0, false},
    {"stored_zero_is_present", {{"LevelPlayed", 0}}, "LevelPlayed", 0, true},
    {"negative_value", {{"coin_collect", -150}}, "coin_collect", -150, true},
    {"int32_min", {{"k", kMin}}, "k", kMin, true},
    {"int32_max", {{"k", kMax}}, "k", kMax, true},
    {"case_sensitive_upper", {{"Sound", 1}, {"sound", 7}}, "Sound", 1, true},
    {"case_sensitive_lower", {{"Sound", 1}, {"sound", 7}}, "sound", 7, true},
    {"other_case_not_present", {{"Sound", 1}}, "SOUND", 0, false},
    {"overwrite_keeps_last",
     {{"coin_collect", 300}, {"coin_collect", 600}},
     "coin_collect",
     600,
     true},
    {"delete_removes", {{"Reward", 1}, {"Reward", std::nullopt}}, "Reward", 0, false},
    {"delete_of_missing_is_harmless", {{"Reward", std::nullopt}}, "Reward", 0, false},
    {"set_after_delete", {{"tilt", 1}, {"tilt", std::nullopt}, {"tilt", 0}}, "tilt", 0, true},
    {"delete_leaves_others", {{"btns", 1}, {"tilt", 1}, {"tilt", std::nullopt}}, "btns", 1, true},
    {"empty_key", {{"", 5}}, "", 5, true},
    {"empty_key_is_its_own", {{"", 5}}, " ", 0, false},
    {"prefix_is_not_the_key", {{"Player1", 1}}, "Player", 0, false},
    {"utf8_key",
     {{"Gr\xc3\xbc\xc3\x9f"
       "e",
       3}},
     "Gr\xc3\xbc\xc3\x9f"
     "e",
     3,
     true},
    {"embedded_nul_is_part_of_key", {{std::string("a\0b", 3), 4}}, "a", 0, false},
    {"sql_text_is_only_a_key",
     {{"x'); DROP TABLE prefs; --", 9}},
     "x'); DROP TABLE prefs; --",
     9,
     true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SemanticsCase; failures then show the case's name instead of its raw bytes.
void PrintTo(const SemanticsCase& c, std::ostream* os) {
    *os << c.name;
}

enum class Backing { File, Memory };

class PrefSemantics : public testing::TestWithParam<std::tuple<Backing, SemanticsCase>> {};

TEST_P(PrefSemantics, ReadsBackWhatWasWritten) {
    const auto& [backing, c] = GetParam();
    test::TempDir dir;
    auto log = std::make_shared<MemorySink>();
    // Captures from before the store is built, so a complaint during opening also fails the check
    // on the records below.
    ScopedLogSink capture(log);
    std::unique_ptr<SqlitePrefStore> store = backing == Backing::File
                                                 ? std::make_unique<SqlitePrefStore>(dir.path())
                                                 : SqlitePrefStore::in_memory();
    for (const Write& w : c.writes) {
        if (w.value) {
            store->set_int(w.key, *w.value);
        } else {
            store->delete_key(w.key);
        }
    }
    EXPECT_EQ(store->get_int(c.probe), c.expected_value);
    EXPECT_EQ(store->has_key(c.probe), c.expected_has);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log->records().empty()) << log->records().front().text;

    if (backing == Backing::File) {
        // The first store must be gone before the second opens, so that the answers below come
        // from the file and not from a live object.
        store.reset();
        SqlitePrefStore reopened(dir.path());
        EXPECT_EQ(reopened.get_int(c.probe), c.expected_value) << "after reopening";
        EXPECT_EQ(reopened.has_key(c.probe), c.expected_has) << "after reopening";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PrefSemantics,
                         testing::Combine(testing::Values(Backing::File, Backing::Memory),
                                          testing::ValuesIn(kSemantics)),
                         [](const auto& info) {
                             // Gives names such as File_int32_min and Memory_int32_min, so the
                             // same row stays distinct for each backing.
                             return std::string(std::get<0>(info.param) == Backing::File
                                                    ? "File_"
                                                    : "Memory_") +
                                    std::get<1>(info.param).name;
                         });

TEST(SqlitePrefStore, KeepsEveryKeyAcrossReopen) {
    test::TempDir dir;
    {
        SqlitePrefStore store(dir.path());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.file_path(), dir.path() / "prefs.sqlite3");
        // The values run from -93 to 250 and skip 0 (i = 14 gives -2, i = 15 gives 5), so no
        // stored value can pass for a missing key. Player13 held -9 before its deletion.
        for (int i = 1; i <= 50; ++i)
            store.set_int("Player" + std::to_string(i), i * 7 - 100);
        store.delete_key("Player13");
    }
    SqlitePrefStore store(dir.path());
    for (int i = 1; i <= 50; ++i) {
        const std::string key = "Player" + std::to_string(i);
        EXPECT_EQ(store.has_key(key), i != 13) << key;
        EXPECT_EQ(store.get_int(key), i == 13 ? 0 : i * 7 - 100) << key;
    }
}

// Another connection sees a value as soon as set_int returns: it was
// committed, not held in an open transaction or a cache.
TEST(SqlitePrefStore, EachSetIsCommittedWhenItReturns) {
    test::TempDir dir;
    SqlitePrefStore store(dir.path());
    const std::string file = (dir.path() / "prefs.sqlite3").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    // Preparing fails if the table does not exist, so this also needs the constructor to have
    // created it before any set_int.
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'coin_collect'", -1,
                                 &read, nullptr),
              SQLITE_OK);
    for (std::int32_t coins : {300, 600, -5}) {
        store.set_int("coin_collect", coins);
        ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(read, 0), coins);
        // Ends this read, so the next step runs the query afresh; without it the step would carry
        // on from the old row and return SQLITE_DONE.
        sqlite3_reset(read);
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(read);
    sqlite3_close(other);
}

TEST(SqlitePrefStore, FileIsInWalModeWithOurMarks) {
    test::TempDir dir;
    { SqlitePrefStore store(dir.path()); }
    const std::string file = (dir.path() / "prefs.sqlite3").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto pragma = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        std::string value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    };
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
    // SQLite reports the id in decimal, here 1447907398, hence to_string on the hex constant.
    EXPECT_EQ(pragma("PRAGMA application_id"), std::to_string(0x564D5046));
    EXPECT_EQ(pragma("PRAGMA user_version"), "1");
    sqlite3_close(db);
}

TEST(SqlitePrefStore, InMemoryStoreIsNotPersistent) {
    auto store = SqlitePrefStore::in_memory();
    // The two-process test reads a false persistent() as a fallback to memory, so it depends on
    // this answer.
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->file_path().empty());
}

}  // namespace
}  // namespace vm
