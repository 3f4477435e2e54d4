/*
 * Creates a data object for the run context, names its table, and sets the record key only when
 * one is given; the caller owns the object.
 */
#include "page/TabellenBindung.h"

#include "records/clsDATEN.h"

namespace talur {

std::unique_ptr<clsDATEN> tabelleBinden(RunContext& kontext, const char* tabelle,
                                        std::optional<int32_t> datensatz) {
    auto objekt = std::make_unique<clsDATEN>(kontext);
    objekt->setETABELLE(QString::fromLatin1(tabelle));
    if (datensatz)
        objekt->setESPIDW(*datensatz);
    return objekt;
}

} // namespace talur
