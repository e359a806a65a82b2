/*
 * Turns a game log into what the store must hold for each key. Log lines are matched against three
 * patterns, their quoted fields unescaped and their values parsed by kind, and the result moves a
 * key from in flight to acknowledged. State carries over from one log to the next until it is
 * reset, so logs must be read in the order the runs took place.
 */
#include "SaveLog.h"

#include <charconv>
#include <fstream>
#include <regex>

namespace sl::bench {
namespace {

// Encodes one code point as one to four bytes: 0xE9 takes the second branch and gives 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::optional<PreferenceValue> valueOf(const std::string& kind, const std::string& text) {
    if (kind == "string") return PreferenceValue::ofString(text);
    if (kind == "int") {
        int v = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The end check refuses trailing text: "12x" parses as 12 without an error, but stops
        // before the x.
        if (err != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return PreferenceValue::ofInt(v);
    }
    if (kind == "float") {
        float v = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (err != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return PreferenceValue::ofFloat(v);
    }
    return std::nullopt;
}

}  // namespace

std::string unescapeQuoted(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'x':
                if (i + 2 < s.size()) {
                    unsigned v = 0;
                    std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
                    // One raw byte, not a code point, so it does not go through appendUtf8.
                    out += static_cast<char>(v);
                    i += 2;
                }
                break;
            case 'u':
                if (i + 1 < s.size() && s[i + 1] == '{') {
                    const std::size_t close = s.find('}', i);
                    unsigned v = 0;
                    std::from_chars(s.data() + i + 2, s.data() + close, v, 16);
                    appendUtf8(out, v);
                    i = close;
                }
                break;
            default: out += c;  // \" and \\ and anything else stand for themselves
        }
    }
    return out;
}

int SaveLog::readRun(const std::filesystem::path& logFile) {
    // The closing quote and the end anchor keep out a line cut short by the kill, so half a value
    // is never taken for a whole one.
    static const std::regex saving(R"re(preference "((?:[^"\\]|\\.)*)" saving (int|float|string) "((?:[^"\\]|\\.)*)"$)re");
    static const std::regex saved(R"re(preference "((?:[^"\\]|\\.)*)" saved$)re");
    static const std::regex batch(R"re(preference batch of ([0-9]+) saving$)re");
    std::ifstream in(logFile);
    std::string line;
    int acknowledged = 0;
    std::smatch m;
    while (std::getline(in, line)) {
        if (line.find("preference ") == std::string::npos) continue;
        if (std::regex_search(line, m, batch)) {
            // Counted up before use, so the first batch is 1 and 0 stays free for single saves.
            ++batches_;
            batchKeysLeft_ = std::stoi(m[1].str());
        } else if (std::regex_search(line, m, saving)) {
            ExpectedValue& e = expected_[unescapeQuoted(m[1].str())];
            if (auto v = valueOf(m[2], unescapeQuoted(m[3].str()))) e.inFlight = *v;
            // After "batch of 2", the next two "saving" lines get the batch's number and a third
            // gets 0.
            e.batch = batchKeysLeft_ > 0 ? batches_ : 0;
            if (batchKeysLeft_ > 0) --batchKeysLeft_;
        } else if (std::regex_search(line, m, saved)) {
            ExpectedValue& e = expected_[unescapeQuoted(m[1].str())];
            if (e.inFlight) {
                e.acknowledged = std::move(e.inFlight);
                // A moved-from optional still counts as holding a value, so it has to be emptied
                // explicitly.
                e.inFlight.reset();
                e.batch = 0;
                ++acknowledged;
            }
        }
    }
    return acknowledged;
}

void SaveLog::resetTo(const std::map<std::string, PreferenceValue>& stored) {
    expected_.clear();
    // A kill can cut a batch short; a leftover count would draw the next run's single saves into
    // it.
    batchKeysLeft_ = 0;
    for (const auto& [key, value] : stored) expected_[key].acknowledged = value;
}

}  // namespace sl::bench
