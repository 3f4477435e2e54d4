/*
 * Builds JSON text in one string. m_first holds one flag per open container, which separate uses
 * to place commas, and m_afterKey lets a value follow its key without a comma. Only members of the
 * outermost container start a new line, indented by two spaces, and closing the outermost
 * container puts a newline on each side of its bracket. For example, an object with key "a" and
 * value 1 becomes "{", a line "  \"a\":1", then "}" and a newline.
 */
#include "app/batch/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace talur::batch {

// The C library's printf follows the process locale, which the application object sets from the
// environment: a German locale would write decimal commas. to_chars never does.
std::string formatFloat(float number) {
    char buffer[32];
    // Nine significant digits in general format: 0.1f is written as 0.100000001. A double's
    // shortest such form fits easily in 32 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(number),
                                      std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

// A value right after a key gets nothing, nor does a value written with no container open.
// Otherwise a comma comes first unless this is the container's first item.
void JsonWriter::separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_first.empty())
        return;
    if (!m_first.back())
        m_text += ',';
    m_first.back() = false;
    // A size of 1 means the item sits directly in the outermost container, so it gets its own
    // line.
    if (m_first.size() == 1)
        m_text += "\n  ";
}

void JsonWriter::open(char bracket) {
    separate();
    m_text += bracket;
    m_first.push_back(true);
}

// After the pop, an empty stack means the outermost container is closing, which is the only case
// that adds newlines.
void JsonWriter::close(char bracket) {
    m_first.pop_back();
    if (m_first.empty())
        m_text += '\n';
    m_text += bracket;
    if (m_first.empty())
        m_text += '\n';
}

void JsonWriter::beginObject() {
    open('{');
}
void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::beginArray() {
    open('[');
}
void JsonWriter::endArray() {
    close(']');
}

// The name goes through value(), so it gets the comma. Setting m_afterKey makes the value that
// follows skip separate.
void JsonWriter::key(const std::string& name) {
    value(name);
    m_text += ':';
    m_afterKey = true;
}

void JsonWriter::value(float number) {
    // JSON has no literal for NaN or infinity, so they are written as null.
    if (!std::isfinite(number)) {
        null();
        return;
    }
    separate();
    m_text += formatFloat(number);
}

void JsonWriter::value(int64_t number) {
    separate();
    m_text += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    separate();
    m_text += flag ? "true" : "false";
}

void JsonWriter::value(const std::string& text) {
    separate();
    m_text += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            m_text += "\\\"";
            break;
        case '\\':
            m_text += "\\\\";
            break;
        case '\n':
            m_text += "\\n";
            break;
        case '\r':
            m_text += "\\r";
            break;
        case '\t':
            m_text += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                m_text += escape;
            } else {
                m_text += c; // UTF-8 passes through
            }
        }
    }
    m_text += '"';
}

void JsonWriter::null() {
    separate();
    m_text += "null";
}

void JsonWriter::array(const std::vector<float>& numbers) {
    beginArray();
    for (const float number : numbers)
        value(number);
    endArray();
}

void JsonWriter::rows(const std::vector<std::size_t>& positions) {
    beginArray();
    for (const std::size_t row : positions)
        value(static_cast<int64_t>(row));
    endArray();
}

void JsonWriter::textOrNull(const std::string& text) {
    // An empty text is written as null, never as "".
    text.empty() ? null() : value(text);
}

} // namespace talur::batch
