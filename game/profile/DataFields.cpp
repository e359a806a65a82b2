/*
 * Reads typed values from one parsed JSON object, with a fallback for each. The readers start at
 * find(), which treats an absent field and a null alike and leads to the silent fallback; a value
 * that is there but fails its check passes through bad(), which logs it, before the fallback is
 * returned. child() and element() make readers for further objects of the same file and carry the
 * labels that messages use. A reader refers to the JSON and does not copy it.
 */
#include "game/profile/DataFields.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace sl {

using nlohmann::json;

DataFields::DataFields(std::string file, std::string entry, const json& object)
    : file_(std::move(file)), entry_(std::move(entry)), object_(object) {}

const json* DataFields::find(const char* field) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(field);
    return it == object_.end() || it->is_null() ? nullptr : &*it;
}

void DataFields::bad(const char* field, const std::string& wanted, const json& v) const {
    Log::error("data file '{}' {}{}field '{}': {} where {} belongs; a safe value is used", file_, entry_,
               entry_.empty() ? "" : " ", field, v.dump(), wanted);
}

std::string DataFields::text(const char* field, std::string fallback) const {
    const json* v = find(field);
    if (!v) return fallback;
    // bad() returns nothing; the comma runs it first and then yields the fallback as the result.
    if (!v->is_string()) return bad(field, "a text", *v), fallback;
    return v->get<std::string>();
}

int DataFields::whole(const char* field, int fallback, int least) const {
    const json* v = find(field);
    if (!v) return fallback;
    // The range is checked as long long before the cast, so 3000000000 is refused instead of
    // wrapping. 3.0 is refused too, because the parser stores it as a floating-point value.
    if (!v->is_number_integer() || v->get<long long>() < least || v->get<long long>() > std::numeric_limits<int>::max())
        return bad(field, "a whole number of at least " + std::to_string(least), *v), fallback;
    return static_cast<int>(v->get<long long>());
}

float DataFields::number(const char* field, float fallback, float least) const {
    const json* v = find(field);
    if (!v) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < least ||
        v->get<double>() > std::numeric_limits<float>::max())
        return bad(field, "a number of at least " + std::to_string(least), *v), fallback;
    return static_cast<float>(v->get<double>());
}

float DataFields::coordinate(const char* field, float fallback) const {
    // The lowest float as the bound lets negative values through, while number() still refuses
    // those beyond the float range.
    return number(field, fallback, -std::numeric_limits<float>::max());
}

bool DataFields::flag(const char* field, bool fallback) const {
    const json* v = find(field);
    if (!v) return fallback;
    if (!v->is_boolean()) return bad(field, "true or false", *v), fallback;
    return v->get<bool>();
}

Rgba DataFields::color(const char* field, Rgba fallback) const {
    const json* v = find(field);
    if (!v) return fallback;
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        // Checking for exactly six hex digits first means stoul cannot throw here. "#FF8000"
        // becomes 0xFF8000; a short form such as "#F80" falls through to the error.
        if (s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return Rgba::hex(static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16)));
    }
    return bad(field, "a colour \"#RRGGBB\"", *v), fallback;
}

namespace {

// One unfit element refuses the whole array, so a vector does not mix values from the file with
// fallback ones.
bool finiteNumbers(const json& v, std::size_t count) {
    if (!v.is_array() || v.size() != count) return false;
    for (const json& n : v)
        if (!n.is_number() || !std::isfinite(n.get<double>()) ||
            std::abs(n.get<double>()) > std::numeric_limits<float>::max())
            return false;
    return true;
}

}  // namespace

Vector3 DataFields::vector3(const char* field, Vector3 fallback) const {
    const json* v = find(field);
    if (!v) return fallback;
    if (!finiteNumbers(*v, 3)) return bad(field, "three numbers [x, y, z]", *v), fallback;
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

Vector2 DataFields::vector2(const char* field, Vector2 fallback) const {
    const json* v = find(field);
    if (!v) return fallback;
    if (!finiteNumbers(*v, 2)) return bad(field, "two numbers [x, y]", *v), fallback;
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

DataFields DataFields::child(const char* field) const {
    // Static because the returned reader keeps a reference to it; a local object would be gone by
    // then.
    static const json empty = json::object();
    const json* v = find(field);
    if (v && !v->is_object()) bad(field, "an object", *v);
    // The label grows with the path: field "shape" under "entry 3 ('Shotgun')" is reported as
    // "entry 3 ('Shotgun') shape".
    return DataFields(file_, entry_.empty() ? field : entry_ + " " + field, v && v->is_object() ? *v : empty);
}

// The elements are not checked here, so the caller has to test the type of each.
const json* DataFields::list(const char* field) const {
    const json* v = find(field);
    if (v && !v->is_array()) {
        bad(field, "a list", *v);
        return nullptr;
    }
    return v;
}

DataFields DataFields::element(const std::string& entry, const json& object) const {
    return DataFields(file_, entry, object);
}

}  // namespace sl
