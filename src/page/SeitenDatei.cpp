/*
 * renderPage checks the file extension and that the record exists in E1. It then builds a hidden
 * page through dateiSeite, checks the page number against the page count and prints that sheet to
 * a PDF printer, a PNG image or an SVG file, chosen by extension. dateiSeite forces default
 * graphic settings when G0 lacks the settings rows of pictures 11 and 12. The image and SVG
 * targets report the printer kind, so the page draws them as printed sheets.
 */
#include "page/SeitenDatei.h"

#include "page/SeitenLayout.h"
#include "page/mdiSEITE1.h"
#include "platform/core/Database.h"
#include "platform/core/RunError.h"
#include "platform/draw/ImageTarget.h"
#include "platform/draw/PrinterTarget.h"
#include "platform/draw/SvgTarget.h"
#include "records/RunContext.h"

#include <QFileInfo>

namespace talur {

namespace {

// Image and SVG sheets behave as the printed sheet does (scrolled tables show the rows in view).
class BlattBild : public ImageTarget {
public:
    using ImageTarget::ImageTarget;
    TargetKind kind() const override { return TargetKind::Printer; }
};

class BlattSvg : public SvgTarget {
public:
    using SvgTarget::SvgTarget;
    TargetKind kind() const override { return TargetKind::Printer; }
};

bool datensatzVorhanden(RunContext& kontext, int32_t datensatz) {
    Recordset e1;
    // The record number is written into the query as a number, so only an E1 row with exactly that
    // ID matches.
    e1.open(QStringLiteral("SELECT [ID] FROM [E1] WHERE [ID]=") + QString::number(datensatz), kontext.cnnX);
    const bool vorhanden = !e1.eof();
    e1.close();
    return vorhanden;
}

// Both diagrams have their settings rows: the record was evaluated before.
bool einstellungenVorhanden(RunContext& kontext, int32_t datensatz) {
    Recordset g0;
    g0.open(QStringLiteral("SELECT [IDOBJEKT] FROM [G0] WHERE [ID]=") + QString::number(datensatz) +
                QStringLiteral(" AND [IDOBJEKT] IN (11,12) AND [RL] IS NOT NULL"),
            kontext.cnnX);
    int zeilen = 0;
    if (!g0.eof()) {
        // Moving to the last row lets recordCount report every matching row; with no match the
        // count stays 0.
        g0.moveLast();
        zeilen = g0.recordCount();
    }
    g0.close();
    // Both pictures need a row; a record with only picture 11's row is drawn with the default
    // settings again.
    return zeilen >= 2;
}

} // namespace

std::unique_ptr<mdiSEITE1> dateiSeite(RunContext& kontext, int32_t datensatz) {
    auto seite = std::make_unique<mdiSEITE1>(kontext);
    // Only the sheet is painted; the screen boxes still decide what the sheet shows (the rows of a
    // scrolled table).
    seite->setBlind(true);
    // The flag is set before laden, so loading already works with the forced default settings when
    // G0 lacks them.
    seite->seite().setBONEUErzwingen(!einstellungenVorhanden(kontext, datensatz));
    seite->laden(datensatz);
    return seite;
}

Druckauftrag druckauftrag(PrinterTarget& drucker) {
    Druckauftrag auftrag;
    auftrag.ziel = &drucker;
    // The callbacks hold the printer by reference, so the job must not be used after that printer
    // is gone.
    auftrag.einrichten = [&drucker] { drucker.setScaleMillimetres(); };
    auftrag.beenden = [&drucker] { drucker.endDoc(); };
    auftrag.abbrechen = [&drucker] { drucker.killDoc(); };
    return auftrag;
}

void renderPage(RunContext& kontext, int32_t datensatz, const QString& ausgabePfad,
                const SeitenDateiOptionen& optionen) {
    const QString endung = QFileInfo(ausgabePfad).suffix().toLower();
    // The extension is compared in lower case, so "PAGE.PDF" is accepted; any other suffix throws
    // before the database is read.
    if (endung != QLatin1String("pdf") && endung != QLatin1String("png") && endung != QLatin1String("svg"))
        throw RunError(err::InvalidCall, QStringLiteral("Unbekanntes Dateiformat: ") + ausgabePfad);
    // The record is checked before the page is built, so a missing record never causes default
    // settings to be stored.
    if (!datensatzVorhanden(kontext, datensatz))
        throw RunError(err::FileNotFound, QStringLiteral("Datensatz ") + QString::number(datensatz) +
                                               QStringLiteral(" nicht gefunden"));

    const std::unique_ptr<mdiSEITE1> seite = dateiSeite(kontext, datensatz);
    // Example: a record without test data has one page, so page 2 throws here and no file is
    // written.
    if (optionen.seite < 1 || optionen.seite > seite->seitenanzahl())
        throw RunError(err::SubscriptOutOfRange, QStringLiteral("Datensatz ") + QString::number(datensatz) +
                                                     QStringLiteral(" hat keine Seite ") +
                                                     QString::number(optionen.seite) +
                                                     QStringLiteral(" (keine Versuchsdaten in V1 oder V2)"));
    const auto blattDrucken = [&](const Druckauftrag& auftrag) { seite->seite().druckblatt(auftrag, optionen.seite); };

    if (endung == QLatin1String("pdf")) {
        PrinterTarget drucker(ausgabePfad, optionen.pdfDpi);
        blattDrucken(druckauftrag(drucker));
        // Success is judged only by the file existing after the job.
        if (!QFileInfo::exists(ausgabePfad))
            throw RunError(err::PathFileAccess, QStringLiteral("Datei kann nicht geschrieben werden: ") + ausgabePfad);
        return;
    }
    Druckauftrag auftrag;
    if (endung == QLatin1String("png")) {
        BlattBild blatt(seite::kBlattBreiteMm, seite::kBlattHoeheMm, optionen.pngDpi);
        // The PNG job gets no setup, end or abort callbacks; the image is written only by savePng
        // after drawing.
        auftrag.ziel = &blatt;
        blattDrucken(auftrag);
        if (!blatt.savePng(ausgabePfad))
            throw RunError(err::PathFileAccess, QStringLiteral("Datei kann nicht geschrieben werden: ") + ausgabePfad);
        return;
    }
    BlattSvg blatt(ausgabePfad, seite::kBlattBreiteMm, seite::kBlattHoeheMm);
    auftrag.ziel = &blatt;
    // finish is both the job's end callback and called after drawing, so the SVG is finished
    // whether or not the page ends its job.
    auftrag.beenden = [&blatt] { blatt.finish(); };
    blattDrucken(auftrag);
    blatt.finish();
    if (!QFileInfo::exists(ausgabePfad))
        throw RunError(err::PathFileAccess, QStringLiteral("Datei kann nicht geschrieben werden: ") + ausgabePfad);
}

} // namespace talur
