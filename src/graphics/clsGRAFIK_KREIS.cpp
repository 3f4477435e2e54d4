// Arcs and full circles of clsGRAFIK, clipped to the plot box, with arrowheads or dots at their ends.
#include "graphics/KreisGeometry.h"
#include "graphics/Markers.h"
#include "graphics/clsGRAFIK.h"
#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"

#include <cmath>
#include <exception>
#include <functional>

namespace talur {

namespace {

const QString kBogen = QStringLiteral("Bogen");
const QString kKreis = QStringLiteral("KREIS");
constexpr double kPunktRadius = 0.5; // mm

// The arc's own error box: number without description. OK goes on, Cancel leaves.
bool bogenSchritt(const std::function<void()>& body) {
    int number = 0;
    try {
        body();
        return true;
    } catch (const RunError& e) {
        number = e.number();
    } catch (const std::bad_alloc&) {
        number = 7;
    } catch (const std::exception&) {
        number = err::InvalidCall;
    }
    const QString text =
        QStringLiteral("VB-Fehler: ") + kLineBreak + QStringLiteral("FehlerNr. ") + QString::number(number);
    return dialogs().message(text, MsgButtons::OkCancel, MsgIcon::Exclamation, kBogen) == MsgAnswer::Ok;
}

void meldung(const QString& text, const QString& title) {
    dialogs().message(text, MsgButtons::Ok, MsgIcon::Exclamation, title);
}

// Where the arc lies on the target.
struct Lage {
    kreis::Point mitte;
    double radius = 0.0;
    kreis::Bogen bogen;
};

} // namespace

void clsGRAFIK::KREIS(float XMP, float YMP, float RP, float AL1, float AL2, int16_t LAGEPFEIL,
                      int16_t BOKREISP, int16_t KO) {
    if (!m_target) {
        bogenSchritt([] { throw runError(err::ObjectNotSet); });
        return;
    }
    DrawTarget& t = *m_target;
    // Only AL2 = 0 stands for a full turn; an end angle equal to the start angle sweeps nothing.
    if (AL2 != 0 && AL2 == AL1)
        return;
    Lage lage;
    if (!bogenSchritt([&] {
            // Ends a whole number of turns apart make a full turn too.
            const double spanne = AL2 == 0 ? kreis::kZweiPi : kreis::normiert(double(AL2) - AL1);
            lage.bogen.spanne = spanne == 0 ? kreis::kZweiPi : spanne;
            if (KO == 1) {
                float xm = 0, ym = 0, xa = 0, ya = 0;
                KOORDTRANS(XMP, YMP, xm, ym);
                KOORDTRANS(float(XMP + double(RP) * std::cos(AL1)), float(YMP + double(RP) * std::sin(AL1)),
                           xa, ya);
                lage.mitte = {xm, ym};
                lage.radius = std::hypot(double(xa) - xm, double(ya) - ym);
            } else if (KO == 2) {
                lage.mitte = {double(XMP) + m_xOffset + m_EXDL, double(YMP) + m_yOffset + m_EYDO};
                lage.radius = std::fabs(RP);
            } else {
                lage.mitte = {XMP, YMP};
                lage.radius = std::fabs(RP);
            }
            lage.bogen.start = kreis::zielWinkel(AL1, m_zeile.OX, m_zeile.OY);
            lage.bogen.sinn = kreis::drehsinn(m_zeile.OX, m_zeile.OY);
        }))
        return;

    const QRectF r = plotBox();
    const kreis::Box box{r.left(), r.top(), r.right(), r.bottom()};
    const kreis::Sichtbar sicht = kreis::sichtbareStuecke(box, lage.mitte, lage.radius, lage.bogen);
    if (sicht.status == kreis::Sichtbar::Status::Ungerade) {
        meldung(QStringLiteral("Ungerade Anzahl von Schnittpunkten des Kreises mit den Grenzen"), kBogen);
        return;
    }
    if (sicht.status == kreis::Sichtbar::Status::OhneKriterium) {
        meldung(QStringLiteral("Kriterium für Berechnung der Winkel  H1 bzw. H2 fehlt"), kKreis);
        return;
    }
    for (const kreis::Stueck& s : sicht.stuecke) {
        // A piece running against the arc's sense would mean the case analysis went wrong.
        if ((s.bis - s.von) * lage.bogen.sinn < 0) {
            meldung(QStringLiteral("Winkel  H1 bzw. H2 < 0"), kKreis);
            return;
        }
    }
    if (lage.radius <= 0.0)
        return;

    if (!bogenSchritt([&] {
            for (const kreis::Stueck& s : sicht.stuecke) {
                if (BOKREISP != 0) {
                    t.arc(lage.mitte.x, lage.mitte.y, lage.radius, std::min(s.von, s.bis),
                          std::max(s.von, s.bis));
                    continue;
                }
                const std::vector<kreis::Point> p = kreis::sehnenzug(lage.mitte, lage.radius, s);
                for (size_t i = 1; i < p.size(); ++i)
                    LINIE(float(p[i - 1].x), float(p[i - 1].y), float(p[i].x), float(p[i].y), 0);
            }
        }))
        return;

    const kreis::Bogen& b = lage.bogen;
    // An arrowhead sits on the tangent at the arc's real end; its size follows from the arc's length
    // as PFEIL's follows from the line's.
    const double laenge = lage.radius * b.spanne;
    auto pfeil = [&](double winkel, double vorwaerts) {
        const kreis::Point spitze = kreis::punkt(lage.mitte, lage.radius, winkel);
        const kreis::Point tg = kreis::tangente(winkel, b.sinn);
        PFEIL(float(spitze.x - vorwaerts * laenge * tg.x), float(spitze.y - vorwaerts * laenge * tg.y),
              float(spitze.x), float(spitze.y));
    };
    // A dot is drawn only where its whole disk lies inside the plot box.
    auto punkt = [&](double winkel) {
        const kreis::Point p = kreis::punkt(lage.mitte, lage.radius, winkel);
        const kreis::Box innen{box.left + kPunktRadius, box.top + kPunktRadius, box.right - kPunktRadius,
                               box.bottom - kPunktRadius};
        if (!innen.containsClosed(p))
            return;
        t.setFillColor(t.foreColor());
        t.setFillStyle(0);
        t.circle(p.x, p.y, kPunktRadius);
        t.setFillStyle(1);
        t.setFillColor(kWhite);
    };
    bogenSchritt([&] {
        switch (LAGEPFEIL) {
        case 1:
            pfeil(b.ende(), 1.0);
            break;
        case 2:
            pfeil(b.start, -1.0);
            break;
        case 3:
            pfeil(b.start, -1.0);
            pfeil(b.ende(), 1.0);
            break;
        case 4:
            punkt(b.start);
            punkt(b.ende());
            break;
        case 5:
            punkt(b.start);
            pfeil(b.ende(), 1.0);
            break;
        default:
            break;
        }
    });
}

} // namespace talur
