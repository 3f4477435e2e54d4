/*
 * Builds the page tests' fixtures: recording surfaces sized from the page layout, a project
 * database with German number settings, and helpers that insert records and read values back by
 * SQL. A test creates Aufzeichnungen, passes flaechen() to the page, and inspects the
 * RecordingTarget results with gezeigteTexte, linienInFarbe, seitDemLoeschen and signatur.
 * SeitenTest::SetUp must run before anlegen, a1Setzen or wert, because they use the connection it
 * opens. TearDown closes that connection and sets the default locale back to C. rechnen runs
 * KOMPRESSION on the same record fields that anlegen stores, giving the curves expected from that
 * record.
 */
#include "page/SeitenFixture.h"

#include "curves/CurveMessages.h"
#include "page/SeitenLayout.h"
#include "platform/core/Database.h"
#include "platform/core/Variant.h"
#include "platform/core/SystemInfo.h"
#include "records/DbSchema.h"

#include <QLocale>
#include <cmath>

namespace talur::test {

namespace {

// Formats with up to 9 significant digits, enough to carry any float through the SQL text
// unchanged. QString::number ignores the German default locale set in SetUp, so the literal always
// has a decimal point: 0.8f becomes 0.800000012.
QString zahl(double v) { return QString::number(v, 'g', 9); }

} // namespace

// Each surface gets the millimetre size of its layout field, in the index order of
// seite::bildfelder() and seite::auswertungsfelder(). It also gets the picture box name at that
// index.
Aufzeichnungen::Aufzeichnungen() {
    seite.setKind(TargetKind::PictureBox);
    seite.setName(QStringLiteral("mdiSEITE1"));
    // Five names for the five entries of bilder; each name array must be at least as long as the
    // std::array it fills.
    static const char* const namen[] = {"picBILD11", "picBILD12", "picBILD13", "picBILD14", "picBILD15"};
    for (size_t i = 0; i < bilder.size(); ++i) {
        const seite::BildRechteck& feld = seite::bildfelder()[i];
        bilder[i] = std::make_unique<RecordingTarget>(feld.widthMm(), feld.heightMm());
        bilder[i]->setKind(TargetKind::PictureBox);
        bilder[i]->setName(QString::fromLatin1(namen[i]));
    }
    static const char* const versuchsnamen[] = {"picBILD21", "picBILD22", "picBILD23"};
    for (size_t i = 0; i < versuch.size(); ++i) {
        const seite::BildRechteck& feld = seite::auswertungsfelder()[i];
        versuch[i] = std::make_unique<RecordingTarget>(feld.widthMm(), feld.heightMm());
        versuch[i]->setKind(TargetKind::PictureBox);
        versuch[i]->setName(QString::fromLatin1(versuchsnamen[i]));
    }
    // The scroll bar's parent gets the pixel size of the fifth field at 96 pixels per inch, mm *
    // 96 / 25.4 truncated: a field 127 mm wide becomes 480 px.
    const seite::BildRechteck& feld15 = seite::bildfelder()[4];
    halter.resize(static_cast<int>(feld15.widthMm() * 96 / 25.4), static_cast<int>(feld15.heightMm() * 96 / 25.4));
    // Qt's parent ownership makes halter delete the scroll bar; it starts hidden.
    balken = new QScrollBar(Qt::Vertical, &halter);
    balken->hide();
}

// Returns raw pointers into this object, so the SeitenFlaechen must not outlive it. The page and
// its frame both point at the one recording seite.
SeitenFlaechen Aufzeichnungen::flaechen() {
    SeitenFlaechen f;
    f.seite = &seite;
    f.rahmen = &seite;
    for (size_t i = 0; i < bilder.size(); ++i)
        f.bilder[i] = bilder[i].get();
    for (size_t i = 0; i < versuch.size(); ++i)
        f.versuch[i] = versuch[i].get();
    f.vscBILD15 = balken;
    return f;
}

// The schema file is created before it is opened. The language and separator settings make the
// code under test format numbers with a decimal comma.
void SeitenTest::SetUp() {
    const QString pfad = m_ordner.file(QStringLiteral("TALUR.db"));
    DbSchema::create(pfad, DbKind::Project);
    m_kontext.cnnX.open(pfad);
    m_kontext.setProject(m_ordner.path(), QStringLiteral("TE0000.00"), QStringLiteral("Dr. Weber"));
    m_kontext.setLanguage(3, QStringLiteral(","));
    regionalSettings().decimalSeparator = QLatin1Char(',');
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// Restoring the C locale keeps SetUp's German default from reaching later tests.
void SeitenTest::TearDown() {
    m_kontext.cnnX.close();
    QLocale::setDefault(QLocale::c());
}

void SeitenTest::ausfuehren(const QString& sql) { m_kontext.cnnX.execute(sql); }

// Ids come from m_naechsteId, so one test's records get 1, 2, 3, ... in call order. Each record
// writes one E1 row, one E2 row and one E3 row per SIV value. Text goes through sqlLiteral, an
// empty KOM becomes NULL, and aktiv becomes 1 or 0.
int32_t SeitenTest::anlegen(const Datensatz& d) {
    const int32_t id = m_naechsteId++;
    const QString sid = QString::number(id);
    ausfuehren(QStringLiteral("INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (%1, %2, %3, %4)")
                   .arg(sid, sqlLiteral(d.KEN), d.KOM.isEmpty() ? QStringLiteral("NULL") : sqlLiteral(d.KOM),
                        d.aktiv ? QStringLiteral("1") : QStringLiteral("0")));
    ausfuehren(QStringLiteral("INSERT INTO E2 (ID, A1, C1S, C1, A2, C2S, C2, SIBK, SI0, E0, SIA, SIMAX, N, A, B, C, "
                              "AR, CR, SIBS, EBS, SI1, SI2) VALUES (") +
               QStringList{sid,         zahl(d.A1),   zahl(d.C1S), zahl(d.C1),  zahl(d.A2),   zahl(d.C2S),
                           zahl(d.C2),  zahl(d.SIBK), zahl(d.SI0), zahl(d.E0),  zahl(d.SIA),  zahl(d.SIMAX),
                           QString::number(d.N), zahl(d.A), zahl(d.B), zahl(d.C), zahl(d.AR), zahl(d.CR),
                           zahl(d.SIBS), zahl(d.EBS), zahl(d.SI1), zahl(d.SI2)}
                   .join(QStringLiteral(", ")) +
               QStringLiteral(")"));
    // E3 rows are numbered I1 from 1 in the vector's order; an empty SIV writes none.
    for (size_t i = 0; i < d.SIV.size(); ++i)
        ausfuehren(QStringLiteral("INSERT INTO E3 (ID, I1, SIV) VALUES (%1, %2, %3)")
                       .arg(sid, QString::number(i + 1), zahl(d.SIV[i])));
    // A record without a1 leaves table A1 without a row for this id.
    if (d.a1)
        a1Setzen(id, *d.a1);
    return id;
}

// Deleting first makes this a replace, so it may be called again for an existing id. An absent
// EPSE or GER is written as NULL.
void SeitenTest::a1Setzen(int32_t id, const A1Zeile& zeile) {
    ausfuehren(QStringLiteral("DELETE FROM A1 WHERE ID=%1").arg(id));
    auto optional = [](std::optional<int16_t> v) { return v ? QString::number(*v) : QStringLiteral("NULL"); };
    ausfuehren(QStringLiteral("INSERT INTO A1 (ID, BONEU, EPSE, GER) VALUES (%1, %2, %3, %4)")
                   .arg(QString::number(id), zeile.BONEU ? QStringLiteral("1") : QStringLiteral("0"),
                        optional(zeile.EPSE), optional(zeile.GER)));
}

// Reads column 0 of the first row only; any later rows are ignored.
std::optional<double> SeitenTest::wert(const QString& sql) {
    Recordset rs;
    rs.open(sql, m_kontext.cnnX);
    std::optional<double> ergebnis;
    if (!rs.eof() && !rs.isNull(0))
        ergebnis = rs.value(0).toDouble();
    rs.close();
    return ergebnis;
}

// spalte is put in brackets as a column name: g0(1, 2, "X") reads [X] of the G0 row with ID 1 and
// IDOBJEKT 2.
std::optional<double> SeitenTest::g0(int32_t id, int bild, const char* spalte) {
    return wert(QStringLiteral("SELECT [%1] FROM G0 WHERE ID=%2 AND IDOBJEKT=%3")
                    .arg(QString::fromLatin1(spalte))
                    .arg(id)
                    .arg(bild));
}

// One entry per recorded dialog, in transcript order, as "title: text".
QStringList SeitenTest::meldungen() const {
    QStringList texte;
    for (const DialogRecord& r : m_dialoge.transcript())
        texte << r.title + QStringLiteral(": ") + r.text;
    return texte;
}

// Segments are taken in the order the target recorded them. offen is false for the first one, so
// it always starts an entry. At angle 0, a segment at x 10 and 5 wide expects the next at x 15. A
// segment at x 15.02, slightly raised, joins the entry; one at x 20 starts a new one.
QStringList gezeigteTexte(const RecordingTarget& ziel) {
    QStringList texte;
    double erwartetX = 0, erwartetY = 0, winkel = 0;
    bool offen = false;
    for (const Primitive& p : ziel.texts()) {
        // Degrees to radians. The y terms carry the opposite sign because y grows downward on the
        // target, as the expected end below shows.
        const double a = p.angle * M_PI / 180.0;
        // A segment continues the previous one when it starts where that one ended along the writing
        // direction; raised and lowered segments are shifted across it by less than a line.
        const double dx = p.x1 - erwartetX, dy = p.y1 - erwartetY;
        const double entlang = dx * std::cos(a) - dy * std::sin(a);
        const double quer = dx * std::sin(a) + dy * std::cos(a);
        // A change of angle always starts a new entry, however close the start.
        const bool folgt = offen && p.angle == winkel && std::abs(entlang) < 0.05 &&
                           std::abs(quer) < RecordingTarget::textHeightFor(p.font);
        if (folgt)
            texte.last() += p.shown;
        else
            texte << p.shown;
        // The next expected start is this segment's end, measured with the target's own width for
        // its font.
        const double breite = RecordingTarget::textWidthFor(p.font, p.text);
        erwartetX = p.x1 + breite * std::cos(a);
        erwartetY = p.y1 - breite * std::sin(a);
        winkel = p.angle;
        offen = true;
    }
    return texte;
}

// Lines keep their recorded order; only exact colour equality counts.
QList<Primitive> linienInFarbe(const RecordingTarget& ziel, ColorRef farbe) {
    QList<Primitive> linien;
    for (const Primitive& p : ziel.lines())
        if (p.color == farbe)
            linien << p;
    return linien;
}

// Without any Clear the whole list is returned; a Clear as the last primitive gives an empty list.
QList<Primitive> seitDemLoeschen(const RecordingTarget& ziel) {
    const QList<Primitive>& alle = ziel.primitives();
    qsizetype start = 0;
    for (qsizetype i = 0; i < alle.size(); ++i)
        if (alle[i].kind == Primitive::Kind::Clear)
            start = i + 1;
    return alle.mid(start);
}

// Only the compression inputs A1 to N are copied; messages go into a local sink and are dropped.
CompressionResult rechnen(const Datensatz& d) {
    CompressionInput in;
    in.A1 = d.A1, in.C1S = d.C1S, in.C1 = d.C1, in.A2 = d.A2, in.C2S = d.C2S, in.C2 = d.C2;
    in.SIBK = d.SIBK, in.SI0 = d.SI0, in.E0 = d.E0, in.SIA = d.SIA, in.SIMAX = d.SIMAX, in.N = d.N;
    CollectingMessageSink sink;
    return KOMPRESSION(in, sink);
}

// Rounding to 4 decimals makes primitives compare equal when coordinates differ only past that
// place; kind is written as its integer value.
QStringList signatur(const QList<Primitive>& liste) {
    QStringList s;
    for (const Primitive& p : liste)
        s << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(int(p.kind))
                 .arg(p.x1, 0, 'f', 4)
                 .arg(p.y1, 0, 'f', 4)
                 .arg(p.x2, 0, 'f', 4)
                 .arg(p.y2, 0, 'f', 4)
                 .arg(p.color)
                 .arg(p.text);
    return s;
}

} // namespace talur::test
