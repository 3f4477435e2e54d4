/*
 * Builds the start screen and keeps its size-dependent parts in step with the window. build runs
 * once from the constructor: it creates every child widget and nests the layouts, from the address
 * frame with its four lines and emblem, through title and subtitle, to the bottom row with
 * progress bar, version and diagram picture. Each resizeEvent then calls arrange, which resets
 * what the layouts alone cannot follow: the head row's margins, the emblem's height and the bar's
 * width. The remaining public methods only read labels or drive the progress bar. twips turns
 * twentieths of a point (1440 per inch) into pixels, so margins follow the screen's resolution.
 */
#include "shell/mdiAUTOSTART.h"

#include "shell/Pictures.h"
#include "shell/Product.h"
#include "shell/clsADRESSE.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <algorithm>

namespace talur {

namespace {

// setPointSizeF keeps the fractional sizes used below, such as 9.75 and 8.25 points, which an
// integer point size would round.
QFont arial(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The label is created with a parent, so Qt deletes it together with that parent.
QLabel* label(QWidget* parent, const QString& name, const QFont& font, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    return l;
}

// The designed size of the diagram; DiagramPicture may shrink to half of it (150 × 105) and never
// grows beyond it.
const QSize kDiagramSize(300, 210);

// The diagram picture: as large as designed when there is room, smaller in a small window, never
// distorted; drawn for the screen's pixel ratio so that it stays sharp.
class DiagramPicture : public QWidget {
public:
    explicit DiagramPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("imgDIA"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setMinimumSize(kDiagramSize / 2);
        setMaximumSize(kDiagramSize);
    }
    QSize sizeHint() const override { return kDiagramSize; }

protected:
    void paintEvent(QPaintEvent*) override {
        // The window's size is capped at the design and then fitted to its 300:210 aspect: a 400 ×
        // 150 cell gives 300 × 150 after boundedTo, then 214 × 150 after scaling.
        const QSize shown = kDiagramSize.scaled(size().boundedTo(kDiagramSize), Qt::KeepAspectRatio);
        const double ratio = devicePixelRatioF();
        // Whole device pixels only: at a fractional ratio a rounded-up size would lose the frame's last row.
        const QSize pixels(int(shown.width() * ratio), int(shown.height() * ratio));
        // The picture is rendered again only when its pixel size or the pixel ratio changes;
        // repaints at the same size reuse the cached pixmap.
        if (m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio) {
            m_picture = pictures::diagram(pixels);
            // With the ratio set, deviceIndependentSize is pixels / ratio: at 1.5, 214 × 150
            // becomes 321 × 225 pixels and is drawn as 214 × 150 again.
            m_picture.setDevicePixelRatio(ratio);
        }
        // At the bottom right of its cell, where the design puts it.
        QPainter p(this);
        const QSizeF drawn = m_picture.deviceIndependentSize();
        // The offsets are the cell's size minus the drawn size, so the picture's bottom-right
        // corner meets the cell's.
        p.drawPixmap(QPointF(width() - drawn.width(), height() - drawn.height()), m_picture);
    }

private:
    QPixmap m_picture;
};

} // namespace

mdiAUTOSTART::mdiAUTOSTART(int sprache, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mdiAUTOSTART"));
    setWindowTitle(kProductFamily);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 240, 244));
    pal.setColor(QPalette::WindowText, QColor(30, 52, 86));
    setPalette(pal);
    // Without auto-fill the Window colour set above would not be painted behind the children.
    setAutoFillBackground(true);
    build(sprache);
}

