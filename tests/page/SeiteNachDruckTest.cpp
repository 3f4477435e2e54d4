// The page window after printing: its picture boxes are wiped and drawn again, so that the screen shows
// exactly what it showed before, not every table drawn a second time over itself.
#include "page/SeitenFixture.h"
#include "page/mdiSEITE1.h"
#include "platform/draw/PictureBox.h"

namespace talur::test {
namespace {

class SeiteNachDruck : public SeitenTest {
protected:
    std::vector<QImage> bilder(mdiSEITE1& fenster) {
        std::vector<QImage> alle{fenster.seitenflaeche()->image()};
        for (PictureBox* box : fenster.bildfelder())
            alle.push_back(box->image());
        return alle;
    }

    static bool drucken(mdiSEITE1& fenster) {
        RecordingTarget blatt(297, 210);
        blatt.setKind(TargetKind::Printer);
        Druckauftrag auftrag;
        auftrag.ziel = &blatt;
        return fenster.DRUCKEN(auftrag) && !blatt.texts().isEmpty();
    }
};

TEST_F(SeiteNachDruck, TheScreenPageIsThePageBeforeTheFirstAndTheSecondPrint) {
    Datensatz d;
    d.SIV = {0.2f, 0.5f};
    anlegen(d);
    mdiSEITE1 fenster(m_kontext);
    fenster.resize(1200, 800);
    fenster.laden();
    const std::vector<QImage> vorher = bilder(fenster);
    static const char* const namen[] = {"page", "picBILD11", "picBILD12", "picBILD13", "picBILD14", "picBILD15"};
    for (int druck = 1; druck <= 2; ++druck) {
        SCOPED_TRACE(druck);
        ASSERT_TRUE(drucken(fenster));
        const std::vector<QImage> nachher = bilder(fenster);
        ASSERT_EQ(nachher.size(), vorher.size());
        for (size_t i = 0; i < vorher.size(); ++i)
            EXPECT_TRUE(nachher[i] == vorher[i]) << namen[i];
    }
}

} // namespace
} // namespace talur::test
