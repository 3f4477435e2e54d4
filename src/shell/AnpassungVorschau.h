#pragma once
// The small preview of the fit dialog: the measured points and the curves of the fitted law, strain
// downwards against stress, or the shear tests and the failure curves of the friction laws, τ upwards.
// The polylines are computed without widgets so that they can be checked.
#include "curves/fit/Anpassung.h"
#include "curves/fit/ScherAnpassung.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace talur {

// x: stress in MN/m², y: strain in % (shear: τ in MN/m²).
struct VorschauDaten {
    QList<QPointF> erstbelastung;  // measured first-loading points (shear: peak)
    QList<QPointF> entlastung;     // measured unloading/reloading points (shear: residual)
    QPolygonF erstKurve;           // the first-loading law over the points' stresses (shear: peak law)
    QList<QPolygonF> aeste;        // one unloading/reloading branch per turning stress (shear: residual law)
    QList<QPolygonF> vorher;       // the stored laws' curves, drawn dashed beside the fitted ones
    QRectF bereich;                // everything above; empty when there is nothing to show
    bool nachOben = false;         // y grows upwards (shear strength) rather than downwards (strain)
    QString achsen = QStringLiteral("σ [MN/m²]   ε [%] ↓");
    QString legende;               // in the frame's top left corner
    bool leer() const { return erstbelastung.isEmpty() && entlastung.isEmpty(); }
};

// The points and the law of `parameters`; an unloading point belongs to the branch of the largest stress
// reached before it, as the fit counts it. `stuetzstellen`: samples per polyline.
VorschauDaten vorschauDaten(const CompressionInput& parameters, const std::vector<MeasuredPoint>& punkte,
                            int stuetzstellen = 64);

// The shear tests and the failure curves of `parameters` over their stresses: first loading with the void
// ratios of `kurven` (none without them), residual; those of `gespeichert` as `vorher` when given.
VorschauDaten scherVorschauDaten(const MohrInput& parameters, const MohrInput* gespeichert,
                                 const CompressionResult* kurven, const std::vector<ShearPoint>& punkte,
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
