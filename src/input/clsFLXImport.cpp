// Grid editor: measurement files into the grid, and the row filter.
#include "input/FlxDevice.h"
#include "input/FlxDeviceClean.h"
#include "input/FlxDeviceFile.h"
#include "input/FlxGuard.h"
#include "input/FlxImportRows.h"
#include "input/FlxRowFilter.h"
#include "input/clsFLX.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RunError.h"
#include "platform/grid/GridControl.h"
#include "records/Hourglass.h"
#include "records/RunContext.h"

#include <QFile>
#include <QFileInfo>
#include <cfloat>
#include <climits>
#include <cmath>

namespace talur {

namespace {

const QString kImportTitle = QStringLiteral("MSFlexGrid / Importieren");
const QString kFilterTitle = QStringLiteral("Zeilenfilter");

// Shows a one-button warning under the import caption; every notice and refusal of the import goes
// through it.
void importMessage(const QString& text) {
    dialogs().message(text, MsgButtons::Ok, MsgIcon::Exclamation, kImportTitle);
}

// Copies the kept rows up over the removed ones and shortens the grid; one data row always stays.
void compactRows(GridControl& g, const std::vector<bool>& keep) {
    const int first = g.fixedRows();
    // Only as many data rows as `keep` has entries are filtered; data rows beyond its end are all
    // kept.
    const int rows = std::min(int(keep.size()), g.rows() - first);
    // `dst` is the next row to fill and never passes `src`, so copying upward never overwrites a
    // row not yet read. Example with one fixed row and keep {true, false, true}: row 1 stays, row
    // 3 moves to row 2, and the grid ends with 3 rows.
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
    // Rows past the end of `keep` move up by the number of rows removed.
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
        // The value is truncated toward zero before the check, so -0.5 becomes 0 and passes a `v
        // >= 0` test; the bound of 1e9 keeps the truncated value within `int`.
        if (value && std::abs(*value) < 1e9 && valid(int(std::trunc(*value))))
            return int(std::trunc(*value));
        // Any answer other than OK ends with nullopt. OK shows the input box again with the same
        // default, not with the rejected entry.
        if (dialogs().message(errorText, MsgButtons::OkCancel, MsgIcon::Exclamation, kFilterTitle) !=
            MsgAnswer::Ok)
            return std::nullopt;
    }
}

// `first` and `last` are data-row numbers counted from 0, and `step` is the value `flxFilterStep`
// gives for the chosen count.
struct FilterChoice {
    int first = 0, last = 0, step = 1;
};

// The row filter's questions over `dataRows` rows: the range and the reduced row count, asked again while
// the count gives no step; nullopt when the user stops.
std::optional<FilterChoice> askFilter(int dataRows, const QString& lastDefault,
                                      const std::function<QString(int first, int last)>& countDefault) {
    const QString firstError = QStringLiteral("Ungültige Angabe für die Nummer der ersten Zeile!");
    const QString lastError = QStringLiteral("Ungültige Angabe für die Nummer der letzten Zeile!");
    // The first row must lie in [0, dataRows). With no data rows no number passes, so only a
    // cancel leaves the loop.
    const auto first = askWhole(QStringLiteral("Erste Zeile: "), QStringLiteral("0"), firstError,
                                [&](int v) { return v >= 0 && v < dataRows; });
    if (!first)
        return std::nullopt;
    // A retry goes back to the last-row question only; the first row already chosen stays.
    for (;;) {
        const auto last = askWhole(QStringLiteral("Letzte Zeile: "), lastDefault, lastError,
                                   [&](int v) { return v >= *first && v < dataRows; });
        if (!last)
            return std::nullopt;
        const std::optional<QString> countText = dialogs().input(QStringLiteral("Reduzierte Zeilenanzahl: "),
                                                                 kFilterTitle, countDefault(*first, *last));
        if (!countText)
            return std::nullopt;
        const std::optional<double> count = parseNumber(*countText);
        // The count is truncated like the row numbers. A text that is not a number, or a magnitude
        // of 1e9 or more, gives no step.
        const std::optional<int> step = count && std::abs(*count) < 1e9
                                            ? flxFilterStep(*first, *last, int(std::trunc(*count)))
                                            : std::nullopt;
        if (step)
            return FilterChoice{*first, *last, *step};
        // A count that gives no step of at least one row: the range is asked for again.
        if (dialogs().message(lastError, MsgButtons::OkCancel, MsgIcon::Exclamation, kFilterTitle) !=
            MsgAnswer::Ok)
            return std::nullopt;
    }
}

// A value a record stores: a number in the regional settings within the range of a single.
bool storableNumber(const QString& text) {
    // Anything that is not a number is refused, and so is any magnitude above the largest float:
    // 1e39 fails, 3e38 passes.
    const std::optional<double> value = parseNumber(text);
    return value && std::abs(*value) <= double(FLT_MAX);
}

// `line` is the file line the reader reports for the value, and `raw` is the text before cleaning;
// `en` selects the English text.
QString valueRefusal(qint64 line, const QString& raw, bool en) {
    return en ? QStringLiteral("Line %1 of the measurement file: the value \"%2\" is no number a record can "
                               "store! Nothing is imported.")
                    .arg(line)
                    .arg(raw)
              : QStringLiteral(
                    "Zeile %1 der Elektronikdatei: Der Wert \"%2\" ist keine Zahl, die ein Datensatz "
                    "speichern kann! Es wird nichts importiert.")
                    .arg(line)
                    .arg(raw);
}

} // namespace

