/*
 * Tests how resolve_data_dir() picks a directory from an explicit override, XDG_DATA_HOME and
 * HOME, creates it, and explains a refusal. Cases work under a temporary root, and the tests that
 * depend on the environment replace both variables first, so that the user's own settings play no
 * part. Failing cases go through expect_error(), which looks for a piece of the DataDirError's
 * text.
 */
#include "engine/prefs/data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/prefs/sqlite_pref_store.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the variable changes, because setenv() may invalidate the
        // pointer that getenv() returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // No value and an empty value differ: std::nullopt removes the variable, while "" leaves
        // it set but empty, which the EmptyXdgMeansUnset row depends on.
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again, not left behind empty.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the same variable a second time, possibly after someone else had
    // changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

unsigned mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // The mask drops the file type bits and keeps the permissions together with the set-id and
    // sticky bits.
    return st.st_mode & 07777;
}

// Paths in a case are relative to the test's scratch directory, written "@/...".
struct DirCase {
    const char* name;
    std::optional<std::string> override_dir;
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    const char* expected;
};

// An override is used as given, apart from a trailing slash, whereas XDG_DATA_HOME and HOME get
// the program's own directory appended.
const DirCase kChoices[] = {
    {"OverrideWins", "@/given", "@/xdg", "@/home", "@/given"},
    {"OverrideTrailingSlash", "@/given/", std::nullopt, "@/home", "@/given"},
    {"OverrideNested", "@/a/b/c", std::nullopt, std::nullopt, "@/a/b/c"},
    {"XdgDataHome", std::nullopt, "@/xdg", "@/home", "@/xdg/velomarch"},
    {"EmptyXdgMeansUnset", std::nullopt, "", "@/home", "@/home/.local/share/velomarch"},
    {"RelativeXdgIsIgnored", std::nullopt, "relative/xdg", "@/home",
     "@/home/.local/share/velomarch"},
    {"HomeDefault", std::nullopt, std::nullopt, "@/home", "@/home/.local/share/velomarch"},
};

std::string expand(const std::string& text, const fs::path& root) {
    // With the root /tmp/t, "@/given" becomes /tmp/t/given. Text without the mark, such as
    // "relative/xdg" or an empty string, passes through unchanged.
    return text.starts_with("@") ? root.string() + text.substr(1) : text;
}

std::optional<std::string> expand(const std::optional<std::string>& text, const fs::path& root) {
    // Keeps "not set" apart from "set to empty" on the way to ScopedEnv and resolve_data_dir().
    if (!text) return std::nullopt;
    return expand(*text, root);
}

void PrintTo(const DirCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirChoice : public testing::TestWithParam<DirCase> {};

TEST_P(DataDirChoice, PicksAndCreatesThePrivateDirectory) {
    const DirCase& c = GetParam();
    test::TempDir root;
    ScopedEnv xdg("XDG_DATA_HOME", expand(c.xdg_data_home, root.path()));
    ScopedEnv home("HOME", expand(c.home, root.path()));
    // The explicit std::string picks the overload: a bare const char* converts equally well to a
    // string and to an optional string, so the call would be ambiguous.
    const fs::path expected = expand(std::string(c.expected), root.path());

    const fs::path dir = resolve_data_dir(expand(c.override_dir, root.path()));
    EXPECT_EQ(dir, expected);
    EXPECT_TRUE(fs::is_directory(dir));
    // Every directory made on the way is private, not only the last one.
    for (fs::path p = dir; p != root.path(); p = p.parent_path()) {
        // For @/a/b/c this checks c, b and a, then stops at the root, whose mode is not the
        // resolver's doing.
        EXPECT_EQ(mode_of(p), 0700u) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DataDirChoice, testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataDir, RelativeOverrideBecomesAbsolute) {
    test::TempDir root;
    const fs::path old = fs::current_path();
    fs::current_path(root.path());
    const fs::path dir = resolve_data_dir(std::string("save"));
    // The working directory belongs to the whole process, so it is put back before the checks and
    // later tests do not inherit it.
    fs::current_path(old);
    EXPECT_EQ(dir, root.path() / "save");
    EXPECT_TRUE(fs::is_directory(root.path() / "save"));
}

TEST(DataDir, ExistingDirectoryKeepsItsMode) {
    test::TempDir root;
    const fs::path shared = root.path() / "shared";
    fs::create_directory(shared);
    // Set explicitly, because the mode that create_directory() gives depends on the umask.
    fs::permissions(shared, static_cast<fs::perms>(0755));
    EXPECT_EQ(resolve_data_dir(shared.string()), shared);
    EXPECT_EQ(mode_of(shared), 0755u);
}

// Passes when a DataDirError is thrown whose text contains the message anywhere. A normal return
// is a failure, and any other exception escapes to GoogleTest.
void expect_error(const std::optional<std::string>& override_dir, const std::string& message) {
    try {
        resolve_data_dir(override_dir);
        ADD_FAILURE() << "no error; expected: " << message;
    } catch (const DataDirError& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

TEST(DataDir, NoHomeAndNoXdgIsAClearError) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    expect_error(std::nullopt, "HOME is not set and neither is XDG_DATA_HOME; pass --data-dir DIR");
}

TEST(DataDir, RelativeHomeIsAClearError) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", "somewhere");
    expect_error(std::nullopt, "HOME (somewhere) is not an absolute path");
}

TEST(DataDir, EmptyOverrideIsAClearError) {
    expect_error(std::string(), "--data-dir was given an empty path");
}

TEST(DataDir, AFileInTheWayIsAClearError) {
    test::TempDir root;
    const fs::path file = root.path() / "taken";
    std::ofstream(file) << "x";
    expect_error(file.string(), "cannot use the data directory " + file.string() +
                                    ": it exists and is not a directory");
    // Here the file is a parent of the wanted directory, so the refusal comes from trying to
    // create it and carries the system's reason.
    expect_error((file / "below").string(),
                 "cannot create the data directory " + (file / "below").string() +
                     ": Not a directory (at " + (file / "below").string() + ")");
}

TEST(DataDir, APathTooLongForTheStoreIsRefusedBeforeAnythingIsMade) {
    test::TempDir root;
    // Parts of 50 bytes until the store's path would pass SQLite's limit.
    fs::path dir = root.path();
    // Each part adds 51 bytes with its slash. The loop ends at the first directory whose store
    // path is over the limit; a path exactly at the limit still counts as usable.
    while ((dir / "prefs.sqlite3").string().size() <= SqlitePrefStore::max_path_bytes())
        dir /= std::string(50, 'd');
    expect_error(dir.string(), "cannot use the data directory " + dir.string() +
                                   ": the preference store in it cannot be opened, because its "
                                   "path is");
    expect_error(dir.string(), "; choose a shorter one with --data-dir");
    // Not even the first of the nested parts may exist, which shows that the length is checked
    // before any directory is created.
    EXPECT_FALSE(fs::exists(root.path() / std::string(50, 'd')));
}

}  // namespace
}  // namespace vm