void mdiAUTOSTART::build(int sprache) {
    const clsADRESSE address(sprache);
    // Only 1 selects English captions; any other value gives the German ones.
    const bool en = sprache == 1;
    m_fraKOPF = new QFrame(this);
    m_fraKOPF->setObjectName(QStringLiteral("fraKOPF"));
    m_fraKOPF->setFrameShape(QFrame::Box);
    m_fraKOPF->setFrameShadow(QFrame::Sunken);
    const QString lines[4] = {
        address.FIRMA1(),
        address.STR() + QStringLiteral(", ") + address.PLZ(),
        (en ? QStringLiteral("Head of Found.: ") : QStringLiteral("Vorsitzender: ")) + address.VORSITZ(),
        (en ? QStringLiteral("Phone: ") : QStringLiteral("Telefon: ")) + address.TEL() +
            QStringLiteral(", ") + QStringLiteral("E-Mail: ") + address.EMAIL() + QStringLiteral(", ") +
            QStringLiteral("Internet: ") + address.URL(),
    };
    // One font per address line, by the same index as lines: the name largest, the contact line
    // smallest and not bold.
    const QFont fonts[4] = {arial(12, true), arial(9.75, true), arial(9.75, true), arial(8.25, false)};
    auto* addressLines = new QVBoxLayout;
    addressLines->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        m_lblKOPF[i] = label(m_fraKOPF, QStringLiteral("lblKOPF_%1").arg(i), fonts[i], lines[i]);
        addressLines->addWidget(m_lblKOPF[i]);
    }
    // The long contact line breaks in a narrow window instead of running under the emblem.
    m_lblKOPF[3]->setWordWrap(true);
    // The emblem starts without a picture; arrange gives it one once the text heights are known.
    m_imgZANT = label(m_fraKOPF, QStringLiteral("imgZANT"), font());
    m_imgZANT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* head = new QHBoxLayout(m_fraKOPF);
    // At 96 dpi these margins come to 10 px at the sides and 6 px at top and bottom.
    head->setContentsMargins(twips(150), twips(90), twips(150), twips(90));
    head->addLayout(addressLines, 1);
    // The address lines take stretch 1 and the emblem 0, so all spare width goes to the text.
    head->addWidget(m_imgZANT, 0, Qt::AlignRight | Qt::AlignVCenter);

    m_lblTITEL = label(this, QStringLiteral("lblTITEL"), arial(33, true), kProductTitle);
    m_lblUNTERTITEL = label(this, QStringLiteral("lblUNTERTITEL"), arial(33, true), kProductSubtitle);
    m_imgDIA = new DiagramPicture(this);
    m_lblVERSION = label(this, QStringLiteral("lblVERSION"), arial(18, false), versionCaption(sprache));
    m_pgbBERECHNEN = new QProgressBar(this);
    m_pgbBERECHNEN->setObjectName(QStringLiteral("pgbBERECHNEN"));
    m_pgbBERECHNEN->setRange(0, 100);
    m_pgbBERECHNEN->setValue(0);
    for (QLabel* l : {m_lblTITEL, m_lblUNTERTITEL, m_lblVERSION})
        l->setAttribute(Qt::WA_TranslucentBackground);
    m_lblTITEL->setAlignment(Qt::AlignCenter);
    m_lblUNTERTITEL->setAlignment(Qt::AlignCenter);

    // Progress bar above the version at the left, the picture at the right; the bar keeps its place
    // when hidden, so that showing it moves nothing.
    QSizePolicy keepPlace = m_pgbBERECHNEN->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_pgbBERECHNEN->setSizePolicy(keepPlace);
    m_pgbBERECHNEN->hide();
    auto* left = new QVBoxLayout;
    left->addStretch(1);
    left->addWidget(m_pgbBERECHNEN, 0, Qt::AlignLeft);
    // The gap between bar and version is twice the bar's hinted height, so showing the bar leaves
    // room below it.
    left->addSpacing(2 * m_pgbBERECHNEN->sizeHint().height());
    left->addWidget(m_lblVERSION, 0, Qt::AlignLeft);
    auto* bottom = new QHBoxLayout;
    // At 96 dpi 13 px on the left and 67 px on the right.
    bottom->setContentsMargins(twips(200), 0, twips(1000), 0);
    bottom->addLayout(left);
    bottom->addStretch(1);
    bottom->addWidget(m_imgDIA, 3, Qt::AlignRight | Qt::AlignBottom);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, twips(60), 0, twips(400));
    rows->setSpacing(twips(60));
    auto* headRow = new QHBoxLayout;
    // width() here is the widget's size before it is shown; arrange sets the real margins on every
    // resize.
    headRow->setContentsMargins(width() / 100, 0, width() / 100, 0);
    headRow->addWidget(m_fraKOPF);
    // Kept so arrange can change the head row's margins later.
    m_headRow = headRow;
    rows->addLayout(headRow);
    rows->addStretch(2);
    rows->addWidget(m_lblTITEL);
    rows->addWidget(m_lblUNTERTITEL);
    rows->addStretch(3);
    // Spare height is shared 2 : 3 : 4 between the gap above the title, the gap below it and the
    // bottom row.
    rows->addLayout(bottom, 4);
}

int mdiAUTOSTART::twips(double value) const {
    // Example: 150 twips at 96 dpi give qRound(150 × 96 / 1440) = 10 px. The vertical resolution
    // is used for horizontal values too.
    return qRound(value * logicalDpiY() / 1440.0);
}

void mdiAUTOSTART::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, then arrange uses the new width().
    QWidget::resizeEvent(event);
    arrange();
}

// What follows the window's size beyond the layout: the frame's side margins (1 % of the width each),
// the emblem's height and the progress bar's width.
void mdiAUTOSTART::arrange() {
    const int W = width();
    m_headRow->setContentsMargins(W / 100, 0, W / 100, 0);
    int textHeight = 0;
    for (QLabel* l : m_lblKOPF)
        textHeight += l->sizeHint().height();
    // The emblem is 85 % of the frame's height: with address lines totalling 70 px and 6 px
    // margins, 0.85 × 82 rounds to 70 px.
    const int logoHeight = qRound(0.85 * (textHeight + 2 * twips(90)));
    if (m_imgZANT->pixmap().height() != logoHeight) // drawn once per frame height
        m_imgZANT->setPixmap(pictures::institutionLogo(logoHeight));
    // The lower bound of 1 keeps the fixed width positive in a window narrower than 4 px.
    m_pgbBERECHNEN->setFixedWidth(std::max(1, W / 4));
}

void mdiAUTOSTART::showProgress() {
    m_pgbBERECHNEN->show();
}

void mdiAUTOSTART::hideProgress() {
    m_pgbBERECHNEN->hide();
}

void mdiAUTOSTART::setProgress(int percent) {
    // Values outside the range are clamped: 150 becomes 100, −5 becomes 0.
    m_pgbBERECHNEN->setValue(std::clamp(percent, 0, 100));
}

int mdiAUTOSTART::progress() const {
    return m_pgbBERECHNEN->value();
}

bool mdiAUTOSTART::progressShown() const {
    // isHidden reports only whether the bar was hidden, so the answer holds even while the start
    // screen itself is not on screen.
    return !m_pgbBERECHNEN->isHidden();
}

QString mdiAUTOSTART::title() const {
    return m_lblTITEL->text();
}

QString mdiAUTOSTART::subtitle() const {
    return m_lblUNTERTITEL->text();
}

QString mdiAUTOSTART::version() const {
    return m_lblVERSION->text();
}

} // namespace talur
