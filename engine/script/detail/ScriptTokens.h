#pragma once
// Splitting a play-script line into words, and reading the numbers in them.
//
// Words are separated by blanks. A word may be quoted ("Main Menu/Play") to hold blanks or '#';
// inside quotes, \" is a quote and \\ a backslash. Outside quotes, '#' starts a comment that runs to
// the end of the line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sl::detail {

struct ScriptWord {
    std::string text;        // unquoted
    std::size_t begin = 0;   // offset in the line, for taking the rest of the line as written
    bool quoted = false;
};

struct ScriptLine {
    std::vector<ScriptWord> words;
    std::string body;        // the line without its comment and outer blanks
    std::string problem;     // non-empty when the line cannot be split (an unclosed quote ...)
};

ScriptLine splitScriptLine(std::string_view line);

// Everything from word `first` to the end of the line, as written (blanks kept, comment dropped);
// a single quoted word is unquoted instead, so text can carry '#' or outer blanks.
std::string restOfLine(const ScriptLine& line, std::size_t first);

// The whole word must be the number: no blanks, no trailing letters.
bool parseWholeNumber(std::string_view word, int& out);
bool parseFiniteNumber(std::string_view word, float& out);

}  // namespace sl::detail
