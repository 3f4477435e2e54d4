/*
 * Builds one measurement page and wires a clsFLX grid editor to it. messRasterAnlegen creates the
 * page: a carrier holding the grid, its edit box, combo box and picture box, a column of buttons
 * and a hidden progress bar, all named from one suffix and given one control index.
 * messEditorEinrichten then hands these controls and the column settings to the editor. It sizes
 * the grid to show all its columns and the given number of rows, and links the editor's import
 * progress to the bar. The second call depends on the names the first one gave.
 */
#include "input/MessRaster.h"

#include "input/clsFLX.h"
#include "platform/draw/PictureBox.h"
#include "platform/grid/GridControl.h"
#include "records/DatenControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace talur {

MessRaster messRasterAnlegen(const QString& seitenName, int index, const QString& suffix,
                             std::initializer_list<std::pair<const char*, const char*>> knoepfe) {
    MessRaster r;
    r.seite = new QWidget;
    r.seite->setObjectName(seitenName);
    auto* spalten = new QHBoxLayout(r.seite);
    spalten->setContentsMargins(18, 16, 18, 16);
    spalten->setSpacing(24);

    r.traeger = new QWidget(r.seite);
    r.traeger->setObjectName(QStringLiteral("Traeger") + suffix);
    r.grid = new GridControl(r.traeger);
    // The grid's name "msg" + suffix is what messEditorEinrichten later cuts back to the suffix to
    // find the bar "pgb" + suffix.
    r.grid->setObjectName(QStringLiteral("msg") + suffix);
    r.grid->setIndex(index);
    r.txt = new QLineEdit(r.traeger);
    r.txt->setObjectName(QStringLiteral("txt") + suffix);
    setControlIndex(*r.txt, index);
    r.cbo = new QComboBox(r.traeger);
    r.cbo->setObjectName(QStringLiteral("cbo") + suffix);
    setControlIndex(*r.cbo, index);
    r.pic = new PictureBox(r.traeger);
    r.pic->setObjectName(QStringLiteral("pic") + suffix);
    setControlIndex(*r.pic, index);
    spalten->addWidget(r.traeger, 0, Qt::AlignTop);

    auto* spalteKnoepfe = new QVBoxLayout;
    spalteKnoepfe->setSpacing(8);
    // Each button's object name and label come from the pair; names are read as Latin-1 and labels
    // as UTF-8.
    for (const auto& [name, text] : knoepfe) {
        auto* knopf = new QPushButton(QString::fromUtf8(text), r.seite);
        knopf->setObjectName(QString::fromLatin1(name));
        setControlIndex(*knopf, index);
        spalteKnoepfe->addWidget(knopf);
    }
    // The import's progress, shown only while a file is read.
    auto* fortschritt = new QProgressBar(r.seite);
    fortschritt->setObjectName(QStringLiteral("pgb") + suffix);
    fortschritt->setRange(0, 100);
    fortschritt->hide();
    spalteKnoepfe->addWidget(fortschritt);
    spalteKnoepfe->addStretch(1);
    spalten->addLayout(spalteKnoepfe);
    spalten->addStretch(1);
    return r;
}

void messEditorEinrichten(clsFLX& editor, const MessRaster& r, RunContext& kontext,
                          const MessSpalten& spalten, int zeilen, int sprache) {
    editor.setEFLX(r.grid);
    editor.setETXT(r.txt);
    editor.setECBO(r.cbo);
    editor.setEPIC(r.pic);
    editor.setRunContext(&kontext);
    editor.setELSB(spalten.breiten);
    editor.setELST1(spalten.kopf1);
    editor.setELST2(spalten.kopf2);
    editor.setELSTTT(spalten.hinweise);
    editor.setELSTYP({1, 0, 0, 7});
    // No fixed decimals: the import and the row filter reformat the whole grid, and a first load step of
    // 0.0125 MN/m² must not come back as 0.013.
    editor.setELFORMAT({"#0", "", "", ""});
    editor.setELA({1, 2, 2, 2});
    editor.setELCBO(3, {QStringLiteral("0"), QStringLiteral("1")});
    editor.setELSELEK(spalten.schluessel);
    editor.SCHRIFTEINSTELLUNGEN(QString(), 11, 0, 0, 0, 0);

    const int rahmen = 4;
    // The width is the sum of the column widths plus a vertical scrollbar's extent and a frame
    // allowance: columns 60 + 80 + 80 + 80 with a 17-pixel bar give 300 + 17 + 4 = 321.
    int breite = r.grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + rahmen;
    for (int c = 0; c < r.grid->cols(); ++c)
        breite += r.grid->colWidth(c);
    // The height is the header row plus zeilen default rows plus the frame. The carrier is fixed
    // to the same size, so the layout does not resize the grid.
    const int hoehe = r.grid->rowHeight(0) + zeilen * r.grid->defaultRowHeight() + rahmen;
    r.grid->setGeometry(0, 0, breite, hoehe);
    r.traeger->setFixedSize(breite, hoehe);
    editor.BESCHRIFTEN();
    editor.ZEILEENTFERNEN();

    auto* fortschritt =
        r.seite->findChild<QProgressBar*>(QStringLiteral("pgb") + r.grid->objectName().mid(3));
    // Language 1 shows an English hint and any other value the German one; %p is Qt's placeholder
    // for the percentage.
    fortschritt->setFormat(sprache == 1 ? QStringLiteral("%p % (Esc: stop)")
                                        : QStringLiteral("%p % (Esc: Abbruch)"));
    // The -1 sent by end() hides the bar; a value from 0 to 100 shows the bar with that value.
    editor.importProgress().setShow([fortschritt](int prozent) {
        fortschritt->setVisible(prozent >= 0);
        if (prozent >= 0)
            fortschritt->setValue(prozent);
    });
}

} // namespace talur
