// The page window: layout of the picture boxes, keys forwarded to the command panel, clicks that open
// the display options, activation, the scroll bar of the Coulomb table, colours, closing, and the page in
// its scroll area at the three views.
#include "graphics/clsTABELLE.h"
#include "page/SeitenFixture.h"
#include "page/mdiSEITE1.h"
#include "platform/draw/PictureBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>

namespace talur::test {
namespace {

class SeiteFenster : public SeitenTest {
protected:
    void SetUp() override {
        SeitenTest::SetUp();
        Datensatz d;
        for (int i = 1; i <= 19; ++i)
            d.SIV.push_back(0.05f * i);
        anlegen(d);
        SeitenUmgebung u;
        u.befehlsfeldKlick = [this](int feld) { m_felder.push_back(feld); };
        u.beenden = [this] { ++m_beenden; };
        u.befehlsfeldVerbergen = [this](int feld) { m_verborgen.push_back(feld); };
        u.seitenKontext = [this](const KontextAnfrage& a) { m_anfragen.push_back(a); };
        u.bildKontext = [this](int bild) { m_bilder.push_back(bild); };
        m_fenster = std::make_unique<mdiSEITE1>(m_kontext, u);
        m_fenster->resize(1200, 800);
        m_fenster->laden();
    }

    static void klick(QWidget* w, QPoint wo = {5, 5}) {
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(wo), w->mapToGlobal(QPointF(wo)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
    }

    static void taste(QWidget* w, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &e);
    }

    // Shows the page as a window of the given size, so that clicks go through the window system's path.
    void zeigen(QSize groesse) {
        m_fenster->resize(groesse);
        m_fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_fenster.get()));
        QApplication::processEvents();
    }

    // A press at a point of the window, found by the window's own hit test.
    void druecken(QPoint imFenster) {
        QTest::mousePress(m_fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier, imFenster);
        QTest::mouseRelease(m_fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier, imFenster);
    }

    QPoint mitteImFenster(QWidget* w) const { return w->mapTo(m_fenster.get(), w->rect().center()); }
    QWidget* sicht() const { return m_fenster->rollbereich()->viewport(); }

    // Pixels per millimetre at true size.
    double wahrProMm() const { return m_fenster->seitenflaeche()->logicalDpiX() / 25.4; }

    std::unique_ptr<mdiSEITE1> m_fenster;
    std::vector<int> m_felder, m_verborgen, m_bilder;
    std::vector<KontextAnfrage> m_anfragen;
    int m_beenden = 0;
};

TEST_F(SeiteFenster, PictureBoxesSitWhereThePageLayoutPutsThem) {
    const double proMm = m_fenster->picBILD11()->logicalDpiX() / 25.4;
    struct Fall {
        int index;
        double links, oben, breite, hoehe; // mm
    } faelle[] = {{0, 15, 30, 115, 64}, {1, 15, 94, 115, 71}, {2, 135, 30, 120, 35}, {3, 135, 65, 120, 35},
                  {4, 135, 100, 120, 65}};
    for (const Fall& f : faelle) {
        const QRect g = m_fenster->bildfeld(f.index)->geometry();
        EXPECT_NEAR(g.x(), f.links * proMm, 1) << f.index;
        EXPECT_NEAR(g.y(), f.oben * proMm, 1) << f.index;
        EXPECT_NEAR(g.width(), f.breite * proMm, 1) << f.index;
        EXPECT_NEAR(g.height(), f.hoehe * proMm, 1) << f.index;
        EXPECT_EQ(m_fenster->bildfeld(f.index)->tag(), QStringLiteral("11"));
    }
    EXPECT_EQ(m_fenster->picBILD13()->objectName(), QStringLiteral("picBILD13"));
}

