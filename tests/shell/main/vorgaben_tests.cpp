// Extras/Elektronikvorgaben: the device configurations of the presets database edited on the main
// window, read back by the grid's import, and refused without a write when a field is wrong.
#include "ShellFixture.h"

#include "input/FlxDevice.h"
#include "input/FlxVorgaben.h"
#include "input/frmVEVORGABEN.h"
#include "platform/core/Database.h"
#include "shell/MainMenu.h"
#include "app/admin/DeviceConfig.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace talur::test {

namespace {

// This is the path of the presets database inside the settings folder.
QString presets(const ShellTest& t) {
    return t.settingsFolder() + QStringLiteral("/VORGABE.db");
}

// A file that cannot be opened gives an empty hash instead of a hash of nothing read.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// An oedometer file: tab-separated, one header line, force in kN with a suffix, settlement in mm.
FlxVorgabeTexte oedometer() {
    // These are the texts as the dialog edits them, all fields as strings. ZL 4 means four fields
    // per record and KENZ1NR 1 means one header line. The "<TAB>" token comes back from the import
    // as a tab character.
    FlxVorgabeTexte t;
    t.AKVK = QStringLiteral("Oedometer A");
    t.ZL = QStringLiteral("4");
    t.DATUM = QStringLiteral("TT.MM.JJJJ");
    t.UHRZEIT = QStringLiteral("hh:mm:ss");
    t.KENZ1NR = QStringLiteral("1");
    t.TZS = QStringLiteral("<TAB>");
    // Each row holds SPALTE, POSITION, PRAEFIX, SUFFIX, FAKTOR and FORMAT in that order. "0,001"
    // with the comma is read back as 0.001.
    t.zeilen = {{QStringLiteral("S"), QStringLiteral("2"), QString(), QStringLiteral("kN"),
                 QStringLiteral("0,001"), QString()},
                {}, // an empty row is no quantity
                {QStringLiteral("D"), QStringLiteral("3"), QStringLiteral("s="), QString(), QString(),
                 QStringLiteral("0.00")}};
    return t;
}

// The configuration is stored through the JSON form the admin tool uses, so the editor reads data
// it did not write itself.
void storeByAdmin(const QString& path, const QByteArray& json) {
    DeviceConfig::fromJson(json).store(path);
}

} // namespace

// Configurations come back sorted by name. Anker, though stored second, comes first and keeps its
// key 2.
TEST_F(ShellTest, DeviceEditorLoadsTheStoredConfigurationsByName) {
    storeByAdmin(presets(*this), R"({"AKVK": "Scherbox", "ZL": 2, "TZS": ";",
        "quantities": [{"SPALTE": "T", "POSITION": 1, "FAKTOR": 2.5, "PRAEFIX": "T="}]})");
    storeByAdmin(presets(*this), R"({"AKVK": "Anker", "ZL": 3, "KENZ1KZ": "DATA",
        "quantities": [{"SPALTE": "A", "POSITION": 0}, {"SPALTE": "B", "POSITION": 2}]})");
    ASSERT_EQ(start(), StartResult::Running);
    FlxVorgaben v(m_main->context());
    ASSERT_TRUE(v.load()) << v.message().toStdString();
    ASSERT_EQ(v.configurations().size(), 2u);
    EXPECT_EQ(v.configurations()[0].AKVK, QStringLiteral("Anker"));
    EXPECT_EQ(v.configurations()[0].IDK, 2);
    EXPECT_EQ(v.configurations()[0].quantities.size(), 2u);
    // The texts as the dialog shows them: the factor with the regional separator.
    const FlxVorgabeTexte t = v.texts(v.configurations()[1]);
    EXPECT_EQ(t.AKVK, QStringLiteral("Scherbox"));
    EXPECT_EQ(t.ZL, QStringLiteral("2"));
    EXPECT_EQ(t.TZS, QStringLiteral(";"));
    ASSERT_EQ(t.zeilen.size(), 1u);
    EXPECT_EQ(t.zeilen[0].POSITION, QStringLiteral("1"));
    EXPECT_EQ(t.zeilen[0].PRAEFIX, QStringLiteral("T="));
    EXPECT_EQ(t.zeilen[0].FAKTOR, QStringLiteral("2,5"));
}

