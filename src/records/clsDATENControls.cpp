// Record data access: single values between the selected row and a form control.
// Readers hand conversion errors that arise after the read (a value the control cannot take) to the caller.
#include "records/clsDATEN.h"

#include "records/DatenControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace talur {

namespace {

// Text is wrapped as a String Variant so that SPALTESCHREIBEN stores an empty text as NULL.
Variant text(const QString& value) {
    return Variant(value);
}

// Thrown inside an apply function after readOne, so the run error reaches the caller of the DTF
// method.
[[noreturn]] void invalidValue() {
    throw runError(err::InvalidPropertyValue);
}

// A list index from the table: -1 (no selection) up to the last entry.
int listIndex(const Variant& value, int count) {
    const int index = value.toInt16();
    if (index < -1 || index >= count)
        invalidValue();
    return index;
}

// Applies a value read from the table to a control; a failed read (already reported) leaves it as it was.
template <class Apply>
bool showRead(const std::optional<Variant>& value, Apply apply) {
    // Gives false only when readOne failed. An error thrown by apply is not caught here.
    if (!value)
        return false;
    apply(*value);
    return true;
}

template <class Control>
bool showText(const std::optional<Variant>& value, Control& control) {
    return showRead(value, [&](const Variant& read) { control.setText(read.toText()); });
}

} // namespace

// --- control to table ---------------------------------------------------------------------------------

bool clsDATEN::DFTC(const QString& SPV, const QCheckBox& chkX, const Selection& sel) {
    // Stores what checkBoxValue gives for the box, while DFTCC stores the caption instead.
    return writeOne(SPV, Variant(checkBoxValue(chkX)), sel);
}
bool clsDATEN::DFTCC(const QString& SPV, const QCheckBox& chkX, const Selection& sel) {
    return writeOne(SPV, text(chkX.text()), sel);
}
bool clsDATEN::DFTCV(const QString& SPV, const QCheckBox& chkX, const Selection& sel) {
    return DFTC(SPV, chkX, sel);
}

bool clsDATEN::DFTI(const QString& SPV, const QListWidget& lstX, const Selection& sel) {
    // No selection gives the empty text, which is stored as NULL.
    const QListWidgetItem* item = lstX.item(lstX.currentRow());
    return writeOne(SPV, text(item ? item->text() : QString()), sel);
}
bool clsDATEN::DFTIL(const QString& SPV, const QListWidget& lstX, const Selection& sel) {
    // currentRow() is -1 when no row is current, and it is stored as -1.
    return writeOne(SPV, Variant(int16_t(lstX.currentRow())), sel);
}
bool clsDATEN::DFTIS(const QString& SPV, const QListWidget& lstX, const Selection& sel) {
    return DFTI(SPV, lstX, sel);
}

bool clsDATEN::DFTL(const QString& SPV, const QLabel& lblX, const Selection& sel) {
    return writeOne(SPV, text(lblX.text()), sel);
}
bool clsDATEN::DFTLC(const QString& SPV, const QLabel& lblX, const Selection& sel) {
    return DFTL(SPV, lblX, sel);
}
bool clsDATEN::DFTLI(const QString& SPV, const QLabel& lblX, const Selection& sel) {
    const int index = controlIndex(lblX);
    if (index < 0) { // a label outside a control array has no index to store
        // The failure message is shown with an empty value text, and nothing is written.
        showWriteFailure(SPV, Variant());
        return false;
    }
    return writeOne(SPV, Variant(int16_t(index)), sel);
}

bool clsDATEN::DFTM(const QString& SPV, const QComboBox& cboX, const Selection& sel) {
    return writeOne(SPV, text(cboX.currentText()), sel);
}
bool clsDATEN::DFTML(const QString& SPV, const QComboBox& cboX, const Selection& sel) {
    // currentIndex() is -1 for an empty combo box or one with nothing selected.
    return writeOne(SPV, Variant(int16_t(cboX.currentIndex())), sel);
}
bool clsDATEN::DFTMS(const QString& SPV, const QComboBox& cboX, const Selection& sel) {
    const int index = cboX.currentIndex();
    // This stores the current entry's text, not the edit text, so text typed into an editable
    // combo box is not stored. With no entry selected, a default-constructed Variant is written.
    return writeOne(SPV, index >= 0 ? text(cboX.itemText(index)) : Variant(), sel);
}
bool clsDATEN::DFTMT(const QString& SPV, const QComboBox& cboX, const Selection& sel) {
    return DFTM(SPV, cboX, sel);
}

bool clsDATEN::DFTO(const QString& SPV, const QRadioButton& optX, const Selection& sel) {
    // The checked state is stored as a boolean, while DFTOC stores the caption.
    return writeOne(SPV, Variant(optX.isChecked()), sel);
}
bool clsDATEN::DFTOC(const QString& SPV, const QRadioButton& optX, const Selection& sel) {
    return writeOne(SPV, text(optX.text()), sel);
}
bool clsDATEN::DFTOV(const QString& SPV, const QRadioButton& optX, const Selection& sel) {
    return DFTO(SPV, optX, sel);
}

