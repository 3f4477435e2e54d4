// talur-sheet: draws the two sample sheets of the graphics library to PNG, PDF (one page each) and SVG.
//   talur-sheet --out DIR [--dpi N]
#include "graphics/sheet/Musterblatt.h"
#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"
#include "platform/draw/ImageTarget.h"
#include "platform/draw/PrinterTarget.h"
#include "platform/draw/SvgTarget.h"
#include "records/RunContext.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <optional>

namespace {

// Boxes have no one to answer them here: they are written to the error stream and counted, so a
// sheet that needed one ends with a failure code.
class KonsolenDialoge : public talur::DialogService {
public:
    // Each box is written as "[title] text" and counted, and answers Ok so that drawing goes on.
    // main later turns any nonzero count into exit code 1.
    talur::MsgAnswer message(const QString& text, talur::MsgButtons, talur::MsgIcon,
                             const QString& title) override {
        QTextStream(stderr) << "[" << title << "] " << text << "\n";
        ++m_count;
        return talur::MsgAnswer::Ok;
    }
    // Input and the choosers return nothing, as a cancelled dialog would, and are not counted.
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<talur::ColorRef> chooseColor(talur::ColorRef) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    bool choosePrinter() override { return false; }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// Exit code 2 marks a usage error, distinct from code 1 for failures while writing.
int usage() {
    QTextStream(stderr) << "usage: talur-sheet --out DIR [--dpi N]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen unless the caller set one, so the tool runs without a
    // display. This has to happen before QApplication is constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString out;
    double dpi = 200.0;
    // Each flag takes the next argument, and a repeated flag keeps the last value. Any unknown
    // argument, or a flag with no value after it, ends with the usage text.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == QLatin1String("--dpi") && i + 1 < args.size())
            dpi = args[++i].toDouble();
        else
            return usage();
    }
    if (out.isEmpty() || dpi <= 0)
        return usage();
    if (!QDir().mkpath(out)) {
        QTextStream(stderr) << "talur-sheet: cannot create " << out << "\n";
        return 1;
    }
    const QDir dir(out);

    KonsolenDialoge dialoge;
    // The console service is installed before any drawing can raise a box. It is removed again
    // before dialoge is destroyed.
    talur::setDialogs(&dialoge);
    // The project database lives in this temporary folder, which is removed when main returns.
    QTemporaryDir temp;
    talur::RunContext context;
    // The scroll bar of the scrolled table, inside a picture widget that is never shown; it is moved
    // half-way, and the printed sheet shows the rows the image shows.
    QWidget bild;
    QScrollBar balken(Qt::Vertical, &bild);
    // A range of 0 to 10000 with the value 5000 puts the scrolled table half-way down.
    balken.setRange(0, 10000);
    balken.setValue(5000);
    bool ok = true;
    try {
        using namespace talur;
        // The database is created once, and all five outputs draw with the same context and scroll
        // bar.
        sheet::projektAnlegen(context, temp.path());
        {
            ImageTarget png(sheet::kBlattBreite, sheet::kBlattHoehe, dpi);
            sheet::zeichneMusterblatt(png, context, balken);
            // savePng comes before "&& ok", so every file is still attempted after a failed save,
            // while one failure keeps ok false.
            ok = png.savePng(dir.filePath(QStringLiteral("talur-sheet.png"))) && ok;
        }
        {
            ImageTarget png(sheet::kBlattBreite, sheet::kBlattHoehe, dpi);
            sheet::zeichneGruendungsblatt(png, context);
            ok = png.savePng(dir.filePath(QStringLiteral("talur-sheet-2.png"))) && ok;
        }
        {
            PrinterTarget pdf(dir.filePath(QStringLiteral("talur-sheet.pdf")));
            sheet::zeichneMusterblatt(pdf, context, balken);
            // Both sheets go into one PDF, one page each. newPage separates them and endDoc
            // completes the document.
            pdf.newPage();
            sheet::zeichneGruendungsblatt(pdf, context);
            pdf.endDoc();
        }
        {
            SvgTarget svg(dir.filePath(QStringLiteral("talur-sheet.svg")), sheet::kBlattBreite,
                          sheet::kBlattHoehe);
            sheet::zeichneMusterblatt(svg, context, balken);
            // The SVG file is completed by finish().
            svg.finish();
        }
        {
            SvgTarget svg(dir.filePath(QStringLiteral("talur-sheet-2.svg")), sheet::kBlattBreite,
                          sheet::kBlattHoehe);
            sheet::zeichneGruendungsblatt(svg, context);
            svg.finish();
        }
    } catch (const talur::RunError& e) {
        QTextStream(stderr) << "talur-sheet: " << e.number() << " " << e.description() << "\n";
        ok = false;
    }
    // The database is closed before the temporary folder holding it is removed.
    context.cnnX.close();
    talur::setDialogs(nullptr);
    // A run counts as failed if any save failed or if any box was shown.
    if (!ok || dialoge.count() > 0)
        return 1;
    QTextStream(stdout) << "talur-sheet: " << dir.absolutePath() << "/talur-sheet.{png,pdf,svg}, talur-sheet-2.{png,svg}\n";
    return 0;
}