// --- import ----------------------------------------------------------------------------------------------

bool clsFLX::IMPORTIEREN(const QString& AKVK, const QString& DATEI) {
    // `result` is set only inside the guarded call, so the method returns false unless
    // `importFile` returned true inside `flxGuard`.
    bool result = false;
    flxGuard("MSFlexGrid / Importieren", {[&] { result = importFile(AKVK, DATEI); }});
    return result;
}

// The import fills the last row when it is empty apart from its index numbers, else appends.
int clsFLX::importStartRow() const {
    const GridControl& g = grid();
    const int last = g.rows() - 1;
    // With no data rows the import appends after the fixed rows.
    if (last < g.fixedRows())
        return g.rows();
    for (int c = 0; c < g.cols(); ++c) {
        // Index columns are skipped because `renumber` fills them on every row. A last row holding
        // only index numbers therefore counts as empty and is filled. Example: one fixed row and 5
        // rows, where row 4 holds only index texts, gives a start of 4.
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
    // `setGridWithoutRows(true)` disables the grid, so a table marked as having no rows takes no
    // import.
    if (!g.enabled())
        return false;
    if (!m_context)
        throw runError(err::ObjectNotSet);
    // A second call while the progress of an earlier import is still running returns false.
    if (m_importProgress.running())
        return false; // a key let through while the last import still runs
    Hourglass hourglass;

    FlxDevice device;
    // `Failed` returns without a message of its own here; only `NotFound` is reported.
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
    // -1 marks a quantity without a target column. The first column whose ELSELEK key equals the
    // quantity's SPALTE is taken, because the inner loop stops once `column[q]` is set.
    std::vector<int> column(nq, -1);
    bool anyColumn = false;
    // Without ELSELEK no quantity gets a column, and the import ends with the message below.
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

    // A path that is no regular file and a file that cannot be opened both throw, so the error
    // reaches the `flxGuard` around the call in `IMPORTIEREN`.
    if (!QFileInfo(DATEI).isFile())
        throw runError(err::FileNotFound);
    QFile file(DATEI);
    if (!file.open(QIODevice::ReadOnly))
        throw runError(err::PermissionDenied);

    // Only the rows just read are cleaned: rows already in the grid keep their texts.
    const FlxDeviceClean cleaner(device.DATUM, device.UHRZEIT);
    // `kind` tells the cleaner how to treat each value. `numeric` marks the values that must pass
    // `storableNumber`. `targets` lists the quantities that have a column, and its order is the
    // column order of each compact row.
    std::vector<FlxCellKind> kind(nq, FlxCellKind::Number);
    std::vector<size_t> targets; // the quantities with a column, in their order
    std::vector<bool> numeric(nq, false);
    bool dateUsed = false, timeUsed = false;
    for (size_t q = 0; q < nq; ++q) {
        if (column[q] < 0)
            continue;
        targets.push_back(q);
        const int type = m_cols.typeOf(column[q]);
        // Example: a quantity in a Date column is cleaned as a date, while one in a Value column
        // is cleaned as a number and also checked with `storableNumber`.
        kind[q] = type == flxtype::Date   ? FlxCellKind::Date
                  : type == flxtype::Time ? FlxCellKind::Time
                                          : FlxCellKind::Number;
        // Index and elapsed-time columns are filled by the editor itself.
        numeric[q] = type == flxtype::Value || type == flxtype::Choice;
        dateUsed = dateUsed || kind[q] == FlxCellKind::Date;
        timeUsed = timeUsed || kind[q] == FlxCellKind::Time;
    }

    // The whole file is read into compact rows before one is placed, so a refusal leaves the grid untouched.
    const int sprache = m_context->SPRACHE();
    // The destructor calls `end()` on every way out after this point, including the early returns
    // and the thrown errors.
    struct Running {
        FlxImportProgress& progress;
        ~Running() { progress.end(); }
    } running{m_importProgress};
    m_importProgress.begin(sprache);
    // The maximum with 1 keeps an empty file from dividing by zero. Reading reports 0 to 90
    // percent by bytes, and placing reports 90 to 100; for example, 500 of 1000 bytes gives 45.
    const qint64 total = std::max<qint64>(file.size(), 1);
    // The reader's questions become OK/Cancel messages, and only OK counts as yes.
    FlxDeviceFile reader(device, [](const QString& text) {
        return dialogs().message(text, MsgButtons::OkCancel, MsgIcon::Exclamation, kImportTitle) ==
               MsgAnswer::Ok;
    });
    // The return value of `step` goes back to the reader.
    reader.setProgress([&](qint64 bytes) { return m_importProgress.step(int(bytes * 90 / total)); });
    // Each compact row holds only the texts of the target quantities, in the order of `targets`;
    // `texts` is reused as the buffer for every row.
    FlxImportRows rows(int(targets.size()));
    std::vector<QString> texts(targets.size());
    QString refusal;
    const FlxDeviceRows read =
        reader.read(file, [&](const std::vector<QString>& row, const std::vector<qint64>& lines) {
            for (size_t t = 0; t < targets.size(); ++t) {
                const size_t q = targets[t];
                // `row` is indexed by quantity, and `lines[q]` is the file line of that quantity's
                // value.
                const QString& raw = row[q];
                // Empty values stay empty without cleaning.
                texts[t] = raw.isEmpty() ? raw : cleaner.clean(raw, device.quantities[q], kind[q]);
                // Only Value and Choice columns are checked; date, time, index and elapsed-time
                // texts are not.
                if (numeric[q] && !texts[t].isEmpty() && !storableNumber(texts[t])) {
                    // Returning false stops the reading. The message is kept and shown after the
                    // file is closed, and no row has been placed by then.
                    refusal = valueRefusal(lines[q], raw, sprache == 1);
                    return false;
                }
            }
            rows.append(texts);
            return true;
        });
    file.close();
    // Every stop ends the import with false, but a message appears only when the stop came from a
    // refused value.
    if (read.end == FlxDeviceRows::End::Stopped) {
        if (!refusal.isEmpty())
            importMessage(refusal);
        return false;
    }
    // The layout warnings appear only when rows were read, a date or time column is a target and
    // its layout is given. They do not stop the import.
    if (rows.count() > 0) {
        if (dateUsed && !device.DATUM.isEmpty() && !cleaner.dateLayoutValid())
            importMessage(FlxDeviceClean::dateLayoutText());
        if (timeUsed && !device.UHRZEIT.isEmpty() && !cleaner.timeLayoutValid())
            importMessage(FlxDeviceClean::timeLayoutText());
    }

    const int start = importStartRow();
    std::vector<bool> keep; // empty: every row
    // The room is `kMaxRows` minus the data rows above the start row. Example with one fixed row
    // and a start of 11: ten rows are in use, so at most `kMaxRows - 10` rows can be placed
    // without thinning.
    if (rows.count() > kMaxRows - (start - g.fixedRows())) {
        std::optional<std::vector<bool>> thinned =
            importThinning(rows.count(), kMaxRows - (start - g.fixedRows()));
        if (!thinned)
            return false;
        keep = std::move(*thinned);
    }
    // The rows to place are all rows read when `keep` is empty, otherwise the true entries of
    // `keep`; this count scales the last 10 percent of the progress.
    const qint64 placing = keep.empty() ? rows.count() : qint64(std::count(keep.begin(), keep.end(), true));

    // What a stop during the placing puts back.
    const int rowsBefore = g.rows();
    GridControl* companion = m_companion ? m_companion->m_grid.data() : nullptr;
    const int companionRowsBefore = companion ? companion->rows() : 0;
    std::vector<QString> startRowBefore;
    if (start < rowsBefore)
        for (int c = 0; c < g.cols(); ++c)
            startRowBefore.push_back(g.text(start, c));

    const int needed = start + int(placing);
    // `growRows` adds the rows to the companion grid as well and renumbers both grids.
    if (needed > g.rows())
        growRows(needed - g.rows());
    int r = start;
    bool stopped = false;
    rows.forEach(keep, [&](qint64, const std::vector<QString>& cells) {
        for (size_t t = 0; t < targets.size(); ++t) {
            const int c = column[targets[t]];
            // An empty import cell clears a filled grid cell, and an empty cell over an empty one
            // is not written.
            if (!cells[t].isEmpty() || !g.text(r, c).isEmpty())
                g.setText(r, c, cells[t]);
        }
        ++r;
        // The progress is checked once per 1024 placed rows. Example: 2048 of 4096 rows gives 90 +
        // 5 = 95. A false return from `step` stops the loop.
        if ((r - start) % 1024 == 0 && !m_importProgress.step(90 + int(qint64(r - start) * 10 / placing)))
            stopped = true;
        return !stopped;
    });
    if (stopped) {
        // Shrinking back to `rowsBefore` drops every appended row; the companion grid is cut back
        // only when it grew.
        g.setRows(rowsBefore);
        for (size_t c = 0; c < startRowBefore.size(); ++c)
            g.setText(start, int(c), startRowBefore[c]);
        if (companion && companion->rows() > companionRowsBefore) {
            companion->setRows(companionRowsBefore);
            m_companion->renumber();
        }
        renumber();
        return false;
    }
    // After a complete placing, `AKTUALISIEREN` applies the column formats and elapsed times, and
    // `NUMMERIEREN` renumbers the grid.
    AKTUALISIEREN();
    NUMMERIEREN();
    // After a fault the rows read before it are still placed, but the result is false.
    if (read.end == FlxDeviceRows::End::Fault)
        importMessage(read.message);
    return read.end == FlxDeviceRows::End::Read;
}

std::optional<std::vector<bool>> clsFLX::importThinning(qint64 rows, qint64 room) {
    const bool en = m_context && m_context->SPRACHE() == 1;
    // With no room left nothing can be thinned, so the import is refused outright.
    if (room <= 0) {
        importMessage(en ? QStringLiteral("The table is full: a record holds at most %1 rows. Nothing is "
                                          "imported.")
                               .arg(kMaxRows)
                         : QStringLiteral("Die Tabelle ist voll: Ein Datensatz fasst höchstens %1 Zeilen. Es "
                                          "wird nichts importiert.")
                               .arg(kMaxRows));
        return std::nullopt;
    }
    const QString question =
        en ? QStringLiteral(
                 "The measurement file holds %1 rows of readings, but the table takes only %2 more "
                 "(a record holds at most %3 rows). Thin the rows out with the row filter? With No "
                 "nothing is imported.")
           : QStringLiteral(
                 "Die Elektronikdatei enthält %1 Zeilen mit Messwerten, die Tabelle fasst aber nur "
                 "noch %2 (ein Datensatz höchstens %3 Zeilen). Sollen die Zeilen mit dem Zeilenfilter "
                 "ausgedünnt werden? Bei Nein wird nichts importiert.");
    if (dialogs().message(question.arg(rows).arg(room).arg(kMaxRows), MsgButtons::YesNo, MsgIcon::Question,
                          kImportTitle) != MsgAnswer::Yes)
        return std::nullopt;
    // The file's rows are counted from 0 as the grid's data rows are; the count offered fits.
    const int n = int(std::min<qint64>(rows, INT_MAX));
    for (;;) {
        const std::optional<FilterChoice> choice =
            askFilter(n, QString::number(n - 1), [&](int first, int last) {
                // The count offered is one that fits the room when `flxFilterCountToFit` finds
                // one, otherwise the number of rows between first and last.
                const std::optional<int> fits = flxFilterCountToFit(n, first, last, room);
                return QString::number(fits ? *fits : last - first);
            });
        if (!choice)
            return std::nullopt;
        const qint64 kept = flxFilterKept(n, choice->first, choice->last, choice->step);
        // A filter that still leaves too many rows is reported, and OK asks the whole filter
        // again, first row included.
        if (kept <= room)
            return flxFilterKeep(n, choice->first, choice->last, choice->step);
        const QString again =
            en ? QStringLiteral("The row filter leaves %1 rows, but the table takes only %2 "
                                "more!")
               : QStringLiteral("Nach dem Zeilenfilter bleiben %1 Zeilen, die Tabelle fasst "
                                "aber nur noch %2!");
        if (dialogs().message(again.arg(kept).arg(room), MsgButtons::OkCancel, MsgIcon::Exclamation,
                              kFilterTitle) != MsgAnswer::Ok)
            return std::nullopt;
    }
}

// --- row filter ------------------------------------------------------------------------------------------

void clsFLX::ZEILENFILTER() {
    flxGuard(
        "MSFlexGrid / Zeilenfilter", {[&] {
            GridControl& g = grid();
            // The default last row `rows - 2` equals the last data row when the grid has one fixed
            // row.
            const int dataRows = g.rows() - g.fixedRows();
            const std::optional<FilterChoice> choice =
                askFilter(dataRows, QString::number(g.rows() - 2),
                          [](int first, int last) { return QString::number(last - first); });
            if (!choice)
                return;
            // `keepRows` applies the same selection to the companion grid, so the rows of both
            // grids stay paired.
            keepRows(flxFilterKeep(dataRows, choice->first, choice->last, choice->step));
            AKTUALISIEREN();
            NUMMERIEREN();
        }});
}

void clsFLX::keepRows(const std::vector<bool>& keep) {
    compactRows(grid(), keep);
    if (m_companion && m_companion->m_grid) {
        compactRows(*m_companion->m_grid, keep);
        // Each grid is renumbered after its own compaction, because the index numbers follow row
        // positions.
        m_companion->renumber();
    }
    renumber();
}

} // namespace talur
