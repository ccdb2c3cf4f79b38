#include "app/render_bench.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vm::app {
namespace {

// Sets or clears an environment variable for one test, and puts it back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The bench's children re-run the executable that started them; one of them
// must never start the bench's children again (a test binary or a debug
// program calling the bench would otherwise fork copies of itself without
// end). Without a display the bench would start no child anyway, so this
// cannot recurse even if the guard were gone.
TEST(RenderBenchTest, AChildOfTheBenchRefusesToStartChildrenOfItsOwn) {
    EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr), mark("VM_BENCH_CHILD", "1");
    std::ostringstream out;
    try {
        run_render_bench(out, "/tmp");
        FAIL() << "the bench ran inside its own child: " << out.str();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("VM_BENCH_CHILD"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace vm::app
