/*
 * Stores the input form through EingabeSpeichern, using the view's fields and callbacks; only a
 * stored result refreshes the record panel, marks the copy changed and closes the form.
 */
#include "shell/FormStore.h"

#include "input/EingabeSpeichern.h"

namespace talur {

bool FormStore::store(int sprache) {
    if (!m_view.hasInputForm() || m_storing)
        return false;
    m_storing = true;
    // Clears m_storing on every exit, including a failed store and any exception.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_storing};

    SpeicherAuftrag auftrag;
    auftrag.KEN = m_view.formKEN();
    auftrag.KOM = m_view.formKOM();
    auftrag.titel = m_view.okCaption();
    auftrag.sprache = sprache;
    auftrag.speichern = [this](int32_t id) { return m_view.transferForm(id); };
    auftrag.pruefen = [this] { return m_view.checkForm(); };
    if (EingabeSpeichern(m_cnn).ausfuehren(auftrag) != SpeicherErgebnis::Gespeichert)
        return false;
    m_view.refreshRecordPanel();
    m_view.setChanged(true);
    m_view.closeInputForm();
    return true;
}

} // namespace talur
