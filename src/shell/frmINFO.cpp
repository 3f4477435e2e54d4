/*
 * Builds the modal info dialog with publisher address, product lines, version, system line and a
 * close button. The constructor lays out all labels in a fixed-size grid. It then fills their
 * texts in six steps handed to an ErrorRunner, with texts in English when sprache is 1 and German
 * otherwise. The accessors return the texts of these labels, and showEvent centres the dialog on
 * its screen each time it is shown.
 */
#include "shell/frmINFO.h"

#include "TalurVersion.h"
#include "platform/core/ErrorRunner.h"
#include "records/RunContext.h"
#include "shell/AboutSystem.h"
#include "shell/Pictures.h"
#include "shell/Product.h"
#include "shell/clsADRESSE.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace talur {

namespace {

// On Windows the title plus ".exe"; elsewhere the title in lower case.
QString programFileName() {
#ifdef Q_OS_WIN
    return kProgramTitle + QStringLiteral(".exe");
#else
    return kProgramTitle.toLower();
#endif
}

} // namespace

QString frmINFO::developers() {
    return QStringLiteral("Arbeitsgruppe Programmentwicklung der Quenvarra-Stiftung");
}

QString frmINFO::legalNotice() {
    return QStringLiteral("Copyright © 2002 Quenvarra-Stiftung für Geotechnik");
}

// Texts of up to 50 characters stay whole; a longer one is cut after the first comma at or after
// index 49. For example, with a comma at index 55, the first 56 characters are kept and " ..." is
// added; without such a comma the whole text stays.
QString frmINFO::developerText(const QString& names) {
    if (names.size() <= 50)
        return names;
    const qsizetype comma = names.indexOf(QLatin1Char(','), 49);
    return comma < 0 ? names : names.left(comma + 1) + QStringLiteral(" ...");
}

frmINFO::frmINFO(int sprache, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmINFO"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    setModal(true);
    // Any value other than 1 gives German texts.
    const bool en = sprache == 1;

    auto* grid = new QGridLayout(this);
    // The dialog takes the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* imgORB = new QLabel(this);
    imgORB->setObjectName(QStringLiteral("imgORB"));
    imgORB->setPixmap(pictures::publisherLogo(72));
    // The logo spans the eight address rows in column 0; the second logo does the same in column
    // 2.
    grid->addWidget(imgORB, 0, 0, 8, 1, Qt::AlignTop);
    for (int i = 0; i < 8; ++i) {
        m_lblORB[i] = new QLabel(this);
        m_lblORB[i]->setObjectName(QStringLiteral("lblORB_%1").arg(i));
        grid->addWidget(m_lblORB[i], i, 1);
    }
    auto* imgZANT = new QLabel(this);
    imgZANT->setObjectName(QStringLiteral("imgZANT"));
    imgZANT->setPixmap(pictures::institutionLogo(48));
    grid->addWidget(imgZANT, 0, 2, 8, 1, Qt::AlignTop | Qt::AlignRight);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 8, 0, 1, 3);
    // The version number follows the version line; the system line closes the box above the button.
    for (int i = 0; i < 7; ++i) {
        m_lblINFO[i] = new QLabel(this);
        m_lblINFO[i]->setObjectName(QStringLiteral("lblINFO_%1").arg(i));
        grid->addWidget(m_lblINFO[i], i < 5 ? 9 + i : 10 + i, 0, 1, 3);
    }
    m_lblVERSION = new QLabel(this);
    m_lblVERSION->setObjectName(QStringLiteral("lblVERSION"));
    grid->addWidget(m_lblVERSION, 14, 0, 1, 3);
    m_lblSYSTEM = new QLabel(this);
    m_lblSYSTEM->setObjectName(QStringLiteral("lblSYSTEM"));
    // The system line can be selected for copying.
    m_lblSYSTEM->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_lblSYSTEM, 17, 0, 1, 3);
    m_cmdSCHLIESSEN = new QPushButton(this);
    m_cmdSCHLIESSEN->setObjectName(QStringLiteral("cmdSCHLIESSEN"));
    m_cmdSCHLIESSEN->setDefault(true);
    grid->addWidget(m_cmdSCHLIESSEN, 18, 2, Qt::AlignRight);
    connect(m_cmdSCHLIESSEN, &QPushButton::clicked, this, &QDialog::accept);

    // The runner is given a name and the language for its error prefix, and the six steps below
    // are passed to it as separate entries.
    ErrorRunner runner(QStringLiteral("frmINFO / Load"), en ? ErrorPrefix::English : ErrorPrefix::German);
    runner.run({
        [&] {
            // The address texts are taken in the dialog's language.
            const clsADRESSE a(sprache);
            const QString lines[8] = {
                a.FIRMA1(),
                a.FIRMA2(),
                a.STR() + QStringLiteral(", ") + a.PLZ(),
                (en ? QStringLiteral("Head of Found.: ") : QStringLiteral("Vorsitzender: ")) + a.VORSITZ(),
                (en ? QStringLiteral("Phone: ") : QStringLiteral("Telefon: ")) + a.TEL(),
                QStringLiteral("Fax: ") + a.FAX(),
                QStringLiteral("E-Mail: ") + a.EMAIL(),
                QStringLiteral("Internet: ") + a.URL(),
            };
            for (int i = 0; i < 8; ++i)
                m_lblORB[i]->setText(lines[i]);
        },
        [&] {
            setWindowTitle((en ? QStringLiteral("Info of ") : QStringLiteral("Info zu ")) + kProgramTitle);
        },
        [&] {
            const QString lines[7] = {
                kProductFamily,
                kProductTitle,
                kProductSubtitle,
                QStringLiteral("(") + programFileName() + QStringLiteral(")"),
                versionCaption(sprache),
                legalNotice(),
                (en ? QStringLiteral("Program developed by: ") : QStringLiteral("Programmentwicklung: ")) +
                    developerText(developers()),
            };
            for (int i = 0; i < 7; ++i)
                m_lblINFO[i]->setText(lines[i]);
        },
        [&] {
            m_lblVERSION->setText((en ? QStringLiteral("Program version ") : QStringLiteral("Programmversion ")) +
                                  QLatin1String(kVersion));
        },
        [&] { m_lblSYSTEM->setText(AboutSystem::line(AboutSystem::distribution(), sprache)); },
        [&] { m_cmdSCHLIESSEN->setText(en ? QStringLiteral("Done") : QStringLiteral("Schließen")); },
    });
}

QString frmINFO::lblORB(int index) const {
    // index runs from 0 to 7, one per address line.
    return m_lblORB.at(size_t(index))->text();
}

QString frmINFO::lblINFO(int index) const {
    // index runs from 0 to 6, one per product line.
    return m_lblINFO.at(size_t(index))->text();
}

QString frmINFO::buttonCaption() const {
    return m_cmdSCHLIESSEN->text();
}

QString frmINFO::versionLine() const {
    return m_lblVERSION->text();
}

QString frmINFO::systemLine() const {
    return m_lblSYSTEM->text();
}

void frmINFO::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring after the base showEvent uses the final size: for example, an area centred at (959,
    // 519) and a 400 by 300 dialog centred at (199, 149) move the dialog to (760, 370).
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

} // namespace talur
