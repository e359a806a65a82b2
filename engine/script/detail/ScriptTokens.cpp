/*
 * Cuts a script line into words and reads numbers out of them. splitScriptLine makes one pass,
 * noting each word's text and start offset, and keeps in `body` the line as written, less its
 * comment and outer blanks. restOfLine uses those offsets to cut a tail out of `body`. The two
 * number readers change `out` only on success.
 */
#include "engine/script/detail/ScriptTokens.h"

#include <charconv>
#include <cmath>

namespace sl::detail {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}
// "+3" reads as 3; "+-3" stays malformed.
std::string_view withoutPlusSign(std::string_view s) {
    // std::from_chars takes no leading '+', so it is dropped here; a lone "+" is left in place and
    // fails there.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}
}  // namespace

ScriptLine splitScriptLine(std::string_view line) {
    ScriptLine out;
    std::size_t i = 0;
    std::size_t end = line.size();  // where the comment starts, once found
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            end = i;
            break;
        }
        ScriptWord word;
        word.begin = i;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.text += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word.text += c;
                }
            }
            // On a problem the earlier words stay in `words` but `body` is still empty, so
            // `problem` has to be looked at first.
            if (!closed) {
                out.problem = "a quote is not closed";
                return out;
            }
            // "a"b is refused, while "a"#b is the word a followed by a comment.
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                out.problem = "a closing quote must be followed by a blank";
                return out;
            }
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') word.text += line[i++];
        }
        out.words.push_back(std::move(word));
    }
    out.body = std::string(trimmed(line.substr(0, end)));
    return out;
}

std::string restOfLine(const ScriptLine& line, std::size_t first) {
    if (first >= line.words.size()) return {};
    if (first + 1 == line.words.size() && line.words[first].quoted) return line.words[first].text;
    // `body` starts at the first word, so offsets shift by that word's position.
    const std::size_t offset = line.words[first].begin - line.words.front().begin;
    // For `  log  a  b # c`, "log" begins at 2 and "a" at 7, so offset 5 into the body `log  a  b`
    // gives `a  b`.
    return std::string(trimmed(std::string_view(line.body).substr(offset)));
}

bool parseWholeNumber(std::string_view word, int& out) {
    word = withoutPlusSign(word);
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Parsing stops at the first character that does not fit, so "12px" is caught by the `end`
    // test and a value too large for int by `error`.
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return false;
    out = value;
    return true;
}

bool parseFiniteNumber(std::string_view word, float& out) {
    word = withoutPlusSign(word);
    float value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan" as numbers; isfinite turns them away.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace sl::detail