// On an empty presets database the first save returns key 1 and leaves the message empty.
TEST_F(ShellTest, DeviceEditorSavesANewConfigurationTheImportReads) {
    ASSERT_EQ(start(), StartResult::Running);
    ASSERT_TRUE(m_main->cnnX_V().isOpen());
    FlxVorgaben v(m_main->context());
    ASSERT_TRUE(v.load());
    const int idk = v.save(oedometer());
    ASSERT_EQ(idk, 1) << v.message().toStdString();
    EXPECT_TRUE(v.message().isEmpty()) << v.message().toStdString();
    ASSERT_EQ(v.configurations().size(), 1u);
    // The run's presets connection is open again (read-only) and sees the new configuration.
    ASSERT_TRUE(m_main->cnnX_V().isOpen());
    FlxDevice device;
    // readFlxDevice is the import's reader, so this checks that what the editor saved is what the
    // import sees.
    ASSERT_EQ(readFlxDevice(m_main->context(), QStringLiteral("Oedometer A"), device), FlxDeviceRead::Ok);
    EXPECT_EQ(device.ZL, 4);
    EXPECT_EQ(device.DATUM, QStringLiteral("TT.MM.JJJJ"));
    EXPECT_EQ(device.UHRZEIT, QStringLiteral("hh:mm:ss"));
    // KENZ1NR "1" becomes one header line.
    EXPECT_EQ(device.headerCount(), 1);
    EXPECT_EQ(device.TZS, QStringLiteral("\t"));
    EXPECT_TRUE(device.TZZ.isEmpty());
    ASSERT_EQ(device.quantities.size(), 2u);
    EXPECT_EQ(device.quantities[0].SPALTE, QStringLiteral("S"));
    EXPECT_EQ(device.quantities[0].POSITION, 2);
    EXPECT_EQ(device.quantities[0].SUFFIX, QStringLiteral("kN"));
    EXPECT_DOUBLE_EQ(device.quantities[0].FAKTOR, 0.001);
    EXPECT_EQ(device.quantities[1].SPALTE, QStringLiteral("D"));
    EXPECT_EQ(device.quantities[1].POSITION, 3);
    EXPECT_EQ(device.quantities[1].PRAEFIX, QStringLiteral("s="));
    // An empty factor is read back as 1.0.
    EXPECT_EQ(device.quantities[1].FAKTOR, 1.0);
    EXPECT_EQ(device.quantities[1].FORMAT, QStringLiteral("0.00"));
    // Quantities numbered without the empty row.
    EXPECT_EQ(rowsOf(presets(*this), QStringLiteral("SELECT IDK, MNR, SPALTE FROM TALUR_VE2 ORDER BY MNR")),
              QStringList({"1|1|S", "1|2|D"}));
}

TEST_F(ShellTest, DeviceEditorReplaceKeepsTheKeyAndDeleteRemovesBothTables) {
    storeByAdmin(presets(*this), R"({"AKVK": "Erste", "ZL": 2, "TZS": ";",
        "quantities": [{"SPALTE": "X", "POSITION": 0}]})");
    ASSERT_EQ(start(), StartResult::Running);
    FlxVorgaben v(m_main->context());
    ASSERT_TRUE(v.load());
    // Erste already holds key 1, so the new configuration gets key 2.
    const int idk = v.save(oedometer());
    ASSERT_EQ(idk, 2) << v.message().toStdString();

    // Renamed, one quantity fewer: the same key, the old quantities gone.
    FlxVorgabeTexte t = v.texts(v.configurations()[size_t(v.indexOf(idk))]);
    t.AKVK = QStringLiteral("Oedometer B");
    t.zeilen.pop_back();
    // Saving an existing configuration returns its own key. The rows of that key in the second
    // table are replaced, so only the S row is left, and the old name is no longer found.
    ASSERT_EQ(v.save(t), idk) << v.message().toStdString();
    EXPECT_EQ(rowsOf(presets(*this), QStringLiteral("SELECT IDK, AKVK FROM TALUR_VE1 ORDER BY IDK")),
              QStringList({"1|Erste", "2|Oedometer B"}));
    EXPECT_EQ(
        rowsOf(presets(*this), QStringLiteral("SELECT IDK, MNR, SPALTE FROM TALUR_VE2 ORDER BY IDK, MNR")),
        QStringList({"1|1|X", "2|1|S"}));
    FlxDevice device;
    EXPECT_EQ(readFlxDevice(m_main->context(), QStringLiteral("Oedometer A"), device),
              FlxDeviceRead::NotFound);

    // A new configuration, or a renamed one, may not take a name another one has.
    FlxVorgabeTexte clash = oedometer();
    clash.AKVK = QStringLiteral("Erste");
    // A return of 0 means refused, and the message quotes the clashing name.
    EXPECT_EQ(v.save(clash), 0);
    EXPECT_TRUE(v.message().contains(QStringLiteral("\"Erste\""))) << v.message().toStdString();
    t.AKVK = QStringLiteral("Erste");
    // Renaming the existing configuration to a taken name is refused in the same way.
    EXPECT_EQ(v.save(t), 0);

    // remove() deletes the key from both tables and reloads the list. The run's presets connection
    // is open again, and Erste can still be read.
    ASSERT_TRUE(v.remove(idk)) << v.message().toStdString();
    EXPECT_EQ(rowsOf(presets(*this), QStringLiteral("SELECT IDK FROM TALUR_VE1")), QStringList({"1"}));
    EXPECT_EQ(rowsOf(presets(*this), QStringLiteral("SELECT IDK FROM TALUR_VE2")), QStringList({"1"}));
    EXPECT_EQ(v.configurations().size(), 1u);
    EXPECT_TRUE(m_main->cnnX_V().isOpen());
    EXPECT_EQ(readFlxDevice(m_main->context(), QStringLiteral("Oedometer B"), device),
              FlxDeviceRead::NotFound);
    EXPECT_EQ(readFlxDevice(m_main->context(), QStringLiteral("Erste"), device), FlxDeviceRead::Ok);
}

