/*
 * Connects the grid's signals to the clsFLX methods and filters the events of the edit box, the
 * edit combo with its line edit, and the header picture. Each grid handler calls one or two editor
 * methods, and key presses and clicks then run afterInput through done. When the editor has no
 * grid, the constructor returns before any filter is installed.
 */
#include "input/FlxEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

namespace talur {

FlxEvents::FlxEvents(clsFLX& flx, QObject* parent) : QObject(parent), m_flx(flx) {
    GridControl* g = flx.EFLX();
    if (!g)
        return;
    connect(g, &GridControl::doubleClicked, this, [this] { m_flx.BEARBEITEN(0, 0); });
    // Code 3 and code 22 go to their own calls; every other code is passed on to BEARBEITEN as it
    // is.
    connect(g, &GridControl::keyPressed, this, [this](int code) {
        if (code == 3)
            m_flx.BEARBEITEN(-1, 0);
        else if (code == 22)
            m_flx.EINFUEGEN(-1);
        else
            m_flx.BEARBEITEN(int16_t(code), 0);
        done();
    });
    connect(g, &GridControl::clicked, this, [this] {
        m_flx.EINFUEGEN(0);
        done();
    });
    connect(g, &GridControl::mouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int) {
        m_flx.BEARBEITEN(-2, float(x));
    });
    connect(g, &GridControl::mouseUp, this, [this] { m_flx.EINFUEGEN(-2); });
    connect(g, &GridControl::scrolled, this, [this] {
        m_flx.EINFUEGEN(0);
        m_flx.BESCHRIFTEN();
    });
    connect(g, &GridControl::mouseMoved, this, [this, g](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        // x is made relative to the grid's cell area; y is passed unchanged.
        m_flx.TOOLTIP(float(x - g->cellAreaOrigin().x()), float(y));
    });
    // Mouse tracking on the viewport makes move events, and so the tooltips, arrive without a
    // pressed button.
    g->table()->viewport()->setMouseTracking(true);
    if (QLineEdit* txt = flx.ETXT())
        txt->installEventFilter(this);
    if (QComboBox* cbo = flx.ECBO()) {
        cbo->installEventFilter(this);
        if (cbo->lineEdit())
            cbo->lineEdit()->installEventFilter(this);
    }
    if (PictureBox* pic = flx.EPIC()) {
        pic->setMouseTracking(true);
        pic->installEventFilter(this);
    }
}

void FlxEvents::done() {
    if (afterInput)
        afterInput();
}

bool FlxEvents::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (keyEvent && watched != m_flx.EPIC() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The editor's Escape, not a window's shortcut: it cancels the cell edit.
        if (event->type() == QEvent::ShortcutOverride) {
            if (!m_flx.editing())
                return false;
            event->accept();
            return true;
        }
        if (!m_flx.editing())
            return false;
        m_flx.ABBRECHEN();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched != m_flx.EPIC()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is consumed, so the box itself never sees it; afterInput runs only for the
            // edit box, not for the combo.
            m_flx.EINFUEGEN(13);
            if (watched == m_flx.ETXT())
                done();
            return true;
        }
    } else if (event->type() == QEvent::MouseMove && watched == m_flx.EPIC()) {
        const auto* e = static_cast<QMouseEvent*>(event);
        m_flx.TOOLTIP(float(e->position().x()), float(e->position().y()));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace talur
