#include "engine/ui/sprites.h"

#include <map>

namespace vm {

namespace {
// Defined at start-up and read while drawing, both on the main thread.
std::map<std::string, SpriteDraw, std::less<>>& book() {
    static std::map<std::string, SpriteDraw, std::less<>> sprites;
    return sprites;
}
}  // namespace

void Sprites::define(std::string name, SpriteDraw draw) {
    book()[std::move(name)] = std::move(draw);
}

const SpriteDraw* Sprites::find(std::string_view name) {
    auto it = book().find(name);
    return it == book().end() ? nullptr : &it->second;
}

std::vector<std::string> Sprites::names() {
    std::vector<std::string> out;
    for (auto& [name, draw] : book())
        out.push_back(name);
    return out;
}

}  // namespace vm
