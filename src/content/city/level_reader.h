#pragma once
// Reads one level of the level file into LevelData, checking every field's
// form and bounds (positions inside the town, sizes above zero, counts and
// times that make sense) with errors that name the file and the field.

#include <string>

#include "content/city/level_data.h"
#include "content/json_reader.h"

namespace vm::content {

LevelData read_level(const JsonReader& in, const JsonReader::Json& j, const std::string& field,
                     int expected_number);

}  // namespace vm::content
