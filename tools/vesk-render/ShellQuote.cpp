/*
 * Builds the word character by character: it's becomes 'it'\''s', and an empty text ''.
 */
#include "tools/vesk-render/ShellQuote.h"

std::string ShellQuote::quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}
