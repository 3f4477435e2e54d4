// A project database that is a link to a shared place: copies and compactions replace the file the link
// leads to and leave the link a link.
#include "CoreTestSupport.h"
#include "platform/core/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace talur::test {

namespace {

// Hidden and system files are listed too, sorted by name, so journals and temporary files beside a
// link are caught and list comparisons do not depend on directory order.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// SetUp makes both folders before each case, because every LinkCase creates its links inside them.
class FileOpsLinks : public DatabaseTest {
public: // the cases make their links through it
    void SetUp() override {
        DatabaseTest::SetUp();
        QDir().mkpath(shared());
        QDir().mkpath(project());
    }
    QString shared() const { return folder.file(QStringLiteral("geteilt")); }
    QString project() const { return folder.file(QStringLiteral("projekt")); }
    QString sharedDb() const { return shared() + QStringLiteral("/TALUR.db"); }
    QString projectDb() const { return project() + QStringLiteral("/TALUR.db"); }
};

struct LinkCase {
    const char* name;
    std::function<void(FileOpsLinks&)> make; // the links at projectDb(), leading to sharedDb()
    bool sharedExists;                       // the file at the end of the links is there beforehand
};

// The last case has sharedExists false, so the operation must create the file at the end of the
// link instead of replacing one.
const LinkCase kLinks[] = {
    {"absolute link", [](FileOpsLinks& t) { ASSERT_TRUE(QFile::link(t.sharedDb(), t.projectDb())); }, true},
    {"relative link",
     [](FileOpsLinks& t) { ASSERT_TRUE(QFile::link(QStringLiteral("../geteilt/TALUR.db"), t.projectDb())); },
     true},
    {"chain of two links",
     [](FileOpsLinks& t) {
         // projectDb leads by a relative name to ZWISCHEN.db in the project folder, which in turn
         // leads to sharedDb; ZWISCHEN.db is therefore part of projectFiles and must stay a link.
         ASSERT_TRUE(QFile::link(QStringLiteral("ZWISCHEN.db"), t.projectDb()));
         ASSERT_TRUE(QFile::link(t.sharedDb(), t.project() + QStringLiteral("/ZWISCHEN.db")));
     },
     true},
    {"link to a file not there yet",
     [](FileOpsLinks& t) { ASSERT_TRUE(QFile::link(QStringLiteral("../geteilt/TALUR.db"), t.projectDb())); },
     false},
};

TEST_F(FileOpsLinks, CopyAndCompactionReplaceTheFileALinkLeadsTo) {
    struct Op {
        const char* name;
        std::function<void(const QString&, const QString&)> run;
    };
    const Op ops[] = {
        {"copy", [](const QString& from, const QString& to) { files::copyDatabase(from, to); }},
        {"compaction", [](const QString& from, const QString& to) { files::compactDatabase(from, to); }},
    };
    // The fixture's connection is closed so path can be read as the source of each copy and
    // compaction.
    cnn.close();
    for (const Op& op : ops)
        for (const LinkCase& c : kLinks) {
            SCOPED_TRACE(std::string(op.name) + ", " + c.name);
            // Both folders are emptied each round, so the previous case's links and files cannot
            // pass the checks for this one.
            for (const QString& dir : {shared(), project()})
                for (const QString& name : filesIn(dir))
                    QFile::remove(dir + u'/' + name);
            // A database with a different table is put at the end of the link beforehand, so the
            // target really has to be replaced.
            if (c.sharedExists) {
                Connection old;
                old.create(sharedDb());
                old.execute(QStringLiteral("CREATE TABLE ALT (X INTEGER)"));
            }
            c.make(*this);
            const QStringList projectFiles = filesIn(project());
            // The link text is kept so the test can show the link itself was not rewritten, e.g. a
            // relative link stays relative.
            const QString linkText = QFileInfo(projectDb()).symLinkTarget();

            op.run(path, projectDb());

            EXPECT_TRUE(QFileInfo(projectDb()).isSymLink());
            EXPECT_EQ(QFileInfo(projectDb()).symLinkTarget(), linkText);
            EXPECT_EQ(filesIn(project()), projectFiles); // no temporary file left beside the link
            // Only the real database is left in the shared folder: no temporary file or journal
            // from the operation.
            EXPECT_EQ(filesIn(shared()), QStringList{QStringLiteral("TALUR.db")});
            EXPECT_FALSE(QFileInfo(sharedDb()).isSymLink());
            EXPECT_EQ(rowsOf(sharedDb(), QStringLiteral("SELECT ID, KEN FROM E1 ORDER BY ID")),
                      rowsOf(path, QStringLiteral("SELECT ID, KEN FROM E1 ORDER BY ID")));
        }
}

TEST_F(FileOpsLinks, LeftoversAreLookedForBesideTheFileTheLinkLeadsTo) {
    cnn.close();
    ASSERT_TRUE(QFile::copy(path, sharedDb()));
    ASSERT_TRUE(QFile::link(QStringLiteral("../geteilt/TALUR.db"), projectDb()));
    // Names shaped like leftovers of an interrupted copy, the database name plus a suffix and
    // ".tmp", with its journal, are placed beside the real file, not beside the link.
    for (const char* name : {"TALUR.db.a1B2c3.tmp", "TALUR.db.a1B2c3.tmp-journal"}) {
        QFile file(shared() + u'/' + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Given the link's path, removeCopyLeftovers must look in the shared folder; the returned list
    // holds the two files it removed.
    EXPECT_EQ(files::removeCopyLeftovers(projectDb()).size(), 2);

    EXPECT_EQ(filesIn(shared()), QStringList{QStringLiteral("TALUR.db")});
    EXPECT_TRUE(QFileInfo(projectDb()).isSymLink());
}

} // namespace

} // namespace talur::test