TEST_F(SeiteFenster, KeysGoToTheCommandPanelFirst) {
    struct Fall {
        int key;
        Qt::KeyboardModifiers mods;
        int feld; // 0: quit
    } faelle[] = {{Qt::Key_Escape, Qt::NoModifier, 15}, {Qt::Key_S, Qt::ControlModifier, 10},
                  {Qt::Key_P, Qt::ControlModifier, 11},  {Qt::Key_C, Qt::ControlModifier, 12},
                  {Qt::Key_W, Qt::ControlModifier, 13},  {Qt::Key_A, Qt::ControlModifier, 14},
                  {Qt::Key_Q, Qt::AltModifier, 0}};
    // The page sees the keys before its controls, also when the scroll bar has the focus.
    for (QWidget* empfaenger : {static_cast<QWidget*>(m_fenster.get()), static_cast<QWidget*>(m_fenster->vscBILD15())}) {
        for (const Fall& f : faelle) {
            m_felder.clear();
            m_beenden = 0;
            taste(empfaenger, f.key, f.mods);
            if (f.feld == 0) {
                EXPECT_EQ(m_beenden, 1);
                EXPECT_TRUE(m_felder.empty());
            } else {
                EXPECT_EQ(m_felder, std::vector<int>{f.feld}) << f.key;
            }
        }
    }
    // Shortcuts of the main window do not take the page's keys away: the page claims them.
    m_felder.clear();
    QKeyEvent anspruch(QEvent::ShortcutOverride, Qt::Key_P, Qt::ControlModifier);
    anspruch.ignore();
    QApplication::sendEvent(m_fenster->picBILD12(), &anspruch);
    EXPECT_TRUE(anspruch.isAccepted());
    EXPECT_TRUE(m_felder.empty());
    QKeyEvent fremd(QEvent::ShortcutOverride, Qt::Key_O, Qt::ControlModifier);
    fremd.ignore();
    QApplication::sendEvent(m_fenster.get(), &fremd);
    EXPECT_FALSE(fremd.isAccepted());

    taste(m_fenster.get(), Qt::Key_S, Qt::NoModifier);
    taste(m_fenster.get(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(m_felder.empty());
}

TEST_F(SeiteFenster, ClicksOpenTheDisplayOptions) {
    klick(m_fenster->seitenflaeche(), QPoint(2, 2));
    ASSERT_EQ(m_anfragen.size(), 1u);
    EXPECT_EQ(m_anfragen[0].tagBOKF, QStringLiteral("1"));
    EXPECT_EQ(m_anfragen[0].tagBOKFS, QStringLiteral("1"));
    EXPECT_EQ(m_anfragen[0].farbeSeite, m_fenster->seitenflaeche()->backColor());

    klick(m_fenster->picBILD11());
    klick(m_fenster->picBILD12());
    klick(m_fenster->picBILD13());
    EXPECT_EQ(m_bilder, (std::vector<int>{11, 12}));

    m_fenster->KONTEXT(false, false, 0xC0C0C0, 0xE0FFFF);
    klick(m_fenster->seitenflaeche(), QPoint(2, 2));
    ASSERT_EQ(m_anfragen.size(), 2u);
    EXPECT_EQ(m_anfragen[1].tagBOKF, QStringLiteral("0"));
    EXPECT_EQ(m_anfragen[1].tagBOKFS, QStringLiteral("0"));
    EXPECT_EQ(m_anfragen[1].farbeSeite, 0xC0C0C0);
    EXPECT_EQ(m_anfragen[1].farbeBild, 0xE0FFFF);
    // The new colours fill the pictures.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_fenster->bildfeld(i)->image().pixelColor(0, 0), QColor(0xFF, 0xFF, 0xE0)) << i;
}

TEST_F(SeiteFenster, ActivationHidesTheUnusedPanel) {
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(m_fenster.get(), &aktiv);
    m_fenster->aktiviert();
    EXPECT_EQ(m_verborgen, (std::vector<int>{14, 14}));
}

TEST_F(SeiteFenster, ScrollingRedrawsTheThreeTablesOfTheLastBox) {
    QScrollBar* balken = m_fenster->vscBILD15();
    ASSERT_TRUE(balken->isVisibleTo(m_fenster->picBILD15()));
    const clsTABELLE* vorher17 = m_fenster->seite().tabellenObjekt(17);
    const clsTABELLE* vorher13 = m_fenster->seite().tabellenObjekt(13);
    balken->setValue(balken->maximum());
    EXPECT_NE(m_fenster->seite().tabellenObjekt(17), vorher17);
    EXPECT_EQ(m_fenster->seite().tabellenObjekt(13), vorher13);
    EXPECT_EQ(m_fenster->seite().tabellenObjekt(17)->ELZ(), 19);
    EXPECT_GT(m_fenster->seite().tabellenObjekt(17)->EEZ(), 0);
}

TEST_F(SeiteFenster, ClosingReleasesWhatThePageHolds) {
    ASSERT_NE(m_fenster->seite().grafik(11), nullptr);
    m_fenster->close();
    EXPECT_EQ(m_fenster->seite().grafik(11), nullptr);
    EXPECT_EQ(m_fenster->seite().grafik(12), nullptr);
    EXPECT_EQ(m_fenster->seite().kopffuss(), nullptr);
    for (int bild = 13; bild <= 19; ++bild)
        EXPECT_EQ(m_fenster->seite().tabellenObjekt(bild), nullptr) << bild;
}

// Non-background pixels of an image: their bounding box in logical pixels.
QRect gezeichnet(const QImage& bild, QColor grund) {
    int l = bild.width(), t = bild.height(), r = -1, b = -1;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) != grund) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    if (r < 0)
        return {};
    const double dpr = bild.devicePixelRatio();
    return QRect(QPoint(int(l / dpr), int(t / dpr)), QPoint(int(r / dpr), int(b / dpr)));
}

