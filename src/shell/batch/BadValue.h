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

} // namespace talur::batch
