// The input form's OK without its window: the store guard and what follows a store, through a view.
#include "platform/core/Database.h"
#include "platform/core/ScriptedDialogService.h"
#include "records/DbSchema.h"
#include "shell/FormStore.h"
#include "support/TestSupport.h"

#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace talur::test {

namespace {

class FakeFormView : public FormStoreView {
public:
    bool hasInputForm() const override { return m_open; }
    QString formKEN() const override { return QStringLiteral("TON-W1"); }
    QString formKOM() const override { return QStringLiteral("Schluff"); }
    bool checkForm() override { return true; }
    bool transferForm(int32_t id) override {
        ++m_transfers;
        return m_transfer(id);
    }
    QString okCaption() const override { return QStringLiteral("OK"); }
    void refreshRecordPanel() override { ++m_refreshed; }
    void setChanged(bool changed) override { m_changed = changed; }
    void closeInputForm() override { m_open = false; }

    bool m_open = true;
    std::function<bool(int32_t)> m_transfer;
    int m_transfers = 0;
    int m_refreshed = 0;
    bool m_changed = false;
};

// A second OK that comes while the form's transfer lets window messages run is passed over; a failed
// store keeps the form open and leaves the next OK free to store.
TEST(FormStore, ASecondOkDuringTheTransferIsPassedOverAndAFailedStoreFreesTheNextOne) {
    TempFolder root;
    ScopedScriptedDialogs dialogs;
    const QString database = root.file(QStringLiteral("TALUR.db"));
    DbSchema::create(database, DbKind::Project);
    Connection cnnX;
    cnnX.open(database);
    FakeFormView view;
    FormStore store(cnnX, view);
    std::optional<bool> inner;
    auto writeRow = [&](int32_t id) {
        cnnX.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (%1,'TON-W1',true)").arg(id));
    };

    view.m_transfer = [&](int32_t id) {
        writeRow(id);
        return false;
    };
    EXPECT_FALSE(store.store(3));
    EXPECT_TRUE(view.m_open);
    EXPECT_FALSE(view.m_changed);
    EXPECT_EQ(view.m_refreshed, 0);
    EXPECT_EQ(rowsOf(cnnX, QStringLiteral("SELECT count(*) FROM [E1]")), QStringList{"0"});

    view.m_transfer = [&](int32_t id) {
        inner = store.store(3); // the OK panel clicked again meanwhile
        writeRow(id);
        return true;
    };
    EXPECT_TRUE(store.store(3));
    EXPECT_EQ(inner, false);
    EXPECT_EQ(view.m_transfers, 2); // the failed one and the outer one
    EXPECT_EQ(rowsOf(cnnX, QStringLiteral("SELECT [ID],[KEN],[AKT] FROM [E1]")), QStringList{"1|TON-W1|True"});
    EXPECT_FALSE(view.m_open);
    EXPECT_TRUE(view.m_changed);
    EXPECT_EQ(view.m_refreshed, 1);
    EXPECT_TRUE(dialogs.transcript().isEmpty());
}

} // namespace
} // namespace talur::test
