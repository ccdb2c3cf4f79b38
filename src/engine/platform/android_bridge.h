#pragma once
// The bridge to the Android runtime, in the runtime's own terms: Java classes
// by their full names, constructors, static fields, static and instance
// methods by their Android names, and the activity the game runs in. On a
// phone it is JNI; on the desktop an interpreter of the few calls the game
// makes stands in (SimulatedIntentBridge). An error on the Java side ends the
// caller's step with a JavaError naming the Java exception.

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vm {

// A reference to an object on the Java side; id 0 is null.
struct JavaObject {
    int id = 0;
    bool is_null() const { return id == 0; }
    friend bool operator==(const JavaObject&, const JavaObject&) = default;
};

// An argument of a call: a Java String or an object reference.
using JavaValue = std::variant<std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // new ClassName(args...)
    virtual JavaObject construct(const std::string& class_name, const JavaArgs& args) = 0;
    // ClassName.FIELD, for a static String field.
    virtual std::string get_static_string(const std::string& class_name,
                                          const std::string& field) = 0;
    // ClassName.method(args...), for a static method that returns an object.
    virtual JavaObject call_static_object(const std::string& class_name, const std::string& method,
                                          const JavaArgs& args) = 0;
    // target.method(args...); whatever it returns is dropped.
    virtual void call(JavaObject target, const std::string& method, const JavaArgs& args) = 0;
    // The activity the game runs in.
    virtual JavaObject current_activity() = 0;
};

}  // namespace vm