bool clsDATEN::DFTT(const QString& SPV, const QLineEdit& txtX, const Selection& sel) {
    return writeOne(SPV, text(txtX.text()), sel);
}
bool clsDATEN::DFTTT(const QString& SPV, const QLineEdit& txtX, const Selection& sel) {
    return DFTT(SPV, txtX, sel);
}

// --- table to control ---------------------------------------------------------------------------------

bool clsDATEN::DTFC(const QString& SPV, QCheckBox& chkX, const Selection& sel) {
    return showRead(readOne(SPV, sel), [&](const Variant& value) {
        setCheckBoxValue(chkX, value.toInt16());
    });
}
bool clsDATEN::DTFCC(const QString& SPV, QCheckBox& chkX, const Selection& sel) {
    return showText(readOne(SPV, sel), chkX);
}
bool clsDATEN::DTFCV(const QString& SPV, QCheckBox& chkX, const Selection& sel) {
    return DTFC(SPV, chkX, sel);
}

bool clsDATEN::DTFI(const QString& SPV, QListWidget& lstX, const Selection& sel) {
    return showRead(readOne(SPV, sel), [&](const Variant& value) {
        // The value is appended as a new entry, so each call makes the list one entry longer.
        lstX.addItem(value.toText());
    });
}
bool clsDATEN::DTFIL(const QString& SPV, QListWidget& lstX, const Selection& sel) {
    return showRead(readOne(SPV, sel), [&](const Variant& value) {
        // An empty list is left alone without checking the value. A non-empty list raises
        // InvalidPropertyValue for an index out of range.
        if (lstX.count() > 0)
            lstX.setCurrentRow(listIndex(value, lstX.count()));
    });
}
bool clsDATEN::DTFIS(const QString& SPV, QListWidget& lstX, const Selection& sel) {
    return DTFI(SPV, lstX, sel);
}

bool clsDATEN::DTFL(const QString& SPV, QLabel& lblX, const Selection& sel) {
    return showText(readOne(SPV, sel), lblX);
}
bool clsDATEN::DTFLC(const QString& SPV, QLabel& lblX, const Selection& sel) {
    return DTFL(SPV, lblX, sel);
}

bool clsDATEN::DTFM(const QString& SPV, QComboBox& cboX, const Selection& sel) {
    return showRead(readOne(SPV, sel), [&](const Variant& value) {
        const QString shown = value.toText();
        // An editable combo box takes any text. For example, with entries "A" and "B", the value
        // "B" selects index 1, the empty text clears the selection, and "C" raises
        // InvalidPropertyValue.
        if (!isDropDownList(cboX)) {
            cboX.setEditText(shown);
            return;
        }
        // A drop-down list can only show one of its entries (or none).
        const int index = shown.isEmpty() ? -1 : cboX.findText(shown, Qt::MatchExactly);
        if (!shown.isEmpty() && index < 0)
            invalidValue();
        cboX.setCurrentIndex(index);
    });
}
bool clsDATEN::DTFML(const QString& SPV, QComboBox& cboX, const Selection& sel) {
    return showRead(readOne(SPV, sel), [&](const Variant& value) {
        if (cboX.count() > 0)
            cboX.setCurrentIndex(listIndex(value, cboX.count()));
    });
}
bool clsDATEN::DTFMS(const QString& SPV, QComboBox& cboX, const Selection& sel) {
    return showRead(readOne(SPV, sel), [&](const Variant& value) {
        // The value is appended as a new entry instead of selecting an existing one.
        cboX.addItem(value.toText());
    });
}
bool clsDATEN::DTFMT(const QString& SPV, QComboBox& cboX, const Selection& sel) {
    // Unlike DTFM, a text with no matching entry raises nothing and leaves the current selection
    // unchanged. The first exactly equal entry is the one selected.
    return showRead(readOne(SPV, sel), [&](const Variant& value) {
        const QString shown = value.toText();
        if (!isDropDownList(cboX)) {
            cboX.setEditText(shown);
            return;
        }
        for (int i = 0; i < cboX.count(); ++i)
            if (cboX.itemText(i) == shown) {
                cboX.setCurrentIndex(i);
                break;
            }
    });
}

bool clsDATEN::DTFO(const QString& SPV, QRadioButton& optX, const Selection& sel) {
    return showRead(readOne(SPV, sel), [&](const Variant& value) {
        // The value is taken as a boolean through toBool.
        setOptionValue(optX, value.toBool());
    });
}
bool clsDATEN::DTFOC(const QString& SPV, QRadioButton& optX, const Selection& sel) {
    return showText(readOne(SPV, sel), optX);
}
bool clsDATEN::DTFOV(const QString& SPV, QRadioButton& optX, const Selection& sel) {
    return DTFO(SPV, optX, sel);
}

bool clsDATEN::DTFT(const QString& SPV, QLineEdit& txtX, const Selection& sel) {
    return showText(readOne(SPV, sel), txtX);
}
bool clsDATEN::DTFTT(const QString& SPV, QLineEdit& txtX, const Selection& sel) {
    return DTFT(SPV, txtX, sel);
}

} // namespace talur
