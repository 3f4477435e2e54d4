#pragma once
// The grid editor: turns a read-only grid into an input table. It places an edit box or an edit combo over
// the current cell, checks the value on commit, numbers the index columns, inserts and removes rows,
// copies and pastes blocks through the clipboard, fills a block by dragging the cell's handle, draws a
// two-line header over the fixed row and shows a tooltip per column.
//
// The owner binds the controls, describes the columns through the lists and forwards the events of the grid
// and of the edit box to the methods (FlxEvents does that as the input form needs it). Every public routine
// reports a failure in the classic error box with its own title; OK goes on, Cancel leaves the routine.
// Positions (X) are pixels: BEARBEITEN's relative to the grid, TOOLTIP's relative to the cell area.
#include "input/FlxColumns.h"
#include "input/FlxImportProgress.h"
#include "input/FlxNumbering.h"
#include "platform/core/DialogService.h"
#include "platform/draw/PictureBox.h"
#include "platform/grid/GridControl.h"

#include <QComboBox>
#include <QLineEdit>

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace talur {

class RunContext;
struct FlxPasteBlock;

class clsFLX {
public:
    clsFLX();
    ~clsFLX();
    clsFLX(const clsFLX&) = delete;
    clsFLX& operator=(const clsFLX&) = delete;

    // --- bound controls ---
    GridControl* EFLX() const { return m_grid; }
    void setEFLX(GridControl* grid);
    QLineEdit* ETXT() const { return m_txt; }
    void setETXT(QLineEdit* txt);
    QComboBox* ECBO() const { return m_cbo; }
    void setECBO(QComboBox* cbo);
    PictureBox* EPIC() const { return m_pic; }
    void setEPIC(PictureBox* pic);
    // The companion whose grid repeats row insertions and removals; reading creates an empty one.
    clsFLX& EFLXK();
    void setEFLXK(clsFLX* companion); // not owned

    // --- column lists (one element per column) ---
    const FlxList& ELSB() const { return m_cols.ELSB; }
    void setELSB(const FlxList& widthsMm); // sets the column count and discards the configuration
    const FlxList& ELST1() const { return m_cols.ELST1; }
    void setELST1(const FlxList& v);
    const std::optional<FlxList>& ELST2() const { return m_cols.ELST2; }
    void setELST2(const FlxList& v);
    const FlxList& ELSTTT() const { return m_cols.ELSTTT; }
    void setELSTTT(const FlxList& v);
    const FlxList& ELSTYP() const { return m_cols.ELSTYP; }
    void setELSTYP(const FlxList& v);
    const FlxList& ELFORMAT() const { return m_cols.ELFORMAT; }
    void setELFORMAT(const FlxList& v);
    const FlxList& ELA() const { return m_cols.ELA; }
    void setELA(const FlxList& v);
    const FlxList& ELMIN() const { return m_cols.ELMIN; }
    void setELMIN(const FlxList& v);
    const FlxList& ELMAX() const { return m_cols.ELMAX; }
    void setELMAX(const FlxList& v);
    QStringList ELCBO(int INDEX) const;
    void setELCBO(int INDEX, const QStringList& entries);
    const std::optional<FlxList>& ELSELEK() const { return m_cols.ELSELEK; }
    void setELSELEK(const FlxList& v);
    // Start numbers of the index levels and end numbers of levels 2 and 3 (none, one, two or three values).
    const std::vector<int16_t>& ELINDEXMIN() const { return m_indexMin; }
    void setELINDEXMIN(const std::vector<int16_t>& v);
    const std::vector<int16_t>& ELINDEXMAX() const { return m_indexMax; }
    void setELINDEXMAX(const std::vector<int16_t>& v);

    // --- settings ---
    bool EBOH() const { return m_eboh; }
    void setEBOH(bool v);
    int16_t EDET() const { return m_edet; }
    void setEDET(int16_t v);
    QString EDETE() const { return m_edete; }
    void setEDETE(const QString& v);
    int16_t EZNR() const { return m_eznr; }
    int16_t ESNR() const { return m_esnr; }
    // Cell text by column and row; out of the grid: the error box, and empty text.
    QString EMATRIX(int16_t SPALTENR, int16_t ZEILENR) const;
    void setEMATRIX(int16_t SPALTENR, int16_t ZEILENR, const QString& text);

    // --- methods ---
    // 13 Enter on the grid, -1 Copy, -2 mouse-down at X, 0 double click, else a typed character.
    void BEARBEITEN(int16_t BOB, float X);
    // 13 or 0 commit, -1 Paste, -2 mouse-up (fill), else nothing.
    void EINFUEGEN(int16_t BOE);
    void ZEILEEINFUEGEN();
    void ZEILEENTFERNEN();
    void NUMMERIEREN();
    void BESCHRIFTEN();
    void TOOLTIP(float X, float Y);
    void SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART, int16_t SCHRIFTGROESSE, int16_t FETT,
                              int16_t UNTERSTRICHEN, int16_t KURSIV, ColorRef FARBE);
    void AKTUALISIEREN();

    // Escape in the edit box or the edit combo: closes it and leaves the cell as it was.
    void ABBRECHEN();

    // Is the edit box or the edit combo open?
    bool editing() const;

    // --- measurement files ---
    // The run context whose presets database holds the device configurations (not owned).
    void setRunContext(RunContext* context) { m_context = context; }
    // Fills the grid from a device's text file by the device configuration AKVK; true when the whole file
    // was read. The file is read whole before a row is placed: a value that is no number the record can
    // store refuses the import, and rows beyond what a record holds are thinned with the row filter or
    // refused. Rows read before a Cancel on a damaged record or a fault of the file are placed; a stop the
    // user confirmed leaves the grid as it was.
    bool IMPORTIEREN(const QString& AKVK, const QString& DATEI);
    // The import's progress: the owner shows it and passes the user's Escape on.
    FlxImportProgress& importProgress() { return m_importProgress; }
    // The data rows a record holds: its row numbers are 16-bit.
    static constexpr int kMaxRows = 32767;
    // Asks for a range of data rows (counted from 0) and a reduced row count, and thins the range out.
    void ZEILENFILTER();

private:
    GridControl& grid() const; // throws 91 without a grid
    void applyWidths();
    void applyHeaders();
    void applyTypes();
    void applyAlignment();
    void renumber();
    void beginEdit(int16_t BOB);
    void commit();
    void closeEditors();
    // Rewrites a value cell in the one form it shows numbers in (FlxFormat), whoever set its text.
    void keepCellForm(int row, int col);
    bool checkAndFormat(QString& text, int col) const;
    void placeOverCell(QWidget* editor, bool withHeight) const;
    void paste();
    QString pastedAsTyped(const FlxPasteBlock& block, int left) const;
    void fill();
    void appendRowOnEnter();
    void growRows(int count);
    void insertRow();
    void removeRow();
    void setGridWithoutRows(bool withoutRows);
    void greyWithoutRows();
    double pixelsPerMm() const;
    bool importFile(const QString& AKVK, const QString& DATEI);
    int importStartRow() const;
    // The rows of the file to keep when `rows` do not fit into `room`: empty to keep all, nullopt to place
    // nothing.
    std::optional<std::vector<bool>> importThinning(qint64 rows, qint64 room);
    // Keeps the data rows marked in keep (one flag per data row), here and in the companion's grid.
    void keepRows(const std::vector<bool>& keep);

    QPointer<GridControl> m_grid;
    QPointer<QLineEdit> m_txt;
    QPointer<QComboBox> m_cbo;
    QPointer<PictureBox> m_pic;
    clsFLX* m_companion = nullptr;
    std::unique_ptr<clsFLX> m_ownCompanion;

    FlxColumns m_cols;
    FlxIndexLevels m_levels;
    FlxColumns::Kinds m_kinds;
    std::vector<int16_t> m_indexMin, m_indexMax;
    bool m_eboh = true;
    int16_t m_edet = -1;
    QString m_edete = QStringLiteral("mm");
    int16_t m_eznr = 0;
    int16_t m_esnr = 0;
    FontSpec m_font;
    bool m_committing = false;
    bool m_keepingForm = false;
    QMetaObject::Connection m_cellWatch;
    RunContext* m_context = nullptr;
    FlxImportProgress m_importProgress;
};

} // namespace talur