// Each case changes one field of the valid oedometer texts. Save must return 0 with a message
// naming that field, and the file must still have its first hash after all the cases.
TEST_F(ShellTest, DeviceEditorRefusesInvalidFieldsByNameAndWritesNothing) {
    storeByAdmin(presets(*this), R"({"AKVK": "Erste", "ZL": 2, "TZS": ";",
        "quantities": [{"SPALTE": "X", "POSITION": 0}]})");
    ASSERT_EQ(start(), StartResult::Running);
    const QByteArray before = fileHash(presets(*this));
    FlxVorgaben v(m_main->context());
    ASSERT_TRUE(v.load());
    struct Case {
        const char* what;
        std::function<void(FlxVorgabeTexte&)> change;
        const char* says;
    };
    const Case cases[] = {
        {"no name", [](FlxVorgabeTexte& t) { t.AKVK = QStringLiteral("  "); },
         "Name der Konfiguration (\"AKVK\")"},
        {"ZL text", [](FlxVorgabeTexte& t) { t.ZL = QStringLiteral("vier"); },
         "\"ZL\" muss eine ganze Zahl von 1 bis 32767"},
        {"ZL zero", [](FlxVorgabeTexte& t) { t.ZL = QStringLiteral("0"); }, "\"ZL\""},
        {"one value per line",
         [](FlxVorgabeTexte& t) {
             // The separator is cleared and ZL is 1, with one quantity at position 0. The message
             // must ask for a minimum of 2.
             t.TZS.clear();
             t.ZL = QStringLiteral("1");
             t.zeilen = {{QStringLiteral("S"), QStringLiteral("0"), {}, {}, {}, {}}};
         },
         "mindestens 2"},
        {"header count", [](FlxVorgabeTexte& t) { t.KENZ1NR = QStringLiteral("-1"); }, "\"KENZ1NR\""},
        {"date layout", [](FlxVorgabeTexte& t) { t.DATUM = QStringLiteral("TT.MM."); }, "\"DATUM\""},
        {"time layout", [](FlxVorgabeTexte& t) { t.UHRZEIT = QStringLiteral("hh:mm"); }, "\"UHRZEIT\""},
        {"no quantity", [](FlxVorgabeTexte& t) { t.zeilen = {{}}; }, "Messgröße"},
        {"no target", [](FlxVorgabeTexte& t) { t.zeilen[0].SPALTE.clear(); },
         "\"SPALTE\" fehlt (Messgröße 1)"},
        {"position past the record", [](FlxVorgabeTexte& t) { t.zeilen[2].POSITION = QStringLiteral("4"); },
         "\"POSITION\" muss eine ganze Zahl von 0 bis 3 sein (Messgröße 2)"},
        {"position text", [](FlxVorgabeTexte& t) { t.zeilen[0].POSITION = QStringLiteral("zwei"); },
         "\"POSITION\""},
        {"factor text", [](FlxVorgabeTexte& t) { t.zeilen[0].FAKTOR = QStringLiteral("1,2,3"); },
         "\"FAKTOR\" muss eine Zahl sein"},
        {"factor too large", [](FlxVorgabeTexte& t) { t.zeilen[0].FAKTOR = QStringLiteral("1e40"); },
         "\"FAKTOR\""},
        {"name taken", [](FlxVorgabeTexte& t) { t.AKVK = QStringLiteral("Erste"); }, "heißt schon \"Erste\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlxVorgabeTexte t = oedometer();
        c.change(t);
        // After each refusal, the presets connection is still open for the import.
        EXPECT_EQ(v.save(t), 0);
        EXPECT_TRUE(v.message().contains(QString::fromUtf8(c.says))) << v.message().toStdString();
        EXPECT_TRUE(m_main->cnnX_V().isOpen());
    }
    // A single hash check after the loop shows that no refused save wrote anything.
    EXPECT_EQ(fileHash(presets(*this)), before);
    EXPECT_EQ(v.configurations().size(), 1u);
}

