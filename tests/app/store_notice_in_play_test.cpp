// A run whose save file cannot be opened tells the player, on the menu, that
// progress will not be saved and why; the notice closes with OK, Enter or
// Escape, and does not come back in the same run.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "app/game_scenario_host.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

namespace fs = std::filesystem;

int run(GameScenarioHost& host, const std::string& script, std::string& out) {
    std::ostringstream text;
    const int rc = ScenarioRunner(host, text).run(parse_script(script));
    out += text.str();
    return rc;
}

// Holds the store's write lock from another connection, as another copy of
// the game in the middle of its own start would.
struct HeldStore {
    explicit HeldStore(const fs::path& dir) {
        { SqlitePrefStore made(dir); }
        sqlite3_open((dir / SqlitePrefStore::kFileName).c_str(), &db);
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                     nullptr);
    }
    ~HeldStore() {
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    sqlite3* db = nullptr;
};

TEST(StoreNoticeInPlay, TheMenuSaysWhyProgressIsNotSavedUntilThePlayerClosesIt) {
    const struct {
        const char* name;
        // Makes a data directory under `tmp` whose store cannot be used and
        // returns it; `keep` holds what must last for the run.
        std::function<fs::path(const fs::path& tmp, std::shared_ptr<void>& keep)> spoil;
        const char* reason;
        // How the player closes the notice: a key, or the OK button.
        std::optional<Key> key;
    } cases[] = {
        {"a save on a disk that is not mounted",
         [](const fs::path& tmp, std::shared_ptr<void>&) {
             fs::create_symlink(tmp / "unmounted" / "prefs.sqlite3",
                                tmp / SqlitePrefStore::kFileName);
             return tmp;
         },
         "the save file is on a disk that cannot be reached", Key::Enter},
        {"a save another copy of the game holds",
         [](const fs::path& tmp, std::shared_ptr<void>& keep) {
             keep = std::make_shared<HeldStore>(tmp);
             return tmp;
         },
         "another copy of the game is using the save file", Key::Escape},
        {"a save folder deeper than the store can open",
         [](const fs::path& tmp, std::shared_ptr<void>&) {
             fs::path deep = tmp;
             while (deep.string().size() < SqlitePrefStore::max_path_bytes())
                 deep /= std::string(60, 'd');
             fs::create_directories(deep);
             return deep;
         },
         "the path of its folder is too long", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        std::shared_ptr<void> keep;
        const fs::path dir = c.spoil(tmp.path(), keep);
        GameApp app({dir, true});
        GameScenarioHost host(app);
        std::string out;
        EXPECT_EQ(run(host,
                      "boot\n"
                      "wait 4\n"
                      "expect scene MainMenu\n"
                      "expect visible /StoreNotice/Panel/OkBtn\n"
                      "expect text /StoreNotice/Panel/Title \"Progress will not be saved\"\n",
                      out),
                  0)
            << out;
        const SceneObject* reason = app.world().find_path("/StoreNotice/Panel/Reason");
        ASSERT_NE(reason, nullptr);
        EXPECT_NE(reason->get<Text>().text.find("because " + std::string(c.reason) + "."),
                  std::string::npos)
            << reason->get<Text>().text;
        // The notice covers the menu: Escape does not reach the quit button.
        if (c.key) {
            app.world().ui().key_down(*c.key);
            app.world().ui().key_up(*c.key);
            EXPECT_EQ(run(host, "frames 2\n", out), 0) << out;
        } else {
            EXPECT_EQ(run(host, "press StoreNotice.Close\n", out), 0) << out;
        }
        EXPECT_EQ(run(host,
                      "expect hidden /StoreNotice\n"
                      "expect hidden GuiManager.quitPanel\n"
                      "load MainMenu\n"
                      "wait 1\n",
                      out),
                  0)
            << out;
        EXPECT_EQ(app.world().find_path("/StoreNotice"), nullptr) << "shown again in the same run";
    }
}

TEST(StoreNoticeInPlay, ASaveThatOpensShowsNoNotice) {
    test::TempDir dir;
    GameApp app({dir.path(), true});
    GameScenarioHost host(app);
    std::string out;
    EXPECT_EQ(run(host, "boot\nwait 4\nexpect scene MainMenu\n", out), 0) << out;
    EXPECT_EQ(app.world().find_path("/StoreNotice"), nullptr);
}

}  // namespace
}  // namespace vm::app
