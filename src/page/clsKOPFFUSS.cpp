/*
 * Draws an output page's header and footer onto a draw target, with every position in the target's
 * own scale units. AUSGABEOBJEKT must come first: it stores the frame and the target, derives the
 * millimetre-per-unit factors, and resets the margins and the font. RANDABSTAND then turns margins
 * in millimetres into those units, and KOPFFUSSZEILE places the texts from the margins, the
 * frame's extent and measured text sizes. Each drawing step is handed to an ErrorRunner. All text
 * goes through TEXT, which renders label markup with the fonts that SCHRIFTEINSTELLUNGEN registers
 * in m_schriften.
 */
#include "page/clsKOPFFUSS.h"

#include "graphics/Markup.h"
#include "page/SeitenFarben.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/RunError.h"

#include <QLocale>
#include <algorithm>

namespace talur {

namespace {
// The default margin on each side, in millimetres. AUSGABEOBJEKT converts it into target units.
constexpr double kStandardRandMm = 15.0;
} // namespace

clsKOPFFUSS::clsKOPFFUSS() = default;

void clsKOPFFUSS::AUSGABEOBJEKT(const DrawTarget& rahmen, DrawTarget& objekt) {
    m_rahmen = &rahmen;
    m_objekt = &objekt;
    // Measure the target in pixels and in millimetres without disturbing its own scale.
    const double left = objekt.scaleLeft();
    const double top = objekt.scaleTop();
    const double breite = objekt.scaleWidth();
    const double hoehe = objekt.scaleHeight();
    const double pixelBreite = objekt.pixelWidth();
    const double pixelHoehe = objekt.pixelHeight();
    // Switching to the millimetre scale reads the same extent in millimetres. The saved scale is
    // restored right after, so the caller's coordinates keep their meaning.
    objekt.setScaleMillimetres();
    const double mmBreite = objekt.scaleWidth();
    const double mmHoehe = objekt.scaleHeight();
    objekt.setScale(left, top, breite, hoehe);
    // A zero extent would divide by zero below. The check comes after the restore, so the target's
    // scale is intact when this throws.
    if (breite == 0.0 || hoehe == 0.0)
        throw runError(err::InvalidPropertyValue);
    // Example: a target 210 mm wide with a scale width of 1000 gives 0.21 mm per unit. A 15 mm
    // margin then becomes 15 / 0.21 ≈ 71.4 units.
    m_mmProEinheitX = mmBreite / breite;
    m_mmProEinheitY = mmHoehe / hoehe;
    m_pixelProEinheitX = pixelBreite / breite;
    m_pixelProEinheitY = pixelHoehe / hoehe;
    // m_rand holds top, bottom, left, right. The first two use the vertical factor and the last
    // two the horizontal one.
    m_rand[0] = kStandardRandMm / m_mmProEinheitY;
    m_rand[1] = kStandardRandMm / m_mmProEinheitY;
    m_rand[2] = kStandardRandMm / m_mmProEinheitX;
    m_rand[3] = kStandardRandMm / m_mmProEinheitX;
    // An empty name and a size of 0 select the defaults in SCHRIFTEINSTELLUNGEN: Arial, 8 points,
    // plain, colour 0.
    SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0);
}

void clsKOPFFUSS::RANDABSTAND(const QString& lage, float millimeter) {
    // The factors used below are only set by AUSGABEOBJEKT, so the target must already be there.
    seite::vorhanden(m_objekt);
    // Both conversions are made up front because the catch-all branch needs both. At 0.21 mm per
    // unit, 10 mm becomes about 47.6 units.
    const double vertikal = millimeter / m_mmProEinheitY;
    const double horizontal = millimeter / m_mmProEinheitX;
    if (lage == QLatin1String("oben")) {
        m_rand[0] = vertikal;
    } else if (lage == QLatin1String("unten")) {
        m_rand[1] = vertikal;
    } else if (lage == QLatin1String("links")) {
        m_rand[2] = horizontal;
    } else if (lage == QLatin1String("rechts")) {
        m_rand[3] = horizontal;
    } else {
        m_rand[0] = m_rand[1] = vertikal;
        m_rand[2] = m_rand[3] = horizontal;
    }
}

// Converts the frame's width in twips to millimetres at 56.7 twips per mm, then into target units.
// Right-aligned texts measure back from this width.
double clsKOPFFUSS::seitenBreite() const { return m_rahmen->twipsWidth() / 56.7 / m_mmProEinheitX; }

