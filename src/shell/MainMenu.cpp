/*
 * Builds the menu bar from a static table in which each entry names its parent, so a parent menu
 * must come before its children. Menus and actions are kept in hashes by name. The triggered and
 * aboutToShow signals look up their handler by that name when they fire, so handlers can be
 * attached after construction or replaced. Language switching rewrites every action's text from
 * the same table.
 */
#include "shell/MainMenu.h"

#include "platform/core/MenuCaption.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace talur {

namespace {

// A Menu gets a QMenu (on the bar or inside a parent menu), an Item gets a QAction, and a
// Separator gets neither name nor entry in the hashes.
enum class Kind { Menu, Item, Separator };

struct ItemDef {
    Kind kind;
    // Null only for separators; it becomes the objectName and the hash key.
    const char* name;
    const char* parent; // nullptr: menu bar
    // Stored as UTF-8 (umlauts such as "Öffnen"), hence fromUtf8 when read.
    const char* german;
    const char* english; // nullptr: keeps the German caption
    bool enabled;
};

// In menu order.
const ItemDef kItems[] = {
    {Kind::Menu, "mnuDATEI", nullptr, "&Datei", "&File", true},
    {Kind::Item, "mnuNEU", "mnuDATEI", "&Neu", "&New", true},
    {Kind::Item, "mnuOEFFNEN", "mnuDATEI", "&Öffnen", "&Open", true},
    {Kind::Item, "mnuAUSWAHL", "mnuDATEI", "&Auswahl", "&Select", true},
    {Kind::Separator, nullptr, "mnuDATEI", nullptr, nullptr, true},
    {Kind::Item, "mnuEXPIMP", "mnuDATEI", "&Export-Import", nullptr, true},
    {Kind::Item, "mnuEXPINF", "mnuDATEI", "Export-&Inf.system", nullptr, false},
    {Kind::Item, "mnuLOESCHEN", "mnuDATEI", "&Löschen", "&Delete", true},
    {Kind::Item, "mnuSCHLIESSEN", "mnuDATEI", "&Schließen", "&Done", true},
    {Kind::Separator, nullptr, "mnuDATEI", nullptr, nullptr, true},
    {Kind::Item, "mnuSPEICHERN", "mnuDATEI", "&Speichern", "&Save", true},
    {Kind::Item, "mnuBEENDEN", "mnuDATEI", "&Beenden", "&Quit", true},
    {Kind::Menu, "mnuAUSWERTEN", nullptr, "&Auswerten", "&Evaluate", true},
    {Kind::Item, "mnuEINGABEGRAFIK", "mnuAUSWERTEN", "&Eingabegrafik", "&Graphics of Input Data", false},
    {Kind::Item, "mnuBERECHNEN", "mnuAUSWERTEN", "&Berechnen", "&Calculate", true},
    {Kind::Item, "mnuMBERECHNEN", "mnuAUSWERTEN", "&MBerechnen", "Calculate &Multiple", false},
    {Kind::Item, "mnuFBERECHNEN", "mnuAUSWERTEN", "&FBerechnen", "Calculate &Next", false},
    {Kind::Item, "mnuNEUBERECHNEN", "mnuAUSWERTEN", "&Neuberechnen", "Calculate &First", true},
    {Kind::Menu, "mnuANSICHT", nullptr, "A&nsicht", "&View", true},
    {Kind::Item, "mnuSEITEGANZ", "mnuANSICHT", "&Ganze Seite", "&Whole Page", true},
    {Kind::Item, "mnuSEITENBREITE", "mnuANSICHT", "Seiten&breite", "Page &Width", true},
    {Kind::Item, "mnuSEITE100", "mnuANSICHT", "&Originalgröße (100 %)", "&Actual Size (100 %)", true},
    {Kind::Menu, "mnuEXTRAS", nullptr, "E&xtras", "Tools", true},
    {Kind::Item, "mnuVVORGABEN", "mnuEXTRAS", "&Vorgaben", "Preset Data", false},
    {Kind::Item, "mnuVEVORGABEN", "mnuEXTRAS", "&Elektronikvorgaben", "Preset Electronic Data", true},
    {Kind::Separator, nullptr, "mnuEXTRAS", nullptr, nullptr, true},
    {Kind::Menu, "mnuWERKZEUGE", "mnuEXTRAS", "&Werkzeuge", "Grafic Tools", false},
    {Kind::Item, "mnuTEXT", "mnuWERKZEUGE", "&Text", "Text", true},
    {Kind::Item, "mnuPOLYGON", "mnuWERKZEUGE", "&Polygon", "Polygon", true},
    {Kind::Item, "mnuKREIS", "mnuWERKZEUGE", "&Kreisbogen", "Circle", true},
    {Kind::Item, "mnuANPASSEN", "mnuEXTRAS", "Parameter &anpassen", "&Fit Parameters", true},
    {Kind::Item, "mnuKOMPRIMIEREN", "mnuEXTRAS", "&Komprimieren", "Compact Database", true},
    {Kind::Menu, "mnuFRAGEZEICHEN", nullptr, "&?", nullptr, true},
    {Kind::Item, "mnuHILFE", "mnuFRAGEZEICHEN", "&Hilfe", "Help", true},
    {Kind::Item, "mnuREADME", "mnuFRAGEZEICHEN", "&ReadMe", nullptr, true},
    {Kind::Item, "mnuHINWEISE", "mnuFRAGEZEICHEN", "Hin&weise", nullptr, true},
    {Kind::Separator, nullptr, "mnuFRAGEZEICHEN", nullptr, nullptr, true},
    {Kind::Item, "mnuINFO", "mnuFRAGEZEICHEN", "&Info", nullptr, true},
};

// Keys of menu items. The input form and the output page claim Ctrl+S for themselves (OK, the page
// chooser) before a shortcut sees it, and the file menu is off while either is open.
const struct {
    // Must name an action built from kItems: build dereferences the looked-up action without a
    // null check.
    const char* name;
    QKeyCombination key;
} kShortcuts[] = {
    {"mnuSPEICHERN", Qt::CTRL | Qt::Key_S},
    {"mnuSEITEGANZ", Qt::CTRL | Qt::Key_0},
    {"mnuSEITE100", Qt::CTRL | Qt::Key_1},
    {"mnuSEITENBREITE", Qt::CTRL | Qt::Key_2},
};

} // namespace

