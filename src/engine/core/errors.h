#pragma once
// Typed errors thrown by engine accessors. Game operations with a catch-all
// swallow them; the engine's dispatcher logs whatever escapes an operation.
// A failing step therefore always ends in one of these, never in a null
// dereference.

#include <stdexcept>
#include <string>

namespace vm {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene-object field that was never wired, or a lookup that found nothing.
class MissingObject : public EngineError {
public:
    using EngineError::EngineError;
};

// The object exists but carries no component of the requested type.
class MissingComponent : public EngineError {
public:
    using EngineError::EngineError;
};

// A handle or single instance whose object has been destroyed (or was never set).
class DeadInstance : public EngineError {
public:
    using EngineError::EngineError;
};

// An array field or a child list read past its end.
class IndexOutOfRange : public EngineError {
public:
    using EngineError::EngineError;
};

// A name that is not in a class's table of operations or fields.
class UnknownName : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace vm
