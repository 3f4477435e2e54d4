#pragma once
// An arithmetic failure or a refused input inside a curve computation. It carries the classic error
// number; the program shows the number's standard description for an arithmetic failure, so a curve
// error reads the same as any other run-time error of that number. A refused input has its own text.
#include <stdexcept>
#include <string>

namespace talur {

class CurveError : public std::runtime_error {
public:
    explicit CurveError(int number)
        : std::runtime_error("error " + std::to_string(number)), m_number(number) {}
    CurveError(int number, const std::string& detail)
        : std::runtime_error(detail), m_number(number), m_detail(detail) {}
    int number() const { return m_number; }
    // The refused input's own text; empty for an arithmetic failure.
    const std::string& detail() const { return m_detail; }

    static constexpr int InvalidCall = 5;
    static constexpr int Overflow = 6;
    static constexpr int DivisionByZero = 11;

private:
    int m_number;
    std::string m_detail;
};

} // namespace talur
