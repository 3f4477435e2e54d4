/*
 * Blocks user input across the whole application while an import runs, by filtering events. Input
 * and close events aimed at widgets are swallowed unless they go to the active modal box or one of
 * its children. An Escape press that is not an auto-repeat is passed on as a stop request to the
 * progress object, which must outlive this filter.
 */
#include "input/FlxImportSperre.h"

#include "input/FlxImportProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace talur {

FlxImportSperre::FlxImportSperre(FlxImportProgress& progress) : m_progress(progress) {
    qApp->installEventFilter(this);
}

FlxImportSperre::~FlxImportSperre() {
    qApp->removeEventFilter(this);
}

bool FlxImportSperre::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false; // a widget receives the event next
    // A box the import opened (a question) is answered as usual.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && (modal == widget || modal->isAncestorOf(widget)))
        return false;
    // Auto-repeat is ignored, so holding Escape down sets the request only once.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        m_progress.requestStop();
    // A close event counts as accepted unless it is ignored, so without this the window would
    // still close even though the filter swallowed the event.
    if (event->type() == QEvent::Close)
        event->ignore();
    return true;
}

} // namespace talur