double clsKOPFFUSS::seitenHoehe() const { return m_rahmen->twipsHeight() / 56.7 / m_mmProEinheitY; }

double clsKOPFFUSS::W(const QString& text) const { return m_objekt->textWidth(text); }

double clsKOPFFUSS::H(const QString& text) const { return m_objekt->textHeight(text); }

// Builds the list greedily. The first identifier is always taken unmeasured. Each further one is
// appended only while the list plus it and a comma fits the width. The first that does not fit
// ends the list with ", ...", and so does a measurement that throws.
QString clsKOPFFUSS::kennzeichenListe(double verfuegbar) const {
    // The default list holds one empty string, so first() also yields an empty list there.
    if (m_kennzeichnung.isEmpty())
        return {};
    QString liste = m_kennzeichnung.first();
    try {
        for (qsizetype k = 1; k < m_kennzeichnung.size(); ++k) {
            const QString& kennzeichen = m_kennzeichnung.at(k);
            if (W(liste + kennzeichen + QLatin1Char(',')) > verfuegbar) {
                liste += QStringLiteral(", ...");
                break;
            }
            liste += QStringLiteral(", ") + kennzeichen;
        }
    } catch (const std::exception&) {
        liste += QStringLiteral(", ...");
    }
    return liste;
}

// The steps share their results through the captured locals: page size, label, list, line heights
// and x positions. Later steps read what earlier steps set, so their order matters.
void clsKOPFFUSS::KOPFFUSSZEILE() {
    // The margins are copied once, so a RANDABSTAND made during the drawing does not move this
    // layout.
    const double mT = m_rand[0], mB = m_rand[1], mL = m_rand[2], mR = m_rand[3];
    QString bezeichnung, liste, entwickler, bearbeiter;
    double verfuegbar = 0, T = 0, h = 0, x = 0, y = 0, yF = 0, g = 0, PW = 0, PH = 0;
    ErrorRunner runner(QStringLiteral("Kopffuß-Zeile"));
    runner.run({
        [&] {
            seite::vorhanden(m_objekt);
            PW = seitenBreite();
            PH = seitenHoehe();
            const bool mehrere = m_kennzeichnung.size() > 1;
            if (englisch())
                bezeichnung = mehrere ? QStringLiteral("Files") : QStringLiteral("File");
            else
                bezeichnung = mehrere ? QStringLiteral("Datensätze") : QStringLiteral("Datensatz");
        },
        [&] {
            // The label is measured in the same 10-point size as the identifier line. The
            // available width is what remains between the margins after the label.
            FontSpec schrift = m_objekt->font();
            schrift.size = 10;
            m_objekt->setFont(schrift);
            verfuegbar = PW - mL - mR - W(bezeichnung);
        },
        [&] { liste = kennzeichenListe(verfuegbar); },
        [&] {
            SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 16, true, false, false, 0);
            TEXT(mL, mT, m_ueberschrift, 0, 0);
            // T, the title's height, lets the project line end at the same bottom as the title.
            T = H(m_ueberschrift);
        },
        [&] { SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 10, false, false, false, 0); },
        [&] {
            // The line height of the 10-point font, also when no identifier is shown.
            h = H(liste.isEmpty() ? bezeichnung : liste);
            // The identifier line sits 9 mm below the top margin, converted into target units.
            if (!liste.isEmpty())
                TEXT(mL, mT + 9.0 / m_mmProEinheitY, bezeichnung + QLatin1Char(' ') + liste, 0, 0);
        },
        [&] {
            // The comment sits one and a half line heights below the identifier line, in the same
            // place whether that line was drawn or not.
            if (!m_kommentar.isEmpty())
                TEXT(mL, mT + 9.0 / m_mmProEinheitY + 1.5 * h, m_kommentar, 0, 0);
        },
        [&] {
            // y sets the top of the 10-point line so that its bottom meets the bottom of the
            // title.
            y = mT + T - h;
            const QString projekt = (englisch() ? QStringLiteral("Project ") : QStringLiteral("Projekt ")) + m_projekt;
            // Right-aligned: the page width minus the text width minus the right margin.
            x = PW - W(projekt) - mR;
            TEXT(x, y, projekt, 0, 0);
        },
        [&] {
            const QString nummer = QString::number(m_seite) + QLatin1Char('/') + QString::number(m_seitenanzahl);
            // x moves left by the width of 15 blanks, the word "Seite " and the number. It moves
            // in both languages, and also when m_ebokfs hides the number.
            x -= W(QString(15, QLatin1Char(' ')) + QStringLiteral("Seite ") + nummer);
            if (m_ebokfs)
                TEXT(x, y, (englisch() ? QStringLiteral("Page ") : QStringLiteral("Seite ")) + nummer, 0, 0);
        },
        [&] {
            SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 7, false, false, false, 0);
            FontSpec schrift = m_objekt->font();
            schrift.size = 7;
            m_objekt->setFont(schrift);
        },
        [&] {
            entwickler = (englisch() ? QStringLiteral("Program developed by ") : QStringLiteral("Programmentwicklung: ")) +
                         m_programmierer;
            // The developer line and the legal notice share one left edge, taken from the wider of
            // the two. That way both end at or before the right margin.
            x = PW - mR - std::max(W(entwickler), W(m_copyright));
        },
        [&] {
            // g is the 7-point line height. It is measured on the developer name, or on the whole
            // developer line when the name is empty.
            yF = PH - mB;
            g = H(m_programmierer.isEmpty() ? entwickler : m_programmierer);
        },
        [&] {
            TEXT(x, yF, entwickler, 0, 2);
            TEXT(x, yF + g, m_copyright, 0, 2);
        },
        [&] {
            bearbeiter = (englisch() ? QStringLiteral("Project Manager: ") : QStringLiteral("Bearbeiter: ")) + m_bearbeiter;
            TEXT(mL, yF, bearbeiter, 0, 2);
        },
        [&] {
            // xM is the midpoint between the end of the left footer text and the point where the
            // legal notice would start if right-aligned alone.
            const double xM = ((mL + W(bearbeiter)) + (PW - mR - W(m_copyright))) / 2.0;
            TEXT(xM, yF, datumText(m_datum, m_datumSprache), 1, 2);
            // An invalid time gives an empty string, which TEXT skips.
            TEXT(xM, yF + g, m_uhrzeit.isValid() ? m_uhrzeit.toString(QStringLiteral("hh:mm")) : QString(), 1, 2);
        },
    });
}

