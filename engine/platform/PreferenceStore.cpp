/*
 * Applies the kind, NaN and failure rules shared by the stores, leaving the storage itself to the
 * virtual read and write. Setters wrap their value and pass it to set, which warns of a kind
 * change, presets the success flag and calls write. A write that fails calls reportWriteFailure,
 * which clears the flag, counts the failure and keeps or delivers the session's single notice.
 * Getters go through readAs, which turns a value of the wrong kind into the caller's default.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace sl {

std::string_view preferenceKindName(PreferenceKind kind) {
    switch (kind) {
        case PreferenceKind::Int: return "int";
        case PreferenceKind::Float: return "float";
        case PreferenceKind::String: return "string";
    }
    return "unknown";
}

PreferenceValue PreferenceValue::ofInt(int value) {
    PreferenceValue v;
    v.kind = PreferenceKind::Int;
    v.intValue = value;
    return v;
}

PreferenceValue PreferenceValue::ofFloat(float value) {
    PreferenceValue v;
    v.kind = PreferenceKind::Float;
    v.floatValue = value;
    return v;
}

PreferenceValue PreferenceValue::ofString(std::string_view value) {
    PreferenceValue v;
    v.kind = PreferenceKind::String;
    v.stringValue = value;
    return v;
}

std::string PreferenceValue::text() const {
    switch (kind) {
        case PreferenceKind::Int: return std::to_string(intValue);
        // to_chars ignores the locale, so the decimal separator is a point everywhere.
        case PreferenceKind::Float: {
            char buffer[32];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, floatValue);
            return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
        }
        case PreferenceKind::String: return stringValue;
    }
    return {};
}

bool PreferenceStore::hasKey(std::string_view key) const { return read(key).has_value(); }

std::optional<PreferenceKind> PreferenceStore::kindOf(std::string_view key) const {
    auto value = read(key);
    if (!value) return std::nullopt;
    return value->kind;
}

namespace {

// The stored value when it has the wanted kind; otherwise a warning and nothing.
std::optional<PreferenceValue> readAs(const std::optional<PreferenceValue>& stored, std::string_view key,
                                      PreferenceKind wanted) {
    if (!stored) return std::nullopt;
    if (stored->kind != wanted) {
        Log::warn("preference '{}' holds a {} value but was read as a {}; using the default", key,
                  preferenceKindName(stored->kind), preferenceKindName(wanted));
        return std::nullopt;
    }
    return stored;
}

}  // namespace

int PreferenceStore::getInt(std::string_view key, int def) const {
    auto value = readAs(read(key), key, PreferenceKind::Int);
    return value ? value->intValue : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    auto value = readAs(read(key), key, PreferenceKind::Float);
    return value ? value->floatValue : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string def) const {
    auto value = readAs(read(key), key, PreferenceKind::String);
    return value ? std::move(value->stringValue) : std::move(def);
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, PreferenceValue::ofInt(value)); }

void PreferenceStore::setFloat(std::string_view key, float value) {
    // Returning before set() leaves lastWriteSucceeded_ as the previous save left it. Infinities
    // are accepted.
    if (std::isnan(value)) {
        Log::warn("preference '{}': NaN is not a storable float; the value is left unchanged", key);
        return;
    }
    set(key, PreferenceValue::ofFloat(value));
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    set(key, PreferenceValue::ofString(value));
}

// Compares with what is stored now, so it must run before the write.
void PreferenceStore::warnOfKindChange(std::string_view key, const PreferenceValue& value) const {
    auto old = read(key);
    if (old && old->kind != value.kind) {
        Log::warn("preference '{}' changes kind from {} to {}", key, preferenceKindName(old->kind),
                  preferenceKindName(value.kind));
    }
}

void PreferenceStore::set(std::string_view key, const PreferenceValue& value) {
    warnOfKindChange(key, value);
    // Must come before write(), which returns nothing and can only signal failure by having
    // reportWriteFailure clear this flag.
    lastWriteSucceeded_ = true;
    write(key, value);
}

bool PreferenceStore::setBatch(const std::vector<Entry>& values) {
    // The whole batch is scanned before anything is written, so a NaN in the last entry also stops
    // the first.
    for (const Entry& entry : values)
        if (entry.value.kind == PreferenceKind::Float && std::isnan(entry.value.floatValue)) {
            Log::warn("preference '{}': NaN is not a storable float; none of the {} values written with it changes",
                      entry.key, values.size());
            return false;
        }
    // Each entry is compared with the store as it was before the batch. A new key listed twice, as
    // an int and then as a string, therefore gives no warning.
    for (const Entry& entry : values) warnOfKindChange(entry.key, entry.value);
    lastWriteSucceeded_ = true;
    // Success needs both the return value and a flag that no reportWriteFailure call has cleared.
    return writeBatch(values) && lastWriteSucceeded_;
}

// Calls write() rather than set(), so the flag is not preset again between entries and one failure
// still shows at the end.
bool PreferenceStore::writeBatch(const std::vector<Entry>& values) {
    for (const Entry& entry : values) write(entry.key, entry.value);
    return lastWriteSucceeded_;
}

void PreferenceStore::reportWriteFailure(std::string_view key, std::string reason) {
    lastWriteSucceeded_ = false;
    ++failedWrites_;
    // The count above has already grown, but only the first failure becomes a notice: three
    // failures with no listener leave a count of 3 and the first key pending.
    if (noticeGiven_ || pendingNotice_) return;
    pendingNotice_ = PreferenceWriteFailure{std::string(key), std::move(reason)};
    if (listener_) {
        // Marked as given, and the pending notice emptied, before the listener runs, so a failing
        // save made inside the listener does not call it again. The notice passed in is a
        // temporary that ends with the call.
        noticeGiven_ = true;
        listener_(*std::exchange(pendingNotice_, std::nullopt));
    }
}

std::optional<PreferenceWriteFailure> PreferenceStore::takeWriteFailureNotice() {
    if (!pendingNotice_) return std::nullopt;
    // Taking the notice uses up the session's only one, so a listener set later is not called.
    noticeGiven_ = true;
    return std::exchange(pendingNotice_, std::nullopt);
}

void PreferenceStore::setWriteFailureListener(std::function<void(const PreferenceWriteFailure&)> listener) {
    listener_ = std::move(listener);
    // Delivers a failure that happened before the listener was set. An empty listener leaves the
    // notice pending.
    if (listener_ && pendingNotice_) {
        noticeGiven_ = true;
        listener_(*std::exchange(pendingNotice_, std::nullopt));
    }
}

}  // namespace sl
