#pragma once
// The Android bridge of the desktop and of tests: it interprets the intent
// calls a game makes to share text (android.content.Intent, its constructor,
// static fields, setAction / setType / putExtra, Intent.createChooser and the
// activity's startActivity), writes every call into a journal, and hands a
// started chooser to a hook (the desktop's share sheet). Any other class,
// field or method is a JavaError, as the real runtime would raise.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/android_bridge.h"

namespace vm {

// What a started share chooser carries.
struct SharedText {
    std::string chooser_title;
    std::string action;
    std::string type;
    // Extras in the order they were put, by their key's value ("android.intent.extra.TEXT").
    std::vector<std::pair<std::string, std::string>> extras;

    // The value of an extra, or empty when it was not put.
    std::string extra(const std::string& key) const;
};

class DesktopAndroidBridge : public AndroidBridge {
public:
    static constexpr const char* kIntentClass = "android.content.Intent";
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
    static constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
    static constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
    static constexpr const char* kExtraText = "android.intent.extra.TEXT";

    using ShareHook = std::function<void(const SharedText&)>;

    DesktopAndroidBridge();

    JavaObject construct(const std::string& class_name, const JavaArgs& args) override;
    std::string get_static_string(const std::string& class_name, const std::string& field) override;
    JavaObject call_static_object(const std::string& class_name, const std::string& method,
                                  const JavaArgs& args) override;
    void call(JavaObject target, const std::string& method, const JavaArgs& args) override;
    JavaObject current_activity() override;

    void set_share_hook(ShareHook hook) { share_hook_ = std::move(hook); }
    // Every call so far, oldest first: `new android.content.Intent() -> #2`,
    // `#2.setType("text/plain")`, `#1.startActivity(#3)`...
    const std::vector<std::string>& journal() const { return journal_; }
    // Every chooser started so far, oldest first.
    const std::vector<SharedText>& shared() const { return shared_; }
    // Tests: the next call of `method` raises a JavaError instead.
    void fail_next(std::string method) { fail_next_ = std::move(method); }

private:
    struct Intent {
        std::string action;
        std::string type;
        std::vector<std::pair<std::string, std::string>> extras;
        JavaObject chooser_target;  // set on a chooser
    };

    Intent& intent(JavaObject object, const std::string& method);
    void check_failure(const std::string& method);
    static std::string describe(const JavaArgs& args);

    JavaObject activity_{1};
    int next_id_ = 2;
    std::map<int, Intent> intents_;
    std::vector<std::string> journal_;
    std::vector<SharedText> shared_;
    std::string fail_next_;
    ShareHook share_hook_;
};

}  // namespace vm
