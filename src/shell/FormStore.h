#pragma once
// The input form's command panel OK without its window: the form is stored under its record key
// (EingabeSpeichern); once stored, the record panel follows, the working copy counts as changed and the
// form ends. A second OK while the first one stores (the transfers let window messages run) is passed over.
#include <QString>
#include <cstdint>

namespace talur {

class Connection;

class FormStoreView {
public:
    virtual ~FormStoreView() = default;
    virtual bool hasInputForm() const = 0;
    // The form's identifier and comment as typed.
    virtual QString formKEN() const = 0;
    virtual QString formKOM() const = 0;
    // The form's checks of its values; false after the form said why.
    virtual bool checkForm() = 0;
    // The form's transfer under a key; false after a failed one.
    virtual bool transferForm(int32_t id) = 0;
    // The OK panel's text: the title of the question and of the refusals.
    virtual QString okCaption() const = 0;
    virtual void refreshRecordPanel() = 0;
    virtual void setChanged(bool changed) = 0;
    virtual void closeInputForm() = 0;
};

class FormStore {
public:
    FormStore(Connection& cnnX, FormStoreView& view) : m_cnn(cnnX), m_view(view) {}

    // True when the record was stored and the form ended.
    bool store(int sprache);

private:
    Connection& m_cnn;
    FormStoreView& m_view;
    bool m_storing = false;
};

} // namespace talur
