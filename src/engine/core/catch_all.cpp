#include "engine/core/catch_all.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/log.h"

namespace vm::detail {

namespace {

constexpr std::string_view kTag = "CatchAll";

// "vm::MissingObject" -> "MissingObject"; the mangled name if it cannot be read.
std::string error_type(const std::exception& e) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), &std::free);
    std::string_view text = status == 0 && name ? std::string_view(name.get()) : typeid(e).name();
    if (auto colons = text.rfind("::"); colons != std::string_view::npos)
        text.remove_prefix(colons + 2);
    return std::string(text);
}

}  // namespace

std::string operation_name(std::string_view function) {
    // GCC writes "void vm::GameManager::OnRestartClick()", and for a lambda
    // inside it "vm::GameManager::OnRestartClick()::<lambda()>": the part
    // before the first '(' names the function, once the anonymous
    // namespaces are out of the way.
    std::string cleaned(function);
    for (std::string_view anonymous : {"(anonymous namespace)::", "{anonymous}::"}) {
        for (auto at = cleaned.find(anonymous); at != std::string::npos;
             at = cleaned.find(anonymous, at))
            cleaned.erase(at, anonymous.size());
    }
    std::string_view name = cleaned;
    name = name.substr(0, name.find('('));
    if (auto space = name.rfind(' '); space != std::string_view::npos)
        name.remove_prefix(space + 1);
    // The last two parts are the class and the operation.
    auto last = name.rfind("::");
    if (last == std::string_view::npos) return std::string(name);
    auto before = name.rfind("::", last == 0 ? 0 : last - 1);
    std::string_view cls = before == std::string_view::npos || before >= last
                               ? name.substr(0, last)
                               : name.substr(before + 2, last - before - 2);
    std::string out(cls);
    out += '.';
    out += name.substr(last + 2);
    return out;
}

void report_swallowed(const std::source_location& where, const std::exception* error) noexcept {
    try {
        if (!Log::enabled(LogLevel::Debug)) return;
        std::string text = operation_name(where.function_name());
        text += " ended at a failed step: ";
        if (error) {
            text += error_type(*error);
            text += ": ";
            text += error->what();
        } else {
            text += "an error that is not a std::exception";
        }
        Log::debug(kTag, text);
    } catch (...) {
        // Out of memory while reporting: the operation still ends quietly.
    }
}

}  // namespace vm::detail
