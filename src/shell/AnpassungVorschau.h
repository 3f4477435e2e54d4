#pragma once
// The small preview of the fit dialog: the measured points and the curves of the fitted law, strain
// downwards against stress. The polylines are computed without widgets so that they can be checked.
#include "curves/fit/Anpassung.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace talur {

// x: stress in MN/m², y: strain in %.
struct VorschauDaten {
    QList<QPointF> erstbelastung;  // measured first-loading points
    QList<QPointF> entlastung;     // measured unloading/reloading points
    QPolygonF erstKurve;           // the first-loading law over the points' stresses
    QList<QPolygonF> aeste;        // one unloading/reloading branch per turning stress
    QRectF bereich;                // everything above; empty when there is nothing to show
    bool leer() const { return erstbelastung.isEmpty() && entlastung.isEmpty(); }
};

// The points and the law of `parameters`; an unloading point belongs to the branch of the largest stress
// reached before it, as the fit counts it. `stuetzstellen`: samples per polyline.
VorschauDaten vorschauDaten(const CompressionInput& parameters, const std::vector<MeasuredPoint>& punkte,
                            int stuetzstellen = 64);

class AnpassungVorschau : public QWidget {
    Q_OBJECT
public:
    explicit AnpassungVorschau(VorschauDaten daten, QWidget* parent = nullptr);
    const VorschauDaten& daten() const { return m_daten; }
    QSize sizeHint() const override { return {320, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VorschauDaten m_daten;
};

} // namespace talur
