#pragma once
// Reads the fields of one object of a JSON data file. A field that is missing reads as the
// fallback, silently; a field of the wrong kind or out of range reads as the fallback with an
// error naming the file, the entry and the field.
#include "engine/math/Math.h"
#include "engine/math/Rgba.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace sl {

class DataFields {
public:
    // `entry` says which object this is in messages ("entry 3 ('Shotgun')"); `object` must outlive this.
    DataFields(std::string file, std::string entry, const nlohmann::json& object);

    std::string text(const char* field, std::string fallback = {}) const;
    int whole(const char* field, int fallback, int least = 0) const;
    float number(const char* field, float fallback, float least = 0.0f) const;
    // Any finite number, negative ones too (coordinates).
    float coordinate(const char* field, float fallback) const;
    bool flag(const char* field, bool fallback) const;
    Rgba color(const char* field, Rgba fallback) const;  // "#RRGGBB"
    Vector3 vector3(const char* field, Vector3 fallback) const;  // [x, y, z]
    Vector2 vector2(const char* field, Vector2 fallback) const;  // [x, y]
    // The object `field` (an empty one when missing or not an object).
    DataFields child(const char* field) const;
    // The array `field`, or nullptr when missing (an error when it is something else).
    const nlohmann::json* list(const char* field) const;
    // The same reader over another object of the same file, e.g. an element of list().
    DataFields element(const std::string& entry, const nlohmann::json& object) const;

    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }
    void bad(const char* field, const std::string& wanted, const nlohmann::json& value) const;

private:
    const nlohmann::json* find(const char* field) const;

    std::string file_;
    std::string entry_;
    const nlohmann::json& object_;
};

}  // namespace sl