MainMenu::MainMenu(QMenuBar* bar, QObject* parent) : QObject(parent) {
    build(bar);
}

void MainMenu::build(QMenuBar* bar) {
    for (const ItemDef& def : kItems) {
        // A parent must already be in m_menus, so it must appear earlier as a Menu. A null parent
        // is only valid for a Menu, which then goes on the bar; an Item or Separator would reach a
        // null menu.
        QMenu* parentMenu = def.parent ? m_menus.value(QString::fromLatin1(def.parent)) : nullptr;
        if (def.kind == Kind::Separator) {
            parentMenu->addSeparator();
            continue;
        }
        const QString name = QString::fromLatin1(def.name);
        const QString caption = QString::fromUtf8(def.german);
        QAction* action = nullptr;
        if (def.kind == Kind::Menu) {
            // For example, mnuWERKZEUGE has parent mnuEXTRAS, so it becomes a submenu of Extras,
            // and Text, Polygon and Kreisbogen then find it in m_menus.
            QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            // The menu's own action is stored, so setEnabled("mnuWERKZEUGE", …) greys the whole
            // submenu entry and applyLanguage renames the menu title.
            action = menu->menuAction();
            connect(menu, &QMenu::aboutToShow, this, [this, name] {
                // The handler is looked up by the captured name each time the menu opens; an unset
                // name yields an empty function and nothing runs.
                if (auto handler = m_aboutToShow.value(name))
                    handler();
            });
        } else {
            action = parentMenu->addAction(caption);
            connect(action, &QAction::triggered, this, [this, name] {
                if (auto handler = m_handlers.value(name))
                    handler();
            });
        }
        action->setObjectName(name);
        // The table's initial state, e.g. mnuEXPINF and mnuWERKZEUGE start greyed.
        action->setEnabled(def.enabled);
        m_actions.insert(name, action);
    }
    for (const auto& shortcut : kShortcuts)
        m_actions.value(QString::fromLatin1(shortcut.name))->setShortcut(QKeySequence(shortcut.key));
}

QAction* MainMenu::action(const QString& name) const {
    return m_actions.value(name);
}

QMenu* MainMenu::menu(const QString& name) const {
    return m_menus.value(name);
}

QString MainMenu::caption(const QString& name) const {
    const QAction* a = action(name);
    // An unknown name gives an empty string.
    return a ? captionText(a->text()) : QString();
}

QStringList MainMenu::names() const {
    QStringList result;
    // Table order with separators skipped; menus are included alongside items.
    for (const ItemDef& def : kItems)
        if (def.name)
            result << QString::fromLatin1(def.name);
    return result;
}

void MainMenu::applyLanguage(int sprache) {
    for (const ItemDef& def : kItems) {
        if (!def.name)
            continue;
        // Only 1 selects English; any other value gives German. mnuEXPIMP has no English caption,
        // so it reads "&Export-Import" in both.
        const char* caption = sprache == 1 && def.english ? def.english : def.german;
        m_actions.value(QString::fromLatin1(def.name))->setText(QString::fromUtf8(caption));
    }
}

void MainMenu::setEnabled(const QString& name, bool enabled) {
    // Unknown names are ignored.
    if (QAction* a = action(name))
        a->setEnabled(enabled);
}

bool MainMenu::isEnabled(const QString& name) const {
    const QAction* a = action(name);
    return a && a->isEnabled();
}

void MainMenu::setHandler(const QString& name, std::function<void()> handler) {
    // Inserting under a name replaces any earlier handler, so each item runs at most one.
    m_handlers.insert(name, std::move(handler));
}

void MainMenu::setAboutToShow(const QString& name, std::function<void()> handler) {
    m_aboutToShow.insert(name, std::move(handler));
}

} // namespace talur
