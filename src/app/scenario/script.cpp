/*
 * Turns script text into numbered lines of tokens. load_script vets the path, reads the whole file
 * and hands the text to parse_script, which tokenizes it line by line. Bad input is collected in
 * the script's errors instead of being thrown, so a result can hold good lines and errors side by
 * side, and a caller has to look at the errors before it runs the lines.
 */
#include "app/scenario/script.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vm::app {

namespace {

// The file is read in binary mode, so a CRLF ending leaves a '\r' on the line; counting it as
// blank keeps it out of the last token.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line; returns false with a message when a quote is left open.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i]))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string token;
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            // For `"a b"` with i at 0, close is 4 and substr(1, 3) gives `a b`. A pair of quotes
            // with nothing between them still yields a token, an empty one.
            token = line.substr(i + 1, close - i - 1);
            i = close + 1;
            if (i < line.size() && !is_blank(line[i])) {
                error = "a quoted token must be followed by a blank";
                return false;
            }
        } else {
            while (i < line.size() && !is_blank(line[i])) {
                if (line[i] == '"') {
                    error = "a quote inside a token";
                    return false;
                }
                token += line[i++];
            }
        }
        out.push_back(std::move(token));
    }
    return true;
}

}  // namespace

Script parse_script(const std::string& source, std::string path) {
    Script script;
    script.path = std::move(path);
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        ScriptLine parsed{number, line, {}};
        std::string error;
        if (!tokenize(line, parsed.tokens, error)) {
            // The whole line is dropped, with any tokens read before the mistake, but parsing goes
            // on, so one pass reports the mistakes of every line.
            script.errors.push_back({number, error});
            continue;
        }
        if (!parsed.tokens.empty()) script.lines.push_back(std::move(parsed));
    }
    return script;
}

Script load_script(const std::string& path) {
    auto unreadable = [&](const std::string& why) {
        Script script;
        script.path = path;
        script.errors.push_back({0, "cannot read the script file " + path + ": " + why});
        return script;
    };
    // A directory opens as a stream that reads nothing, which would pass as
    // an empty script: only a regular file (or a link to one) is a script.
    struct stat st {};
    // stat follows links, so the type checks below see the target of a link.
    if (::stat(path.c_str(), &st) != 0) return unreadable(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return unreadable("it is a directory");
    if (!S_ISREG(st.st_mode)) return unreadable("it is not a regular file");
    std::ifstream file(path, std::ios::binary);
    if (!file) return unreadable(std::strerror(errno));
    std::stringstream buffer;
    buffer << file.rdbuf();
    if (file.bad()) return unreadable("reading failed");
    Script script = parse_script(buffer.str(), path);
    // A script that checks nothing would pass without testing anything.
    if (script.lines.empty() && script.errors.empty())
        script.errors.push_back({0, "the script file " + path + " has no commands"});
    return script;
}

}  // namespace vm::app
