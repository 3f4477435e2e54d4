// Grid editor: measurement files into the grid, and the row filter.
#include "input/FlxDevice.h"
#include "input/FlxDeviceClean.h"
#include "input/FlxDeviceFile.h"
#include "input/FlxGuard.h"
#include "input/FlxRowFilter.h"
#include "input/clsFLX.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RunError.h"
#include "platform/grid/GridControl.h"
#include "records/Hourglass.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace talur {

namespace {

const QString kImportTitle = QStringLiteral("MSFlexGrid / Importieren");
const QString kFilterTitle = QStringLiteral("Zeilenfilter");

void importMessage(const QString& text) {
    dialogs().message(text, MsgButtons::Ok, MsgIcon::Exclamation, kImportTitle);
}

QByteArray readDeviceFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw runError(err::FileNotFound);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw runError(err::PermissionDenied);
    return file.readAll();
}

// Copies the kept rows up over the removed ones and shortens the grid; one data row always stays.
void compactRows(GridControl& g, const std::vector<bool>& keep) {
    const int first = g.fixedRows();
    const int rows = std::min(int(keep.size()), g.rows() - first);
    int dst = first;
    for (int i = 0; i < rows; ++i) {
        if (!keep[size_t(i)])
            continue;
        const int src = first + i;
        if (src != dst)
            for (int c = 0; c < g.cols(); ++c)
                g.setText(dst, c, g.text(src, c));
        ++dst;
    }
    for (int src = first + rows; src < g.rows(); ++src, ++dst)
        for (int c = 0; c < g.cols(); ++c)
            g.setText(dst, c, g.text(src, c));
    g.setRows(std::max(dst, first + 1));
}

// An input box for a row number; nullopt when the user stops. OK on the error message asks again.
std::optional<int> askWhole(const QString& prompt, const QString& defaultText, const QString& errorText,
                            const std::function<bool(int)>& valid) {
    for (;;) {
        const std::optional<QString> text = dialogs().input(prompt, kFilterTitle, defaultText);
        if (!text)
            return std::nullopt;
        const std::optional<double> value = parseNumber(*text);
        if (value && std::abs(*value) < 1e9 && valid(int(std::trunc(*value))))
            return int(std::trunc(*value));
        if (dialogs().message(errorText, MsgButtons::OkCancel, MsgIcon::Exclamation, kFilterTitle) !=
            MsgAnswer::Ok)
            return std::nullopt;
    }
}

} // namespace

// --- import ----------------------------------------------------------------------------------------------

bool clsFLX::IMPORTIEREN(const QString& AKVK, const QString& DATEI) {
    bool result = false;
    flxGuard("MSFlexGrid / Importieren", {[&] { result = importFile(AKVK, DATEI); }});
    return result;
}

// The import fills the last row when it is empty apart from its index numbers, else appends.
int clsFLX::importStartRow() const {
    const GridControl& g = grid();
    const int last = g.rows() - 1;
    if (last < g.fixedRows())
        return g.rows();
    for (int c = 0; c < g.cols(); ++c) {
        const int type = m_cols.typeOf(c);
        if (type >= flxtype::Index1 && type <= flxtype::Index3)
            continue;
        if (!g.text(last, c).trimmed().isEmpty())
            return g.rows();
    }
    return last;
}