TEST_F(SeiteFenster, InASmallWindowThePageScrollsToItsFooterAndRightEdge) {
    zeigen(QSize(800, 600));
    ASSERT_EQ(m_fenster->ansicht(), Seitenansicht::Original);
    QScrollBar* senkrecht = m_fenster->rollbereich()->verticalScrollBar();
    QScrollBar* waagrecht = m_fenster->rollbereich()->horizontalScrollBar();
    ASSERT_GT(senkrecht->maximum(), 0);
    ASSERT_GT(waagrecht->maximum(), 0);
    PictureBox* flaeche = m_fenster->seitenflaeche();
    // The page keeps its true size: at least the sheet.
    EXPECT_GE(flaeche->height(), int(210 * wahrProMm()) - 1);
    EXPECT_GE(flaeche->width(), int(297 * wahrProMm()) - 1);

    // The footer is drawn at the bottom of the page, below the window's bottom edge until scrolled.
    const QRect rahmen = gezeichnet(flaeche->image(), QColor(Qt::white));
    ASSERT_TRUE(rahmen.isValid());
    EXPECT_GT(rahmen.bottom(), flaeche->height() - 15 * wahrProMm());
    const QPoint fussUnten(10, rahmen.bottom());
    EXPECT_GT(flaeche->mapTo(sicht(), fussUnten).y(), sicht()->height());

    // End scrolls down, the arrows move; the footer comes into view, the right edge likewise.
    QTest::keyClick(m_fenster.get(), Qt::Key_End);
    EXPECT_EQ(senkrecht->value(), senkrecht->maximum());
    waagrecht->setValue(waagrecht->maximum());
    QApplication::processEvents();
    const QPoint fuss = flaeche->mapTo(sicht(), fussUnten);
    EXPECT_GE(fuss.y(), 0);
    EXPECT_LT(fuss.y(), sicht()->height());
    EXPECT_EQ(flaeche->mapTo(sicht(), QPoint(flaeche->width() - 1, 0)).x(), sicht()->width() - 1);
    // Scrolled to the bottom right, the part of picture 12 still in view takes the click.
    PictureBox* bild12 = m_fenster->picBILD12();
    const QPoint ecke12 = bild12->mapTo(m_fenster.get(), QPoint(bild12->width() - 20, bild12->height() - 20));
    ASSERT_TRUE(sicht()->geometry().contains(ecke12));
    druecken(ecke12);
    EXPECT_EQ(m_bilder, std::vector<int>{12});
    QTest::keyClick(m_fenster.get(), Qt::Key_Up);
    EXPECT_LT(senkrecht->value(), senkrecht->maximum());
    // The page's own keys still go to the command panels.
    QTest::keyClick(m_fenster.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(m_felder, std::vector<int>{11});
}

TEST_F(SeiteFenster, ViewsZoomThePageAndDrawItAgainAtTheNewSize) {
    zeigen(QSize(1400, 600));
    const QSizeF blatt(297 * wahrProMm(), 210 * wahrProMm());
    struct Fall {
        Seitenansicht ansicht;
        bool ganzSichtbar; // no scroll bars
    } faelle[] = {
        {Seitenansicht::Original, false}, {Seitenansicht::Breite, false}, {Seitenansicht::Fenster, true}};
    // Where each box's drawing ends, relative to the box, at true size.
    std::array<QRectF, 5> wahr{};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.ansicht));
        m_fenster->setAnsicht(f.ansicht);
        QApplication::processEvents();
        const double zoom = m_fenster->zoom();
        const QSize frei = sicht()->size();
        PictureBox* flaeche = m_fenster->seitenflaeche();
        switch (f.ansicht) {
        case Seitenansicht::Breite:
            EXPECT_EQ(flaeche->width(), frei.width());
            EXPECT_NEAR(zoom, frei.width() / blatt.width(), 0.01);
            EXPECT_GT(zoom, 1.0);
            break;
        case Seitenansicht::Fenster:
            EXPECT_EQ(flaeche->size(), frei);
            EXPECT_NEAR(zoom, frei.height() / blatt.height(), 0.01);
            EXPECT_LT(zoom, 1.0);
            break;
        case Seitenansicht::Original:
            EXPECT_EQ(zoom, 1.0);
            break;
        }
        EXPECT_EQ(m_fenster->rollbereich()->verticalScrollBar()->maximum() == 0, f.ganzSichtbar);
        // The boxes keep their millimetres, at the zoomed scale, and are drawn at that size, not stretched.
        const QRect g = m_fenster->picBILD12()->geometry();
        EXPECT_NEAR(g.x(), 15 * wahrProMm() * zoom, 1);
        EXPECT_NEAR(g.y(), 94 * wahrProMm() * zoom, 1);
        EXPECT_NEAR(g.width(), 115 * wahrProMm() * zoom, 1);
        EXPECT_NEAR(m_fenster->picBILD12()->scaleWidth(), 115, 0.5);
        for (int i = 0; i < 5; ++i) {
            PictureBox* box = m_fenster->bildfeld(i);
            const QImage& bild = box->image();
            EXPECT_EQ(bild.size(), box->size() * bild.devicePixelRatio()) << i;
            // Drawn again at the new size: the drawing fills the box as it does at true size.
            const QRect inhalt = gezeichnet(bild, QColor(Qt::white));
            const QRectF anteil(double(inhalt.left()) / box->width(), double(inhalt.top()) / box->height(),
                                double(inhalt.width()) / box->width(),
                                double(inhalt.height()) / box->height());
            if (f.ansicht == Seitenansicht::Original) {
                wahr[size_t(i)] = anteil;
                continue;
            }
            EXPECT_NEAR(anteil.right(), wahr[size_t(i)].right(), 0.05) << i;
            EXPECT_NEAR(anteil.bottom(), wahr[size_t(i)].bottom(), 0.05) << i;
            EXPECT_NEAR(anteil.left(), wahr[size_t(i)].left(), 0.05) << i;
        }
    }
}

