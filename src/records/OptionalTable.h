#pragma once
// A table that older projects lack: made from the schema's own statements, made idempotent, so that it
// matches the empty database.
#include <QString>

namespace talur {

class Connection;

bool optionalTableExists(Connection& cnn, const QString& table);
void optionalTableCreate(Connection& cnn, const QString& table);

} // namespace talur
