/*
 * Reads one named device configuration into an FlxDevice. readFlxDevice first looks up the key IDK
 * by the name AKVK in the _VE1 table, then reads the record structure with that key set, then
 * walks the MNR numbers of the _VE2 table to collect the quantities. FlxDevice itself derives the
 * file layout from which separators are set, and the header count from KENZ1NR.
 */
#include "input/FlxDevice.h"

#include "records/RunContext.h"
#include "records/clsDATEN.h"

namespace talur {

FlxLayout FlxDevice::layout() const {
    // Without a field separator the layout is ValuePerLine, whether or not TZZ is set; with both
    // separators set it is RecordsPerLine.
    if (TZS.isEmpty())
        return FlxLayout::ValuePerLine;
    return TZZ.isEmpty() ? FlxLayout::RecordPerLine : FlxLayout::RecordsPerLine;
}

std::optional<int> FlxDevice::headerCount() const {
    bool ok = false;
    const int n = KENZ1NR.trimmed().toInt(&ok);
    // " 3 " gives 3, while "-1", "" and "x" give nullopt.
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

QString flxSeparator(const QString& stored) {
    QString s = stored;
    // "<TAB>;" becomes "\t;". Only the copy changes; the stored text stays as it was.
    s.replace(QStringLiteral("<BLANK>"), QStringLiteral(" "));
    s.replace(QStringLiteral("<TAB>"), QStringLiteral("\t"));
    return s;
}

namespace {

QString textOf(const Variant& v) {
    return v.isEmpty() || v.isNull() ? QString() : v.toText();
}

} // namespace

FlxDeviceRead readFlxDevice(RunContext& context, const QString& AKVK, FlxDevice& device) {
    const QString title = kProgramTitle;
    clsDATEN d(context);
    d.setEBOV(true);
    d.setETABELLE(title + QStringLiteral("_VE1"));
    d.setESPID(QString());
    Variant idk;
    if (!d.DTVV(QStringLiteral("IDK"), idk, Selection{QStringLiteral("AKVK"), Variant(AKVK)}))
        return FlxDeviceRead::Failed;
    // A name with no row, or with an empty key, gives NotFound, which callers can tell apart from
    // Failed.
    if (idk.isEmpty() || idk.isNull())
        return FlxDeviceRead::NotFound;

    // The device is built locally and moved into the caller's device only on Ok, so on Failed or
    // NotFound the caller's device keeps what it held.
    FlxDevice dev;
    dev.AKVK = AKVK;
    d.setESPID(QStringLiteral("IDK"));
    d.setESPIDW(idk.toInt32());
    Variant zl;
    QString tzs, tzz;
    if (!d.DTVV(QStringLiteral("ZL"), zl) || !d.DTVT(QStringLiteral("DATUM"), dev.DATUM) ||
        !d.DTVT(QStringLiteral("UHRZEIT"), dev.UHRZEIT) || !d.DTVT(QStringLiteral("KENZ1NR"), dev.KENZ1NR) ||
        !d.DTVT(QStringLiteral("KENZ1KZ"), dev.KENZ1KZ) || !d.DTVT(QStringLiteral("TZS"), tzs) ||
        !d.DTVT(QStringLiteral("TZZ"), tzz))
        return FlxDeviceRead::Failed;
    // A missing ZL reads as 0.
    dev.ZL = zl.isEmpty() || zl.isNull() ? 0 : zl.toInt16();
    dev.TZS = flxSeparator(tzs);
    dev.TZZ = flxSeparator(tzz);

    d.setETABELLE(title + QStringLiteral("_VE2"));
    int16_t first = 0, last = 0, count = 0;
    d.INDEX(first, last, count, GridSelection{QStringLiteral("MNR")});
    // Every number from first to last inclusive is tried; the numbers that gaps leave out are
    // skipped below.
    if (count > 0) {
        for (int mnr = first; mnr <= last; ++mnr) {
            const Selection sel{QStringLiteral("MNR"), Variant(int16_t(mnr))};
            FlxQuantity q;
            Variant position, faktor;
            if (!d.DTVT(QStringLiteral("SPALTE"), q.SPALTE, sel) ||
                !d.DTVV(QStringLiteral("POSITION"), position, sel) ||
                !d.DTVT(QStringLiteral("PRAEFIX"), q.PRAEFIX, sel) ||
                !d.DTVT(QStringLiteral("SUFFIX"), q.SUFFIX, sel) ||
                !d.DTVV(QStringLiteral("FAKTOR"), faktor, sel) ||
                !d.DTVT(QStringLiteral("FORMAT"), q.FORMAT, sel))
                return FlxDeviceRead::Failed;
            // A number that gaps in MNR leave out has no target.
            if (q.SPALTE.isEmpty() && position.isEmpty())
                continue;
            // A POSITION that is not a whole number, or is negative, gives -1. The factor below is
            // read as a single, printed with 7 significant digits and read back, so a stored 0.1
            // becomes the double 0.1 rather than 0.100000001490116.
            bool ok = false;
            const int p = textOf(position).trimmed().toInt(&ok);
            q.POSITION = ok && p >= 0 ? p : -1;
            // An empty factor is no factor (rather than zeroing every value).
            if (!faktor.isEmpty() && !faktor.isNull())
                q.FAKTOR = QString::number(faktor.toSingle(), 'g', 7).toDouble();
            dev.quantities.push_back(q);
        }
    }
    device = std::move(dev);
    return FlxDeviceRead::Ok;
}

} // namespace talur
