// Two grid editors on one window, to try by hand: the input form's preloading stresses and a five-column
// table with a date, a time and a choice column. Argument "en" switches to English regional settings.
#include "input/FlxEvents.h"
#include "input/clsFLX.h"
#include "platform/core/Variant.h"
#include "platform/widgets/QtDialogService.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace talur;

namespace {

// A grid with its edit box, edit combo and header picture, all children of `host`.
struct Table {
    // Binds all four widgets to the editor. The event forwarding is created only in place, so a
    // table must be placed before it is used.
    explicit Table(QWidget* host, int width, int height) {
        grid = new GridControl(host);
        grid->resize(width, height);
        txt = new QLineEdit(host);
        cbo = new QComboBox(host);
        pic = new PictureBox(host);
        flx.setEFLX(grid);
        flx.setETXT(txt);
        flx.setECBO(cbo);
        flx.setEPIC(pic);
    }
    void place(int x, int y) {
        grid->move(x, y);
        // The picture is bound again after the grid has moved; creating the events a second time
        // would replace the earlier forwarding.
        flx.setEPIC(pic);
        events = std::make_unique<FlxEvents>(flx);
    }
    GridControl* grid;
    QLineEdit* txt;
    QComboBox* cbo;
    PictureBox* pic;
    clsFLX flx;
    std::unique_ptr<FlxEvents> events;
};

// Every button has a fixed size of 130 × 28 at the given position and runs the action on each
// click.
QPushButton* button(QWidget* host, const QString& text, int x, int y, std::function<void()> action) {
    auto* b = new QPushButton(text, host);
    b->setGeometry(x, y, 130, 28);
    QObject::connect(b, &QPushButton::clicked, action);
    return b;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installQtDialogs();
    // Only a first argument exactly equal to "en" selects the decimal point.
    const bool english = argc > 1 && QString::fromUtf8(argv[1]) == QLatin1String("en");
    regionalSettings().decimalSeparator = english ? QLatin1Char('.') : QLatin1Char(',');

    QWidget window;
    window.setWindowTitle(QStringLiteral("Grid editor"));
    window.resize(1300, 700);

    Table form(&window, 230, 330);
    form.place(20, 40);
    // The same column settings as FlxWindow::configureFormGrid.
    form.flx.setELSB({15, 25});
    form.flx.setELST1({"Nr.", "{g,1}s{t,1}v"});
    form.flx.setELST2({"", "[MN/m²]"});
    form.flx.setELSTTT({"", ""});
    form.flx.setELSTYP({1, 0});
    form.flx.setELFORMAT({"#0", "#0.00"});
    form.flx.setELA({1, 2});
    form.flx.SCHRIFTEINSTELLUNGEN("", 11, 0, 0, 0, 0);
    form.flx.BESCHRIFTEN();
    // Removing a row right after labelling leaves the grid in the same starting state the tests
    // expect from the form.
    form.flx.ZEILEENTFERNEN();
    button(&window, "Zeile einfügen", 20, 390, [&] {
        // The row buttons call EINFUEGEN with 0 before the row operation, while the paste button
        // passes -1.
        form.flx.EINFUEGEN(0);
        form.flx.ZEILEEINFUEGEN();
    });
    button(&window, "Zeile entfernen", 160, 390, [&] {
        form.flx.EINFUEGEN(0);
        form.flx.ZEILEENTFERNEN();
    });
    button(&window, "Kopieren", 20, 425, [&] { form.flx.BEARBEITEN(-1, 0); });
    button(&window, "Einfügen", 160, 425, [&] { form.flx.EINFUEGEN(-1); });

    Table series(&window, 460, 330);
    series.place(330, 40);
    series.flx.setELSB({12, 30, 25, 30, 25, 25});
    series.flx.setELST1({"Nr.", "Datum", "Uhrzeit", "Bodenart", "{g,1}s{t,1}v", "{g,1}D{h,1}t"});
    series.flx.setELST2({"", "", "", "", "[MN/m²]", "[min]"});
    series.flx.setELSTTT({"Laufende Nummer", "Tag der Ablesung", "Uhrzeit der Ablesung", "Bodenart",
                          "Vertikalspannung", "Zeit seit der vorigen Ablesung"});
    // The type codes pair with the columns: index, date, time, soil choice, stress, time span.
    series.flx.setELSTYP({1, 4, 5, 7, 0, 6});
    series.flx.setELFORMAT({"#0", "", "", "", "#0.000", "#0.0"});
    series.flx.setELA({1, 1, 1, 0, 2, 2});
    // Only the stress column is bounded, from 0 to 10; "" leaves a column without a bound.
    series.flx.setELMIN({"", "", "", "", 0, ""});
    series.flx.setELMAX({"", "", "", "", 10, ""});
    // The choice list belongs to column 3, the column with type 7.
    series.flx.setELCBO(3, {"Sand", "Schluff", "Ton", "Kies"});
    series.flx.SCHRIFTEINSTELLUNGEN("", 11, 0, 0, 0, 0);
    series.flx.BESCHRIFTEN();
    button(&window, "Aktualisieren", 330, 390, [&] { series.flx.AKTUALISIEREN(); });
    button(&window, "Zeile einfügen", 470, 390, [&] {
        series.flx.EINFUEGEN(0);
        series.flx.ZEILEEINFUEGEN();
    });

    auto* hint = new QLabel(&window);
    hint->setGeometry(330, 430, 700, 60);
    hint->setText(QStringLiteral("Tippen öffnet das Eingabefeld, Doppelklick übernimmt den Zellinhalt, Enter "
                                 "übernimmt; Ziehen am rechten Zellrand füllt die Zellen darunter."));
    hint->setWordWrap(true);
    window.show();
    form.flx.BESCHRIFTEN();
    series.flx.BESCHRIFTEN();
    return app.exec();
}
