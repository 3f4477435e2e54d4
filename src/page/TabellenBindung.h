#pragma once
// A data object of the page bound to one table, and to one record when a key is given.
#include <cstdint>
#include <memory>
#include <optional>

namespace talur {

class RunContext;
class clsDATEN;

std::unique_ptr<clsDATEN> tabelleBinden(RunContext& kontext, const char* tabelle,
                                        std::optional<int32_t> datensatz);

} // namespace talur
