#pragma once
// Which stored value of a record a read could not convert. The runtime's error ("Typen unverträglich",
// "Überlauf") names nothing; a user who has to mend the database needs the table, the column, the record
// and the value.
#include "platform/core/Database.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace talur::batch {

// "table E2, column SIA, record K1 (ID 6), value 'abc'" for the first value in `tables` (each in its
// declared column order) of the record `id` whose conversion to its column's declared type fails with
// `errorNumber` (13 or 6); empty when there is none.
QString findBadValue(Connection& connection, const QStringList& tables, int32_t id, int errorNumber);

// The first stored value of the record `id` in `tables` (those the project has) that cannot be read as its
// column's declared type, whatever the locale: a number column holds numbers (a text such as '6,5' is never
// taken for one), an integer fits its column's width, a real is finite and, in a single column, within a
// single's range. Named as findBadValue names it, with why; empty when every value can be read.
QString findUnreadableValue(Connection& connection, const QStringList& tables, int32_t id);
// The same for the keys of E1: "column ID, record K1, value 'x'" for the first key that is no 32-bit
// integer, by the row's identifier; empty when all are.
QStringList unreadableKeys(Connection& connection);

} // namespace talur::batch
