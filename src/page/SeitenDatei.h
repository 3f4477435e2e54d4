#pragma once
// The printed page of a record written to a file, without a window on the screen: .pdf (A4 landscape),
// .png (at the given resolution) or .svg. The page is loaded as the output page loads it and then drawn
// as printing draws it: header and footer and all pictures of the page chosen.
#include <QString>
#include <cstdint>
#include <memory>

namespace talur {

class RunContext;
struct Druckauftrag;
class PrinterTarget;
class mdiSEITE1;

struct SeitenDateiOptionen {
    double pngDpi = 150.0;
    int pdfDpi = 600;
    int seite = 1; // 2: the test evaluation of a record with test data
};

// Throws RunError: 53 when the record does not exist, 5 for an unknown file extension, 9 for a page the
// record does not have (nothing is written then), 75 when the file cannot be written. A record without graphic settings is drawn with the default settings (which are
// then stored, as the first evaluation would store them).
void renderPage(RunContext& kontext, int32_t datensatz, const QString& ausgabePfad,
                const SeitenDateiOptionen& optionen = {});

// The record's page as every file of it is drawn (talur-batch's page and report alike): loaded on a page
// that is not shown and paints only its sheet, with the default graphic settings where the record has none
// yet (then stored).
std::unique_ptr<mdiSEITE1> dateiSeite(RunContext& kontext, int32_t datensatz);

// The print job of a printer or PDF target: millimetres, end and kill of the document.
Druckauftrag druckauftrag(PrinterTarget& drucker);

} // namespace talur
