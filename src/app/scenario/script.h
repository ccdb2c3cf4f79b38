#pragma once
// A scenario script, split into lines of tokens. Blanks separate tokens;
// double quotes hold a token with blanks; a '#' at the start of a token
// starts a comment (inside a token, as in `GameManager.GasBtn#1`, it is a
// child index).

#include <string>
#include <vector>

namespace vm::app {

struct ScriptLine {
    int number = 0;    // 1-based line in the file
    std::string text;  // the line as written, for reports
    std::vector<std::string> tokens;
};

struct ParseError {
    int line;
    std::string message;
};

struct Script {
    std::string path;
    std::vector<ScriptLine> lines;  // only lines with tokens
    std::vector<ParseError> errors;
};

Script parse_script(const std::string& source, std::string path = "<script>");
// Reads and parses a file. A path that is not a readable regular file, or a
// file without a single command, is an error on line 0 (the script does not
// run, and the runner exits 2).
Script load_script(const std::string& path);

}  // namespace vm::app
