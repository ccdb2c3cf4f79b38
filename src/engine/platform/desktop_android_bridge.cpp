/*
 * Interprets the Java calls for sharing text, with a map from object ids to intents in place of a
 * Java runtime. A caller constructs an intent, fills it through call(), wraps it with
 * createChooser and gives the chooser to the activity's startActivity, which turns the two into a
 * SharedText, records it and hands it to the hook. Each entry point first lets an armed failure
 * throw, and writes its journal line only after its checks have passed, so a refused call leaves
 * no line.
 */
#include "engine/platform/desktop_android_bridge.h"

#include <algorithm>

namespace vm {

namespace {

std::string object_name(JavaObject o) {
    if (o.is_null()) return "null";
    // Appended rather than `"#" + std::string`: GCC 12 at -O3 reports a false
    // -Wrestrict on the inlined insert at the front.
    std::string name = "#";
    name += std::to_string(o.id);
    return name;
}

// A missing argument and one of the wrong kind raise the same error, since neither matches an
// overload. The reference returned points into args and lives no longer than it.
const std::string& text_arg(const JavaArgs& args, std::size_t index, const std::string& method) {
    if (index >= args.size() || !std::holds_alternative<std::string>(args[index]))
        throw JavaError("java.lang.NoSuchMethodError: " + method +
                        " has no overload for these arguments");
    return std::get<std::string>(args[index]);
}

JavaObject object_arg(const JavaArgs& args, std::size_t index, const std::string& method) {
    if (index >= args.size() || !std::holds_alternative<JavaObject>(args[index]))
        throw JavaError("java.lang.NoSuchMethodError: " + method +
                        " has no overload for these arguments");
    return std::get<JavaObject>(args[index]);
}

}  // namespace

std::string SharedText::extra(const std::string& key) const {
    // A key that was never put and one put with an empty value look the same to the caller.
    for (const auto& [k, v] : extras)
        if (k == key) return v;
    return {};
}

DesktopAndroidBridge::DesktopAndroidBridge() = default;

std::string DesktopAndroidBridge::describe(const JavaArgs& args) {
    std::string out;
    for (const JavaValue& a : args) {
        // Even an empty string argument adds its two quotes, so out is empty only before the first
        // argument. Intent 2 and the title Share give: #2, "Share".
        if (!out.empty()) out += ", ";
        if (const auto* s = std::get_if<std::string>(&a))
            out += "\"" + *s + "\"";
        else
            out += object_name(std::get<JavaObject>(a));
    }
    return out;
}

// Fires once: the armed name is cleared before the throw, so a retry of the same method goes
// through, while calls to other methods leave it armed. A constructor is matched as "<init>", a
// static field by its field name and the activity lookup as "currentActivity".
void DesktopAndroidBridge::check_failure(const std::string& method) {
    if (fail_next_.empty() || fail_next_ != method) return;
    fail_next_.clear();
    throw JavaError("java.lang.RuntimeException: " + method + " failed");
}

// Null (id 0) and the activity (id 1) have no entry in the map, so they are refused like any
// unknown id. The reference stays good while further intents are added, as std::map does not move
// its elements.
DesktopAndroidBridge::Intent& DesktopAndroidBridge::intent(JavaObject object,
                                                           const std::string& method) {
    auto it = intents_.find(object.id);
    if (it == intents_.end())
        throw JavaError("java.lang.NullPointerException: " + method + " on " + object_name(object) +
                        ", which is not an android.content.Intent");
    return it->second;
}

JavaObject DesktopAndroidBridge::construct(const std::string& class_name, const JavaArgs& args) {
    check_failure("<init>");
    if (class_name != kIntentClass)
        throw JavaError("java.lang.ClassNotFoundException: " + class_name);
    if (!args.empty())
        throw JavaError("java.lang.NoSuchMethodError: this bridge builds only the no-argument " +
                        class_name);
    // The counter starts at 2, after null and the activity, and choosers draw from it too, so no
    // id is used twice.
    JavaObject made{next_id_++};
    intents_[made.id] = {};
    journal_.push_back("new " + class_name + "() -> " + object_name(made));
    return made;
}

std::string DesktopAndroidBridge::get_static_string(const std::string& class_name,
                                                    const std::string& field) {
    check_failure(field);
    if (class_name != kIntentClass)
        throw JavaError("java.lang.ClassNotFoundException: " + class_name);
    static const std::map<std::string, std::string> kFields{
        {"ACTION_SEND", kActionSend},     {"ACTION_CHOOSER", kActionChooser},
        {"EXTRA_SUBJECT", kExtraSubject}, {"EXTRA_TITLE", kExtraTitle},
        {"EXTRA_TEXT", kExtraText},
    };
    auto it = kFields.find(field);
    if (it == kFields.end())
        throw JavaError("java.lang.NoSuchFieldError: " + class_name + "." + field);
    journal_.push_back("get " + class_name + "." + field + " -> \"" + it->second + "\"");
    // The answer is the constant's value, not its name: EXTRA_TEXT gives
    // "android.intent.extra.TEXT", the form in which SharedText's extras are looked up.
    return it->second;
}

JavaObject DesktopAndroidBridge::call_static_object(const std::string& class_name,
                                                    const std::string& method,
                                                    const JavaArgs& args) {
    check_failure(method);
    if (class_name != kIntentClass)
        throw JavaError("java.lang.ClassNotFoundException: " + class_name);
    if (method != "createChooser")
        throw JavaError("java.lang.NoSuchMethodError: " + class_name + "." + method);
    const JavaObject target = object_arg(args, 0, method);
    const std::string& title = text_arg(args, 1, method);
    // Called only for its check: a target that is not an intent throws before a chooser id is
    // taken.
    intent(target, method);
    JavaObject chooser{next_id_++};
    Intent& c = intents_[chooser.id];
    c.action = kActionChooser;
    // The title has to be the first extra, because startActivity reads it back from the front of
    // the list.
    c.extras.emplace_back(kExtraTitle, title);
    c.chooser_target = target;
    journal_.push_back("static " + class_name + "." + method + "(" + describe(args) + ") -> " +
                       object_name(chooser));
    return chooser;
}

void DesktopAndroidBridge::call(JavaObject target, const std::string& method,
                                const JavaArgs& args) {
    check_failure(method);
    // The activity is told apart by its id and takes startActivity alone; any other target has to
    // be an intent.
    if (target == activity_) {
        if (method != "startActivity")
            throw JavaError("java.lang.NoSuchMethodError: android.app.Activity." + method);
        const JavaObject started = object_arg(args, 0, method);
        const Intent& chooser = intent(started, method);
        // An intent cannot be started on its own, so one whose action is ACTION_SEND is refused
        // unless a chooser wraps it.
        if (chooser.action != kActionChooser)
            throw JavaError(
                "android.content.ActivityNotFoundException: No Activity found to handle Intent");
        // An intent given the chooser action through setAction has a null target and throws here,
        // before its possibly empty extras are read below.
        const Intent& inner = intent(chooser.chooser_target, method);
        journal_.push_back(object_name(target) + "." + method + "(" + describe(args) + ")");
        // Copies the wrapped intent as it is now, so later changes to it do not reach the record.
        SharedText text{chooser.extras.front().second, inner.action, inner.type, inner.extras};
        shared_.push_back(text);
        // The hook runs last, with the journal and the record already written. It gets the local
        // copy, which stays valid even if the hook starts another share and shared_ grows.
        if (share_hook_) share_hook_(text);
        return;
    }
    Intent& i = intent(target, method);
    if (method == "setAction") {
        i.action = text_arg(args, 0, method);
    } else if (method == "setType") {
        i.type = text_arg(args, 0, method);
    } else if (method == "putExtra") {
        const std::string& key = text_arg(args, 0, method);
        const std::string& value = text_arg(args, 1, method);
        // A second put of the same key replaces the value, as a Bundle does.
        auto same = std::find_if(i.extras.begin(), i.extras.end(),
                                 [&](const auto& extra) { return extra.first == key; });
        if (same != i.extras.end())
            same->second = value;
        else
            i.extras.emplace_back(key, value);
    } else {
        // Throws before the journal line below, so an unknown method is not recorded.
        throw JavaError("java.lang.NoSuchMethodError: android.content.Intent." + method);
    }
    journal_.push_back(object_name(target) + "." + method + "(" + describe(args) + ")");
}

JavaObject DesktopAndroidBridge::current_activity() {
    check_failure("currentActivity");
    journal_.push_back("currentActivity -> " + object_name(activity_));
    return activity_;
}

}  // namespace vm