QString clsKOPFFUSS::datumText(const QDate& datum, int sprache, const QLocale& ort) {
    if (!datum.isValid())
        return {};
    // Only 1 selects the locale's short format. Every other value, 3 included, gives the fixed
    // German form with two-digit day and month.
    if (sprache == 1)
        return ort.toString(datum, QLocale::ShortFormat);
    // A German page is read the German way, also on a machine set up for another country.
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

void clsKOPFFUSS::SCHRIFTEINSTELLUNGEN(const QString& name, double groesse, bool fett, bool unterstrichen,
                                       bool kursiv, ColorRef farbe) {
    ErrorRunner runner(QStringLiteral("Schrifteinstellungen"), ErrorPrefix::GermanNoBlank);
    runner.run({[&] {
        FontSpec schrift = m_objekt->font();
        // An empty name falls back to Arial, and a size of zero or less to 8 points. The weight,
        // 700 or 400, follows the bold flag.
        schrift.name = name.isEmpty() ? QStringLiteral("Arial") : name;
        schrift.size = groesse <= 0 ? 8.0 : groesse;
        schrift.bold = fett;
        schrift.weight = fett ? 700 : 400;
        schrift.underline = unterstrichen;
        schrift.italic = kursiv;
        m_objekt->setFont(schrift);
        // A negative colour is drawn as 0.
        m_objekt->setForeColor(farbe <= 0 ? 0 : farbe);
        // The font is also registered in m_schriften, the set the markup renderer in TEXT draws
        // with.
        m_schriften.build(schrift);
    }});
}

void clsKOPFFUSS::TEXT(double x, double y, const QString& text, int arx, int ary) {
    // Empty texts and a missing target draw nothing, so callers may pass empty strings freely.
    if (text.isEmpty() || !m_objekt)
        return;
    // The same markup as the pictures' labels, unrotated, at target coordinates.
    MarkupRenderer renderer(*m_objekt, m_schriften, QStringLiteral("Sub TEXT, Klassenmodul clsGRAFIK"));
    QString beschriftung = text;
    renderer.draw(beschriftung, x, y, 0, arx, ary);
}

} // namespace talur
