#pragma once
// A small JSON text writer: objects, arrays, strings, 32-bit floats with 9 significant digits (enough for
// every float to read back to the same value), integers, Booleans and null. Top-level members go on lines
// of their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talur::batch {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const std::string& name);

    void value(float number);
    void value(int64_t number);
    void value(bool flag);
    void value(const std::string& text);
    void null();
    void array(const std::vector<float>& numbers);
    // Row positions as an array of integers; a text, or null for an empty one (a reason where there is none).
    void rows(const std::vector<std::size_t>& positions);
    void textOrNull(const std::string& text);

    const std::string& text() const { return m_text; }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);

    std::string m_text;
    std::vector<bool> m_first; // per open container: nothing written in it yet
    bool m_afterKey = false;
};

// Nine significant digits as "%.9g" writes them in the C locale: a point, no grouping, whatever the locale.
std::string formatFloat(float number);

} // namespace talur::batch
