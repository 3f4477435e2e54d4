/*
 * Test fixture helpers for the input form. SetUp switches to German settings with a comma
 * separator; englisch swaps the locale scope for forms made after the call. ausfuellen writes a
 * record's texts into the form's fields and rebuilds the stress grid from scratch, while feldTexte
 * and rasterZeilen read the same state back in the same notation. speichern runs the store
 * workflow with callbacks into the form, and the message helpers filter the scripted dialog
 * transcript.
 */
#include "input/EingabeFixture.h"

#include "input/clsFLX.h"
#include "platform/core/Variant.h"
#include "platform/grid/GridControl.h"

#include <QComboBox>
#include <QLineEdit>

namespace talur::test {

// Values are in German notation; ausfuellen converts the commas to the current separator.
Eingabe beispielEingabe(const QString& KEN) {
    Eingabe e;
    e.felder = {{"KEN", KEN},    {"KOM", "Steifer Ton, B2"},
                {"A1", "6"},     {"C1S", "0,75"},
                {"C1", "0,8"},   {"A2", "45"},
                {"C2S", "0,65"}, {"C2", "0,7"},
                {"SIBK", "0,1"}, {"A", "27"},
                {"B", "-8"},     {"C", "-3"},
                {"AR", "13"},    {"CR", "-1"},
                {"SIBS", "0,1"}, {"EBS", "0,62"},
                {"SIA", "0,01"}, {"SIMAX", "2"},
                {"SI1", "0,1"},  {"SI2", "0,4"},
                {"N", "100"},    {"SI0", "0,1"},
                {"E0", "0,62"}};
    e.vorbelastungen = {"0,40", "1,00", "1,60"};
    return e;
}

void EingabeTest::SetUp() {
    DatenFixture::SetUp();
    locale = std::make_unique<LocaleScope>(QStringLiteral("de"));
    // The language code and separator match the German locale scope created just before.
    context.setLanguage(3, QStringLiteral(","));
    context.cnnX.setDiskSync(false); // as the program keeps its working copy
}

void EingabeTest::TearDown() {
    // Teardown runs in the reverse order of setup: forms first, then the connection, then the
    // locale scope.
    forms.clear();
    context.cnnX.close();
    locale.reset();
    DatenFixture::TearDown();
}

void EingabeTest::englisch() {
    locale.reset(); // before the new scope: the old one's end restores the German separator
    locale = std::make_unique<LocaleScope>(QStringLiteral("en"));
    context.setLanguage(1, QStringLiteral("."));
}

mdiEINGABE& EingabeTest::neuesFormular(EingabeUmgebung umgebung) {
    // The forms are owned by the fixture. A reference to the pointee stays valid when the vector
    // grows, because only the unique_ptr moves.
    forms.push_back(std::make_unique<mdiEINGABE>(context, std::move(umgebung)));
    forms.back()->resize(1000, 600);
    return *forms.back();
}

void EingabeTest::ausfuellen(mdiEINGABE& form, const Eingabe& eingabe) {
    form.txtKEN()->setText(eingabe.felder.value("KEN"));
    form.txtKOM()->setText(eingabe.felder.value("KOM"));
    // Numbers are written in German notation; an English user types a point.
    const auto regional = [](QString text) {
        return text.replace(QLatin1Char(','), regionalSettings().decimalSeparator);
    };
    for (const EingabeFelder::Feld& feld : form.felder().e2) {
        const QString text = regional(eingabe.felder.value(feld.spalte));
        // A combo text that is not found yields index -1, which leaves the combo with no
        // selection.
        if (feld.liste)
            feld.liste->setCurrentIndex(feld.liste->findText(text));
        else
            feld.text->setText(text);
    }
    GridControl& g = *form.msgFLX();
    // The grid is cleared by removing rows until the editor disables it, the state of an empty
    // grid.
    while (g.enabled())
        form.flx().ZEILEENTFERNEN();
    // With no stresses the grid stays disabled, just as in a fresh form.
    if (eingabe.vorbelastungen.isEmpty())
        return;
    // Inserting one row enables the grid. The row count is then set directly to the fixed rows
    // plus one row per stress.
    form.flx().ZEILEEINFUEGEN(); // the grid's single row becomes usable
    g.setRows(g.fixedRows() + int(eingabe.vorbelastungen.size()));
    // Numbering fills column 0, counting from 0, before the stresses go into column 1.
    form.flx().NUMMERIEREN();
    for (int i = 0; i < eingabe.vorbelastungen.size(); ++i)
        g.setText(g.fixedRows() + i, 1, regional(eingabe.vorbelastungen[i]));
}

QMap<QString, QString> EingabeTest::feldTexte(const mdiEINGABE& form) {
    QMap<QString, QString> texte{{"KEN", form.txtKEN()->text()}, {"KOM", form.txtKOM()->text()}};
    for (const EingabeFelder::Feld& feld : form.felder().e2)
        texte.insert(feld.spalte, feld.liste ? feld.liste->currentText() : feld.text->text());
    return texte;
}

QStringList EingabeTest::rasterZeilen(const mdiEINGABE& form) {
    const GridControl& g = *form.msgFLX();
    QStringList zeilen;
    // A disabled grid counts as having no rows, even though it keeps one row.
    if (!g.enabled())
        return zeilen;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        zeilen << g.text(r, 0) + QLatin1Char('|') + g.text(r, 1);
    return zeilen;
}

// Same clearing and rebuilding as ausfuellen. Each '|'-separated cell goes into the next column,
// starting at column 1, and the text is not converted to the regional separator.
void EingabeTest::messZeilenEintragen(clsFLX& editor, GridControl& g, const QStringList& zeilen) {
    while (g.enabled())
        editor.ZEILEENTFERNEN();
    if (zeilen.isEmpty())
        return;
    editor.ZEILEEINFUEGEN();
    g.setRows(g.fixedRows() + int(zeilen.size()));
    editor.NUMMERIEREN();
    for (int i = 0; i < zeilen.size(); ++i) {
        const QStringList zellen = zeilen[i].split(QLatin1Char('|'));
        for (int c = 0; c < zellen.size(); ++c)
            g.setText(g.fixedRows() + i, c + 1, zellen[c]);
    }
}

QStringList EingabeTest::messZeilen(const GridControl& g) {
    QStringList zeilen;
    if (!g.enabled())
        return zeilen;
    // Always reads columns 0 to 3, whatever the grid's column count.
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        zeilen << QStringList{g.text(r, 0), g.text(r, 1), g.text(r, 2), g.text(r, 3)}.join(QLatin1Char('|'));
    return zeilen;
}

QStringList EingabeTest::fehler() const {
    QStringList texte = messageTexts();
    // Removes only the overwrite question, which starts with this text.
    texte.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Soll der vorhandene")); });
    return texte;
}

QStringList EingabeTest::messageTexts() const {
    QStringList texts;
    // Only records of kind "message" count; other dialog kinds are skipped.
    for (const DialogRecord& record : dialogs.transcript())
        if (record.kind == QLatin1String("message"))
            texts << record.text;
    return texts;
}

SpeicherErgebnis EingabeTest::speichern(mdiEINGABE& form) {
    SpeicherAuftrag a;
    a.KEN = form.txtKEN()->text();
    a.KOM = form.txtKOM()->text();
    a.titel = QStringLiteral("OK");
    a.sprache = context.SPRACHE();
    // Both callbacks capture the form by reference, so the form must outlive ausfuehren.
    a.speichern = [&form](int32_t id) { return form.OK(id); };
    a.pruefen = [&form] { return form.pruefen(); };
    EingabeSpeichern store(context.cnnX);
    const SpeicherErgebnis result = store.ausfuehren(a);
    // The key is read back even when the store failed.
    gespeichert = store.ID();
    return result;
}

} // namespace talur::test