TEST_F(SeiteFenster, ClicksReachTheRightPictureWhenZoomedAndScrolled) {
    zeigen(QSize(1400, 600));
    m_fenster->setAnsicht(Seitenansicht::Breite);
    QApplication::processEvents();
    ASSERT_GT(m_fenster->zoom(), 1.0);
    QScrollBar* senkrecht = m_fenster->rollbereich()->verticalScrollBar();
    ASSERT_GT(senkrecht->maximum(), 0);

    // Scrolled down until picture 12 is in view: its centre now lies where picture 11 was.
    const QPoint vorher = mitteImFenster(m_fenster->picBILD12());
    senkrecht->setValue(senkrecht->maximum());
    QApplication::processEvents();
    const QPoint mitte12 = mitteImFenster(m_fenster->picBILD12());
    EXPECT_EQ(mitte12.y(), vorher.y() - senkrecht->maximum());
    ASSERT_TRUE(m_fenster->rect().contains(mitte12));
    druecken(mitte12);
    EXPECT_EQ(m_bilder, std::vector<int>{12});

    // Picture 11's lower edge and the page's left margin, at the scrolled position.
    const QPoint unten11 = m_fenster->picBILD11()->mapTo(
        m_fenster.get(), QPoint(m_fenster->picBILD11()->width() / 2, m_fenster->picBILD11()->height() - 3));
    ASSERT_TRUE(m_fenster->rect().contains(unten11));
    druecken(unten11);
    EXPECT_EQ(m_bilder, (std::vector<int>{12, 11}));
    druecken(QPoint(int(5 * wahrProMm() * m_fenster->zoom()), mitte12.y()));
    EXPECT_EQ(m_anfragen.size(), 1u);
    // A table box is no picture and no page.
    druecken(mitteImFenster(m_fenster->picBILD14()));
    EXPECT_EQ(m_bilder.size(), 2u);
    EXPECT_EQ(m_anfragen.size(), 1u);
}

TEST_F(SeiteFenster, TheViewIsKeptThroughRedrawsReloadsAndResizes) {
    zeigen(QSize(1400, 600));
    m_fenster->setAnsicht(Seitenansicht::Fenster);
    const double zoom = m_fenster->zoom();
    const QRect g = m_fenster->picBILD13()->geometry();
    m_fenster->KONTEXT(true, true, 0xFFFFFF, 0xFFFFFF);
    m_fenster->laden();
    EXPECT_EQ(m_fenster->ansicht(), Seitenansicht::Fenster);
    EXPECT_EQ(m_fenster->zoom(), zoom);
    EXPECT_EQ(m_fenster->picBILD13()->geometry(), g);

    // A smaller window shrinks the page with it; the pictures are drawn again once the size has settled.
    const clsTABELLE* vorher = m_fenster->seite().tabellenObjekt(13);
    m_fenster->resize(900, 500);
    EXPECT_LT(m_fenster->zoom(), zoom);
    QElapsedTimer uhr;
    uhr.start();
    while (m_fenster->seite().tabellenObjekt(13) == vorher && uhr.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_NE(m_fenster->seite().tabellenObjekt(13), vorher);
}

} // namespace
} // namespace talur::test
