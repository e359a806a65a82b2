#pragma once
// The game's persistent key-value store (settings, progress, unlocks).
//
// A key is any string (stored byte for byte). It holds one value of one kind: a 32-bit int, a
// 32-bit float or a string. Reading a key with the getter of another kind returns the caller's
// default and logs a warning naming the key and both kinds; values are never converted. Writing a
// key with another kind replaces the value and logs a warning. A missing key reads as the default,
// silently. NaN is refused (a warning; the old value stays), since it cannot be stored faithfully.
//
// A save that fails (a read-only or full disk, a store opened read-only) is logged, counted and
// reported: lastWriteSucceeded() tells the caller of that set, and the first failure of the
// session is kept as a notice (and passed to a listener) so the game can tell the player once.
//
// Stores are used from one thread. SqlitePreferenceStore keeps the profile on disk;
// MemoryPreferenceStore is the stand-in for tests of other modules.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class PreferenceKind { Int = 1, Float = 2, String = 3 };

// "int", "float" or "string", for messages.
std::string_view preferenceKindName(PreferenceKind kind);

// One stored value; only the field of its kind is meaningful.
struct PreferenceValue {
    PreferenceKind kind = PreferenceKind::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    static PreferenceValue ofInt(int value);
    static PreferenceValue ofFloat(float value);
    static PreferenceValue ofString(std::string_view value);

    // The value as text: decimal int, shortest round-trip float ("0.1", "inf"), or the string itself.
    std::string text() const;

    friend bool operator==(const PreferenceValue&, const PreferenceValue&) = default;
};

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;
};

// A save that did not reach the store: the key and why, in words for the player and the log.
struct PreferenceWriteFailure {
    std::string key;
    std::string reason;
};

class PreferenceStore {
public:
    using Kind = PreferenceKind;
    using Entry = PreferenceEntry;

    virtual ~PreferenceStore() = default;

    bool hasKey(std::string_view key) const;
    std::optional<Kind> kindOf(std::string_view key) const;

    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string def = "") const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Several values written together, in the given order: all of them or none, on disk when the
    // call returns (one transaction). The kind rules apply to each entry; a NaN float refuses the
    // whole batch. Returns false, with no key changed, when the batch was not written (logged).
    bool setBatch(const std::vector<Entry>& values);

    // Every key with its kind and value, sorted by key (byte order), for the support command that
    // prints a whole profile.
    virtual std::vector<Entry> entries() const = 0;

    // False when the latest set did not reach the store (true again after the next one that does).
    // A refused NaN is not a failed save: nothing was attempted.
    bool lastWriteSucceeded() const { return lastWriteSucceeded_; }
    std::size_t failedWriteCount() const { return failedWrites_; }
    // The first failed save of this session, once; nothing before a failure and after taking it.
    std::optional<PreferenceWriteFailure> takeWriteFailureNotice();
    // Called once, at the first failed save of the session (at once if it has already happened
    // and its notice was not taken). The game shows the notice on screen.
    void setWriteFailureListener(std::function<void(const PreferenceWriteFailure&)> listener);

protected:
    // The stored value of a key, or nothing when the key is absent (or unreadable, after logging).
    virtual std::optional<PreferenceValue> read(std::string_view key) const = 0;
    // Stores a value, replacing whatever the key held. The kind rules are applied before this.
    // An implementation whose write fails calls reportWriteFailure (and logs the details).
    virtual void write(std::string_view key, const PreferenceValue& value) = 0;
    // Stores every value or none. The default writes them one by one, which is all or nothing
    // only for a store whose writes cannot fail (one in memory); a store on disk overrides it.
    virtual bool writeBatch(const std::vector<Entry>& values);

    void reportWriteFailure(std::string_view key, std::string reason);

private:
    void set(std::string_view key, const PreferenceValue& value);
    void warnOfKindChange(std::string_view key, const PreferenceValue& value) const;

    bool lastWriteSucceeded_ = true;
    std::size_t failedWrites_ = 0;
    bool noticeGiven_ = false;  // the session's one notice has gone to the listener or a taker
    std::optional<PreferenceWriteFailure> pendingNotice_;
    std::function<void(const PreferenceWriteFailure&)> listener_;
};

}  // namespace sl
