// The footer's date follows the program's language, not the machine's locale: German pages carry
// day.month.year with four digits, English ones the locale's own short date.
#include "page/SeitenFixture.h"
#include "page/clsKOPFFUSS.h"

#include <QLocale>

namespace talur::test {
namespace {

const QDate kTag(2026, 12, 13);

struct Fall {
    QLocale::Language sprache;
    QLocale::Territory land;
    int programmsprache; // 1 English, 3 German
    const char* datum;
};

// Each locale once in German and once in English; the English dates are those locales' own short forms.
const Fall kFaelle[] = {
    {QLocale::German, QLocale::Germany, 3, "13.12.2026"},
    {QLocale::German, QLocale::Germany, 1, "13.12.26"},
    {QLocale::English, QLocale::UnitedStates, 3, "13.12.2026"},
    {QLocale::English, QLocale::UnitedStates, 1, "12/13/26"},
    {QLocale::English, QLocale::UnitedKingdom, 3, "13.12.2026"},
    {QLocale::English, QLocale::UnitedKingdom, 1, "13/12/2026"},
    {QLocale::Japanese, QLocale::Japan, 3, "13.12.2026"},
    {QLocale::Japanese, QLocale::Japan, 1, "2026/12/13"},
};

std::string beschreibung(const Fall& f) {
    return (QLocale(f.sprache, f.land).name() + QStringLiteral(" SPRACHE=") + QString::number(f.programmsprache))
        .toStdString();
}

class FussDatum : public SeitenTest {
protected:
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        SeitenTest::TearDown();
    }

    // The footer's texts as clsKOPFFUSS draws them with the machine's locale set to the case's.
    static QStringList fusszeile(const Fall& f) {
        QLocale::setDefault(QLocale(f.sprache, f.land));
        RecordingTarget ziel(297, 210);
        clsKOPFFUSS kf;
        kf.AUSGABEOBJEKT(ziel, ziel);
        kf.setBEARBEITER(QStringLiteral("Dr. Weber"));
        kf.setDATUM(kTag);
        kf.setDATUMSSPRACHE(static_cast<int16_t>(f.programmsprache));
        kf.setUHRZEIT(QTime(8, 15));
        kf.KOPFFUSSZEILE();
        return gezeigteTexte(ziel);
    }
};

TEST_F(FussDatum, TheFooterWritesTheDateInTheProgramsLanguageWhateverTheLocale) {
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(beschreibung(f));
        const QStringList texte = fusszeile(f);
        EXPECT_TRUE(texte.contains(QString::fromLatin1(f.datum))) << texte.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("08:15")));
    }
}

TEST_F(FussDatum, WithoutADateTheFooterShowsNone) {
    for (int programmsprache : {1, 3}) {
        EXPECT_EQ(clsKOPFFUSS::datumText(QDate(), programmsprache), QString());
    }
}

// The page passes the run's language to its frame, on the screen and on the printed sheet.
TEST_F(FussDatum, ThePageFrameTakesTheRunsLanguage) {
    Datensatz d;
    d.KEN = QStringLiteral("BS-1");
    anlegen(d);
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(beschreibung(f));
        QLocale::setDefault(QLocale(f.sprache, f.land));
        m_kontext.setLanguage(f.programmsprache, QStringLiteral(","));
        Aufzeichnungen a;
        AusgabeSeite seite(m_kontext, a.flaechen());
        seite.setJetzt([] { return QDateTime(kTag, QTime(8, 15)); });
        seite.laden();
        EXPECT_TRUE(gezeigteTexte(a.seite).contains(QString::fromLatin1(f.datum)));

        RecordingTarget blatt(297, 210);
        blatt.setKind(TargetKind::Printer);
        Druckauftrag auftrag;
        auftrag.ziel = &blatt;
        ASSERT_TRUE(seite.druckblatt(auftrag));
        EXPECT_TRUE(gezeigteTexte(blatt).contains(QString::fromLatin1(f.datum)));
    }
}

} // namespace
} // namespace talur::test
