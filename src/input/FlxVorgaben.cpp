/*
 * Edits the device configurations stored in the presets database. load() fills the cached list.
 * texts() and emptyTexts() turn a configuration into the dialog's strings, and parse() turns them
 * back with checks field by field. save() and remove() write through FlxDeviceConfig and then
 * reload the list. m_message holds the last failure. Around each write the run's presets
 * connection is closed, and it is reopened afterwards only if it was open before.
 */
#include "input/FlxVorgaben.h"

#include "input/FlxDeviceClean.h"
#include "platform/core/RunError.h"
#include "records/RunContext.h"

namespace talur {

namespace {

// Only whole numbers are accepted, with blanks around them allowed; "3.0" or an empty text gives
// nullopt.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

bool FlxVorgabeTexte::Zeile::empty() const {
    // Prefix, suffix and format are not trimmed, so a single blank in one of them makes the row
    // count as filled.
    return SPALTE.trimmed().isEmpty() && POSITION.trimmed().isEmpty() && PRAEFIX.isEmpty() &&
           SUFFIX.isEmpty() && FAKTOR.trimmed().isEmpty() && FORMAT.isEmpty();
}

FlxVorgaben::FlxVorgaben(RunContext& context) : m_context(context) {}

QString FlxVorgaben::presetsPath() const {
    return m_context.presetsPath();
}

bool FlxVorgaben::fail(const QString& message) {
    m_message = message;
    return false;
}

bool FlxVorgaben::load() {
    m_message.clear();
    try {
        // On failure the old list is dropped, so configurations() never shows stale entries next
        // to an error.
        m_configs = FlxDeviceConfig::loadAll(presetsPath());
    } catch (const RunError& e) {
        m_configs.clear();
        return fail(e.description());
    }
    return true;
}

int FlxVorgaben::indexOf(int IDK) const {
    for (size_t i = 0; i < m_configs.size(); ++i)
        if (m_configs[i].IDK == IDK)
            return int(i);
    return -1;
}

FlxVorgabeTexte FlxVorgaben::texts(const FlxDeviceConfig& c) const {
    FlxVorgabeTexte t;
    t.IDK = c.IDK;
    t.AKVK = c.AKVK;
    // A ZL of 0 or less shows as an empty field, which parse() reads back as 0.
    t.ZL = c.ZL > 0 ? QString::number(c.ZL) : QString();
    t.DATUM = c.DATUM;
    t.UHRZEIT = c.UHRZEIT;
    t.KENZ1NR = c.KENZ1NR;
    t.KENZ1KZ = c.KENZ1KZ;
    t.TZS = c.TZS;
    t.TZZ = c.TZZ;
    const QString separator =
        m_context.DEZIMALPUNKT().isEmpty() ? QStringLiteral(".") : m_context.DEZIMALPUNKT();
    for (const FlxQuantity& q : c.quantities) {
        QString faktor = QString::number(q.FAKTOR, 'g', 7);
        faktor.replace(QLatin1Char('.'), separator);
        // A negative position shows as an empty field; parse() maps an empty field back to -1.
        t.zeilen.push_back({q.SPALTE, q.POSITION >= 0 ? QString::number(q.POSITION) : QString(), q.PRAEFIX,
                            q.SUFFIX, faktor, q.FORMAT});
    }
    return t;
}

FlxVorgabeTexte FlxVorgaben::emptyTexts() {
    FlxVorgabeTexte t;
    t.zeilen.resize(1);
    return t;
}

bool FlxVorgaben::parse(const FlxVorgabeTexte& t, FlxDeviceConfig& config) {
    m_message.clear();
    using K = FlxDeviceFault::Kind;
    const int sprache = m_context.SPRACHE();
    FlxDeviceConfig c;
    c.IDK = t.IDK;
    c.AKVK = t.AKVK.trimmed();
    const std::optional<int> zl = wholeNumber(t.ZL);
    // An empty or non-numeric ZL is refused only when AKVK is set; the fault reports the range 1
    // .. 32767.
    if (!zl && !c.AKVK.isEmpty())
        return fail(FlxDeviceFault{K::Range, QStringLiteral("ZL"), 0, 1, 32767}.text(sprache));
    c.ZL = zl.value_or(0);
    c.DATUM = t.DATUM.trimmed();
    c.UHRZEIT = t.UHRZEIT.trimmed();
    c.KENZ1NR = t.KENZ1NR.trimmed();
    // Marker and separators may be blanks themselves: taken as typed.
    c.KENZ1KZ = t.KENZ1KZ;
    c.TZS = t.TZS;
    c.TZZ = t.TZZ;
    // n counts only the filled rows, so a fault names the quantity by its place among those rows,
    // not among all rows.
    int n = 0;
    for (const FlxVorgabeTexte::Zeile& z : t.zeilen) {
        if (z.empty())
            continue;
        ++n;
        FlxQuantity q;
        q.SPALTE = z.SPALTE.trimmed();
        const std::optional<int> position = wholeNumber(z.POSITION);
        // Same rule as for ZL: a position is required only when a column name is given, and its
        // fault reports the range 0 .. ZL − 1.
        if (!position && !q.SPALTE.isEmpty())
            return fail(
                FlxDeviceFault{K::Range, QStringLiteral("POSITION"), n, 0, std::max(c.ZL - 1, 0)}.text(
                    sprache));
        q.POSITION = position.value_or(-1);
        q.PRAEFIX = z.PRAEFIX;
        q.SUFFIX = z.SUFFIX;
        q.FORMAT = z.FORMAT;
        if (!z.FAKTOR.trimmed().isEmpty()) {
            const std::optional<double> f = FlxDeviceClean::deviceNumber(z.FAKTOR.trimmed());
            if (!f)
                return fail(FlxDeviceFault{K::Number, QStringLiteral("FAKTOR"), n}.text(sprache));
            q.FAKTOR = *f;
        }
        c.quantities.push_back(q);
    }
    // check() runs last, over the whole configuration. config is assigned only when everything
    // passed, so any failure leaves it untouched.
    if (const FlxDeviceFault f = c.check())
        return fail(f.text(sprache));
    config = std::move(c);
    return true;
}

void FlxVorgaben::reopenPresets(bool wasOpen) {
    // There is nothing to do when the connection was closed before, or is already open again.
    if (!wasOpen || m_context.cnnX_V.isOpen())
        return;
    try {
        m_context.cnnX_V.openReadOnly(presetsPath());
    } catch (const RunError& e) {
        // The write stands; the import reports the closed connection when it needs it.
        if (m_message.isEmpty())
            m_message = e.description();
    }
}

int FlxVorgaben::save(const FlxVorgabeTexte& texts) {
    FlxDeviceConfig config;
    if (!parse(texts, config))
        return 0;
    const bool wasOpen = m_context.cnnX_V.isOpen();
    m_context.cnnX_V.close();
    int idk = 0;
    try {
        idk = config.store(presetsPath(), m_context.SPRACHE(), FlxDeviceConfig::SameName::Refuse);
    } catch (const RunError& e) {
        m_message = e.description();
    }
    // The connection is reopened even when the store failed, so the run gets it back in either
    // case.
    reopenPresets(wasOpen);
    if (idk > 0) {
        // load() clears m_message, so a reopen failure is saved first and restored unless the
        // reload reports its own failure, which then takes precedence.
        const QString reopenFailure = m_message;
        load();
        if (m_message.isEmpty())
            m_message = reopenFailure;
    }
    return idk;
}

bool FlxVorgaben::remove(int IDK) {
    m_message.clear();
    const bool wasOpen = m_context.cnnX_V.isOpen();
    m_context.cnnX_V.close();
    bool done = false;
    try {
        FlxDeviceConfig::remove(presetsPath(), IDK);
        done = true;
    } catch (const RunError& e) {
        m_message = e.description();
    }
    reopenPresets(wasOpen);
    // After a successful delete the list is read again, so indexOf() no longer finds the removed
    // key.
    if (done)
        load();
    return done;
}

} // namespace talur
