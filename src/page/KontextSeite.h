#pragma once
// What the page's options dialog (frmKONTEXT) holds and does, without its window: the captions in the
// program's language, the tick rule between header/footer and page numbering, the two colours chosen
// through the colour dialog, and the choice that OK hands to the page.
#include "platform/core/DialogService.h"

#include <QString>

namespace talur {

struct KontextTexte {
    QString fenster, rahmen, seitenfarbe, bildfarbe, kopfFuss, nummerierung, ok, abbrechen;
};

// What OK hands to the page's KONTEXT.
struct KontextWahl {
    bool HBOKF = true;
    bool HBOKFS = true;
    ColorRef FARBEMDI = 0xFFFFFF;
    ColorRef FARBEPIC = 0xFFFFFF;
};

class KontextSeite {
public:
    // tagBOKF, tagBOKFS: "1" or "0" as the page sets them; the colours start the two colour dialogs.
    KontextSeite(const QString& tagBOKF, const QString& tagBOKFS, ColorRef seite, ColorRef bild);

    static KontextTexte texte(int sprache);

    bool kopfFuss() const { return m_kopf; }
    bool nummerierung() const { return m_nummer; }
    bool nummerierungFrei() const { return m_kopf; } // numbering can only be chosen with a header

    // chkBOKF clicked: ticking it ticks and frees the numbering, unticking unticks and locks it.
    void kopfFussKlick(bool tick);
    void nummerierungKlick(bool tick);

    // Colour dialog 0 (the page) or 1 (the pictures), titled in the program's language. Cancel keeps the
    // colour the dialog started with.
    void farbeWaehlen(int dialog, int sprache);
    ColorRef farbe(int dialog) const { return dialog == 0 ? m_seite : m_bild; }

    KontextWahl wahl() const { return {m_kopf, m_nummer, m_seite, m_bild}; }

private:
    bool m_kopf = true;
    bool m_nummer = true;
    ColorRef m_seite;
    ColorRef m_bild;
};

} // namespace talur
