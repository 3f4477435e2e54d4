#include "support/TestSupport.h"

#include <cctype>
#include <stdexcept>

namespace talur::test {

TempFolder::TempFolder() {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

std::string caseName(const char* name) {
    std::string s = name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

} // namespace talur::test
