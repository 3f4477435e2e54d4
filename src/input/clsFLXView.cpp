// Grid editor: the header drawn over the fixed row, the tooltip per column, and the fonts.
#include "input/FlxGuard.h"
#include "input/FlxHeader.h"
#include "input/clsFLX.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/TextMapping.h"
#include "platform/grid/GridControl.h"

#include <QComboBox>
#include <QLineEdit>

namespace talur {

namespace {

// Hidden columns are left out. The second header line comes from ELST2 when it is present and is
// empty otherwise.
std::vector<FlxHeaderColumn> visibleColumns(const GridControl& g, const FlxColumns& cols) {
    std::vector<FlxHeaderColumn> out;
    for (int c = 0; c < g.cols(); ++c)
        if (g.colVisible(c))
            out.push_back({c, g.colWidth(c), cols.header(c),
                           cols.ELST2 ? FlxColumns::textAt(*cols.ELST2, c) : QString()});
    return out;
}

} // namespace

void clsFLX::BESCHRIFTEN() {
    // Without a picture box or header texts nothing is drawn.
    if (!m_pic || m_cols.ELST1.empty())
        return;
    std::vector<FlxHeaderColumn> columns;
    int width = 0, height = 0, area = 0;
    // The steps run in order: measure the visible columns, place and prepare the picture box, draw
    // the header, then apply the alignment.
    flxGuard("MSFlexGrid / Text", {
        [&] {
            GridControl& g = grid();
            columns = visibleColumns(g, m_cols);
            area = g.cellAreaWidth();
            width = flxHeaderWidth(columns, area);
            height = g.rowHeight(0);
        },
        [&] {
            GridControl& g = grid();
            QWidget* parent = m_pic->parentWidget();
            const QPoint origin = g.cellAreaOrigin();
            // When the picture box's parent is the grid or contains it, the cell origin is mapped
            // directly. Otherwise it goes through global coordinates, and without a parent the
            // origin is used as is.
            const QPoint at = parent && (parent == &g || parent->isAncestorOf(&g))
                                  ? g.mapTo(parent, origin)
                                  : (parent ? parent->mapFromGlobal(g.mapToGlobal(origin)) : origin);
            // Each side is at least 1 pixel, even with no visible column.
            m_pic->setGeometry(at.x(), at.y(), std::max(width, 1), std::max(height, 1));
            m_pic->raise();
            m_pic->setScaleMillimetres();
            m_pic->setBackColor(g.backColorFixed());
            m_pic->setForeColor(g.foreColor());
            m_pic->setFont(m_font);
            m_pic->clear();
        },
        [&] {
            // The last argument is pixels per millimetre; for example, 96 dpi gives about 3.78.
            drawFlxHeader(*m_pic, columns, m_cols.ELST2.has_value(), height, area, m_pic->logicalDpiX() / 25.4);
        },
        [&] { applyAlignment(); },
    });
}

void clsFLX::TOOLTIP(float X, float /*Y*/) {
    flxGuard("MSFlexGrid / ToolTip", {[&] {
                  GridControl& g = grid();
                  const auto columns = visibleColumns(g, m_cols);
                  // A position outside every visible column gives -1 and an empty tooltip.
                  const int i = flxColumnAt(columns, X);
                  const QString tip = i < 0 ? QString() : FlxColumns::textAt(m_cols.ELSTTT, columns[size_t(i)].column);
                  g.setToolTip(tip);
                  if (m_pic)
                      m_pic->setToolTip(tip);
              }});
}

void clsFLX::SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART, int16_t SCHRIFTGROESSE, int16_t FETT,
                                  int16_t UNTERSTRICHEN, int16_t KURSIV, ColorRef FARBE) {
    flxGuard("MSFlexGrid / Schrifteinstellungen", {
        [&] {
            m_font = FontSpec{};
            // An empty name becomes Arial, and a size below 1 becomes 11.
            m_font.name = SCHRIFTART.isEmpty() ? QStringLiteral("Arial") : SCHRIFTART;
            m_font.size = SCHRIFTGROESSE < 1 ? 11 : SCHRIFTGROESSE;
            m_font.bold = FETT != 0;
            // Weight 700 goes with bold and 400 with normal.
            m_font.weight = FETT != 0 ? 700 : 400;
            m_font.italic = KURSIV != 0;
            m_font.underline = UNTERSTRICHEN != 0;
        },
        [&] {
            QFont font(platformFontFamily(m_font.name));
            font.setPointSizeF(m_font.size);
            font.setBold(m_font.bold);
            font.setItalic(m_font.italic);
            font.setUnderline(m_font.underline);
            grid().setCellFont(font);
            // A colour below 1 becomes 0.
            grid().setForeColor(FARBE < 1 ? 0 : FARBE);
        },
        [&] {
            GridControl& g = grid();
            if (g.rows() > 0)
                g.setRowHeight(0, g.defaultRowHeight() * (m_cols.ELST2 ? 2 : 1));
        },
        [&] {
            const QFont font = grid().font();
            // The edit box and the combo box take the grid's font, so editing in place looks like
            // the cells.
            if (m_txt)
                m_txt->setFont(font);
            if (m_cbo)
                m_cbo->setFont(font);
        },
    });
}

} // namespace talur
