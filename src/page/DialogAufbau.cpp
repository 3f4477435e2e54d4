/*
 * Lays out the page's small dialogs and places them. The content goes into an outer vertical
 * layout above a right-aligned OK/Abbrechen row, the dialog is fixed to its size hint, and a
 * spacer keeps it wide enough for its title. Placement clamps the wanted point onto the screen's
 * available area through dialoglage.
 */
#include "page/DialogAufbau.h"

#include "page/DialogLage.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace talur {

namespace {

// Title bars take a bold font a little larger than the dialog's, and three buttons besides.
void titelPlatz(QDialog& dialog, QLayout& aussen) {
    QFont titel = dialog.font();
    titel.setBold(true);
    titel.setPointSizeF(titel.pointSizeF() * 1.1);
    const QFontMetrics masse(titel);
    // Example: a title 100 px wide with a 16 px line height reserves 100 + 5·16 + 24 = 204 px.
    const int breite = masse.horizontalAdvance(dialog.windowTitle()) + 5 * masse.height() + 24;
    // The zero-height fixed-width spacer sets a minimum width, which SetFixedSize then turns into
    // the dialog's width.
    aussen.addItem(new QSpacerItem(breite, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

DialogKnoepfe knoepfe(QDialog& dialog, QVBoxLayout& aussen, const QString& ok, const QString& abbrechen) {
    DialogKnoepfe k;
    k.ok = new QPushButton(ok, &dialog);
    k.ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is triggered by Enter.
    k.ok->setDefault(true);
    k.abbrechen = new QPushButton(abbrechen, &dialog);
    k.abbrechen->setObjectName(QStringLiteral("cmdABBRECHEN"));
    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    reihe->addWidget(k.ok);
    reihe->addWidget(k.abbrechen);
    aussen.addLayout(reihe);
    aussen.setSizeConstraint(QLayout::SetFixedSize);
    // The spacer is added last, after the button row.
    titelPlatz(dialog, aussen);
    return k;
}

} // namespace

void dialogPlatzieren(QWidget& dialog, QPoint lage) {
    // Without a screen for the dialog, the primary screen is used; with no screen at all, the
    // dialog moves to the point unclamped.
    const QScreen* bildschirm = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (!bildschirm) {
        dialog.move(lage);
        return;
    }
    // The frame is known once the window system decorated the window; until then the client area.
    const QSize rahmen = dialog.frameGeometry().size().expandedTo(dialog.size());
    dialog.move(dialoglage::aufBildschirm(bildschirm->availableGeometry(), lage, rahmen));
}

DialogKnoepfe knoepfeUnter(QDialog& dialog, QLayout* inhalt, const QString& ok, const QString& abbrechen) {
    // Constructing the layout with the dialog as parent makes it the dialog's layout.
    auto* aussen = new QVBoxLayout(&dialog);
    aussen->addLayout(inhalt);
    return knoepfe(dialog, *aussen, ok, abbrechen);
}

DialogKnoepfe knoepfeUnter(QDialog& dialog, QWidget* inhalt, const QString& ok, const QString& abbrechen) {
    auto* aussen = new QVBoxLayout(&dialog);
    aussen->addWidget(inhalt);
    return knoepfe(dialog, *aussen, ok, abbrechen);
}

} // namespace talur