bool clsFLX::importFile(const QString& AKVK, const QString& DATEI) {
    GridControl& g = grid();
    if (!g.enabled())
        return false;
    if (!m_context)
        throw runError(err::ObjectNotSet);
    Hourglass hourglass;

    FlxDevice device;
    switch (readFlxDevice(*m_context, AKVK, device)) {
    case FlxDeviceRead::Failed:
        return false;
    case FlxDeviceRead::NotFound:
        importMessage(QStringLiteral("Die Konfiguration ") + AKVK +
                      QStringLiteral(" ist in den Elektronikvorgaben nicht vorhanden!"));
        return false;
    case FlxDeviceRead::Ok:
        break;
    }

    // Target columns by their selection key; a quantity without a column is read and dropped.
    const size_t nq = device.quantities.size();
    std::vector<int> column(nq, -1);
    bool anyColumn = false;
    if (m_cols.ELSELEK)
        for (size_t q = 0; q < nq; ++q)
            for (int c = 0; c < m_cols.count() && column[q] < 0; ++c)
                if (FlxColumns::textAt(*m_cols.ELSELEK, c) == device.quantities[q].SPALTE) {
                    column[q] = c;
                    anyColumn = true;
                }
    if (!anyColumn) {
        importMessage(QStringLiteral("Keine Spalte der Tabelle gehört zu den Elektronikvorgaben ") + AKVK +
                      QStringLiteral("!"));
        return false;
    }

    const QByteArray bytes = readDeviceFile(DATEI);
    FlxDeviceFile reader(device, [](const QString& text) {
        return dialogs().message(text, MsgButtons::OkCancel, MsgIcon::Exclamation, kImportTitle) ==
               MsgAnswer::Ok;
    });
    FlxDeviceRows read = reader.read(bytes);

    // Only the rows just read are cleaned: rows already in the grid keep their texts.
    const FlxDeviceClean cleaner(device.DATUM, device.UHRZEIT);
    std::vector<FlxCellKind> kind(nq, FlxCellKind::Number);
    bool dateUsed = false, timeUsed = false;
    for (size_t q = 0; q < nq; ++q) {
        const int type = column[q] < 0 ? -1 : m_cols.typeOf(column[q]);
        kind[q] = type == flxtype::Date   ? FlxCellKind::Date
                  : type == flxtype::Time ? FlxCellKind::Time
                                          : FlxCellKind::Number;
        dateUsed = dateUsed || kind[q] == FlxCellKind::Date;
        timeUsed = timeUsed || kind[q] == FlxCellKind::Time;
    }
    if (!read.rows.empty()) {
        if (dateUsed && !device.DATUM.isEmpty() && !cleaner.dateLayoutValid())
            importMessage(FlxDeviceClean::dateLayoutText());
        if (timeUsed && !device.UHRZEIT.isEmpty() && !cleaner.timeLayoutValid())
            importMessage(FlxDeviceClean::timeLayoutText());
    }

    const int start = importStartRow();
    const int needed = start + int(read.rows.size());
    if (needed > g.rows())
        growRows(needed - g.rows());
    for (size_t r = 0; r < read.rows.size(); ++r)
        for (size_t q = 0; q < nq; ++q) {
            if (column[q] < 0)
                continue;
            const QString& raw = read.rows[r][q];
            const QString text = raw.isEmpty() ? raw : cleaner.clean(raw, device.quantities[q], kind[q]);
            if (!text.isEmpty() || !g.text(start + int(r), column[q]).isEmpty())
                g.setText(start + int(r), column[q], text);
        }
    AKTUALISIEREN();
    NUMMERIEREN();
    if (read.end == FlxDeviceRows::End::Fault)
        importMessage(read.message);
    return read.end == FlxDeviceRows::End::Read;
}

// --- row filter ------------------------------------------------------------------------------------------

void clsFLX::ZEILENFILTER() {
    flxGuard(
        "MSFlexGrid / Zeilenfilter", {[&] {
            GridControl& g = grid();
            const int dataRows = g.rows() - g.fixedRows();
            const QString firstError = QStringLiteral("Ungültige Angabe für die Nummer der ersten Zeile!");
            const QString lastError = QStringLiteral("Ungültige Angabe für die Nummer der letzten Zeile!");
            const auto first = askWhole(QStringLiteral("Erste Zeile: "), QStringLiteral("0"), firstError,
                                        [&](int v) { return v >= 0 && v < dataRows; });
            if (!first)
                return;
            for (;;) {
                const auto last = askWhole(QStringLiteral("Letzte Zeile: "), QString::number(g.rows() - 2),
                                           lastError, [&](int v) { return v >= *first && v < dataRows; });
                if (!last)
                    return;
                const std::optional<QString> countText =
                    dialogs().input(QStringLiteral("Reduzierte Zeilenanzahl: "), kFilterTitle,
                                    QString::number(*last - *first));
                if (!countText)
                    return;
                const std::optional<double> count = parseNumber(*countText);
                const std::optional<int> step = count && std::abs(*count) < 1e9
                                                    ? flxFilterStep(*first, *last, int(std::trunc(*count)))
                                                    : std::nullopt;
                if (step) {
                    keepRows(flxFilterKeep(dataRows, *first, *last, *step));
                    break;
                }
                // A count that gives no step of at least one row: the range is asked for again.
                if (dialogs().message(lastError, MsgButtons::OkCancel, MsgIcon::Exclamation, kFilterTitle) !=
                    MsgAnswer::Ok)
                    return;
            }
            AKTUALISIEREN();
            NUMMERIEREN();
        }});
}

void clsFLX::keepRows(const std::vector<bool>& keep) {
    compactRows(grid(), keep);
    if (m_companion && m_companion->m_grid) {
        compactRows(*m_companion->m_grid, keep);
        m_companion->renumber();
    }
    renumber();
}

} // namespace talur
