/*
 * Holds the tick states and the two colours of the page's options dialog. The constructor applies
 * the header rule and then the numbering tag. The click handlers keep numbering ticked only while
 * the header is ticked, and farbeWaehlen edits the chosen colour in place. wahl hands the result
 * on.
 */
#include "page/KontextSeite.h"

namespace talur {

namespace {

// A tag counts as ticked when its trimmed text reads as a nonzero integer; "0", "" or non-numeric
// text give false.
bool tickAusTag(const QString& tag) { return tag.trimmed().toInt() != 0; }

} // namespace

KontextSeite::KontextSeite(const QString& tagBOKF, const QString& tagBOKFS, ColorRef seite, ColorRef bild)
    : m_seite(seite), m_bild(bild) {
    // The header box first: its click rule settles the numbering, whose own tag then has the last word
    // as long as it is free.
    kopfFussKlick(tickAusTag(tagBOKF));
    // Example: header tag "0" leaves numbering unticked whatever its own tag says; header "1" with
    // numbering "0" ends with numbering unticked.
    if (m_kopf)
        m_nummer = tickAusTag(tagBOKFS);
}

KontextTexte KontextSeite::texte(int sprache) {
    if (sprache == 1)
        return {QStringLiteral("context menue of page"), QStringLiteral("page layout"),
                QStringLiteral("color of page"),         QStringLiteral("color of pictureboxes"),
                QStringLiteral("draw head and foot line "), QStringLiteral("draw page numbering "),
                QStringLiteral("OK"),                    QStringLiteral("Cancel")};
    return {QStringLiteral("Kontextmenü Seite"),          QStringLiteral("Seitenlayout"),
            QStringLiteral("Seitenfarbe"),                QStringLiteral("Pictureboxfarben"),
            QStringLiteral("Kopf / Fußzeile darstellen"), QStringLiteral("Seitennummerierung darstellen"),
            QStringLiteral("OK"),                         QStringLiteral("Abbrechen")};
}

void KontextSeite::kopfFussKlick(bool tick) {
    m_kopf = tick;
    m_nummer = tick;
}

void KontextSeite::nummerierungKlick(bool tick) {
    // A click while the header is unticked changes nothing, so numbering is never on without a
    // header.
    if (m_kopf)
        m_nummer = tick;
}

void KontextSeite::farbeWaehlen(int dialog, int sprache) {
    const KontextTexte t = texte(sprache);
    // Any dialog number other than 0 selects the picture colour.
    ColorRef& farbe = dialog == 0 ? m_seite : m_bild;
    // A cancelled dialog gives nullopt and the colour stays as it was.
    if (const std::optional<ColorRef> gewaehlt = dialogs().chooseTitledColor(farbe, dialog == 0 ? t.seitenfarbe : t.bildfarbe))
        farbe = *gewaehlt;
}

} // namespace talur
