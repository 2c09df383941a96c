#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Just enough JSON for the test fixtures: objects, arrays and strings (a
// number, true, false or null is kept as its text).
struct JsonValue {
    enum class Kind { text, array, object } kind = Kind::text;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    const JsonValue& operator[](const std::string& name) const { return members.at(name); }
};

// Throws std::runtime_error naming the offset of a fault.
JsonValue parse_json(std::string_view text);