TEST_F(ShellTest, DeviceEditorMessagesFollowTheLanguage) {
    // A Range fault for POSITION in quantity 2 with the bounds 0 and 3 gives the same facts in
    // either language: text(3) is German, text(1) is English.
    FlxDeviceFault f{FlxDeviceFault::Kind::Range, QStringLiteral("POSITION"), 2, 0, 3};
    EXPECT_EQ(f.text(3), QStringLiteral("\"POSITION\" muss eine ganze Zahl von 0 bis 3 sein (Messgröße 2)."));
    EXPECT_EQ(f.text(1), QStringLiteral("\"POSITION\" must be a whole number from 0 to 3 in quantity 2."));
}

TEST_F(ShellTest, DeviceEditorOpensFromTheExtrasMenuAndSavesWhatIsTyped) {
    ASSERT_EQ(start(), StartResult::Running);
    QAction* item = m_main->menus().action(QStringLiteral("mnuVEVORGABEN"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    bool shown = false;
    // The dialog is modal, so trigger() does not return until it closes. The checks therefore run
    // from a zero-delay timer that fires inside the dialog's event loop and close the dialog at
    // the end.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmVEVORGABEN*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        // It fits the screen, and fits whole a 1366 x 768 laptop at 150 % (911 x 512 less a panel).
        const QSize frei = dialog->screen()->availableGeometry().size();
        EXPECT_LE(dialog->width(), frei.width());
        EXPECT_LE(dialog->height(), frei.height());
        // The minimum size must fit in 880 by 470.
        EXPECT_LE(dialog->minimumSizeHint().width(), 880);
        EXPECT_LE(dialog->minimumSizeHint().height(), 470);
        // Each field is cleared and then typed into key by key, so the text passes through the
        // same input handling a user's would.
        auto edit = [&](const char* name, const QString& text) {
            auto* e = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_NE(e, nullptr) << name;
            e->clear();
            QTest::keyClicks(e, text);
        };
        // cmdNEU starts a new configuration with one empty grid row.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdNEU")), Qt::LeftButton);
        edit("txtAKVK", QStringLiteral("Presse"));
        edit("txtZL", QStringLiteral("3"));
        edit("txtTZS", QStringLiteral(";"));
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("grdVE2"));
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 1);
        // Column 0 takes SPALTE and column 1 takes POSITION.
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("F")));
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("5")));
        // Position 5 of a record of three fields: refused, nothing stored, the dialog stays.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdSPEICHERN")), Qt::LeftButton);
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("\"POSITION\""))) << lastMessage().toStdString();
        EXPECT_TRUE(rowsOf(presets(*this), QStringLiteral("SELECT * FROM TALUR_VE1")).isEmpty());
        // With ZL 3, positions 0 to 2 are valid, so 2 saves. The list then shows Presse and the
        // dialog no longer counts as edited.
        grid->item(0, 1)->setText(QStringLiteral("2"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdSPEICHERN")), Qt::LeftButton);
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstAKVK"));
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Presse"));
        EXPECT_FALSE(dialog->edited());
        // An unsaved change asks on closing; No leaves it unsaved.
        edit("txtZL", QStringLiteral("4"));
        // No to the unsaved-change question closes the dialog without saving ZL 4.
        m_dialogs.queueAnswer(MsgAnswer::No);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdSCHLIESSEN")), Qt::LeftButton);
    });
    item->trigger();
    // The flag proves the timer really ran inside the dialog; afterwards no modal window is left.
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The stored row still has ZL 3, so the closing No saved nothing.
    EXPECT_EQ(rowsOf(presets(*this), QStringLiteral("SELECT AKVK, ZL, TZS FROM TALUR_VE1")),
              QStringList({"Presse|3|;"}));
    FlxDevice device;
    EXPECT_EQ(readFlxDevice(m_main->context(), QStringLiteral("Presse"), device), FlxDeviceRead::Ok);
}

TEST_F(ShellTest, DeviceEditorIsGreyedInStandaloneRuns) {
    // Those runs have no presets database that the import would read.
    EXPECT_FALSE(makeMain(root() + QStringLiteral("/X/SOURCE/BIN"))
                     .menus()
                     .isEnabled(QStringLiteral("mnuVEVORGABEN")));
    // The fixture's normal program folder gives a run with a presets database, in which the item
    // is enabled.
    EXPECT_TRUE(makeMain().menus().isEnabled(QStringLiteral("mnuVEVORGABEN")));
}

} // namespace talur::test
