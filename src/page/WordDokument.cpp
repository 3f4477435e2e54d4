/*
 * Builds a .docx package in memory. contentTypes, paketBeziehungen, dokument and
 * dokumentBeziehungen each write one XML part through Xml; datei zips these parts with the PNGs
 * through ZipImSpeicher, and speichern writes the bytes through QSaveFile. The picture index ties
 * the parts together: picture i is stored as word/media/image{i+1}.png, has the relationship id
 * rIdBild{i+1} in document.xml.rels and is embedded by that id in document.xml. For this reason,
 * every part walks m_bilder in the same order.
 */
#include "page/WordDokument.h"

#include "platform/core/RunError.h"

#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <zip.h>

namespace talur {

namespace {

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString kRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kRelTypen =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// English metric units: 36,000 to the millimetre.
QString emu(double mm) {
    return QString::number(std::llround(std::max(mm, 0.0) * 36000.0));
}

// Index 0 gives "rIdBild1"; the same id must appear in dokumentBeziehungen and in the picture's
// blip, or the picture has no target.
QString bildId(int index) {
    return QStringLiteral("rIdBild%1").arg(index + 1);
}

// m_text is declared before m_w, so the buffer exists when m_w is constructed with its address;
// reordering these members breaks that. fertig closes any still-open elements and should be called
// once, after all writing.
class Xml {
public:
    Xml() : m_w(&m_text) {
        m_w.setAutoFormatting(false);
        m_w.writeStartDocument(QStringLiteral("1.0"), true);
    }
    QXmlStreamWriter& w() { return m_w; }
    QByteArray fertig() {
        m_w.writeEndDocument();
        return m_text;
    }

private:
    QByteArray m_text;
    QXmlStreamWriter m_w;
};

// The attributes follow writeEmptyElement directly, while the element is still open for
// attributes; the names carry no namespace.
void element(QXmlStreamWriter& w, const QString& ns, const QString& name,
             std::initializer_list<std::pair<const char*, QString>> attribute) {
    w.writeEmptyElement(ns, name);
    for (const auto& [schluessel, wert] : attribute)
        w.writeAttribute(QString::fromLatin1(schluessel), wert);
}

// xml:space="preserve" keeps leading and trailing blanks of the title in the paragraph.
void textAbsatz(QXmlStreamWriter& w, const QString& text) {
    w.writeStartElement(kW, QStringLiteral("p"));
    w.writeStartElement(kW, QStringLiteral("r"));
    w.writeStartElement(kW, QStringLiteral("t"));
    w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    w.writeCharacters(text);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
}

// The same cx and cy are written both to the inline extent and to the shape transform, so both
// sizes agree. docPr and cNvPr share the 1-based number, and the blip refers to the picture by
// bildId(index).
void bildAbsatz(QXmlStreamWriter& w, const WordBild& bild, int index) {
    const QString cx = emu(bild.breiteMm), cy = emu(bild.hoeheMm);
    const QString nummer = QString::number(index + 1);
    w.writeStartElement(kW, QStringLiteral("p"));
    w.writeStartElement(kW, QStringLiteral("r"));
    w.writeStartElement(kW, QStringLiteral("drawing"));
    w.writeStartElement(kWp, QStringLiteral("inline"));
    for (const char* abstand : {"distT", "distB", "distL", "distR"})
        w.writeAttribute(QString::fromLatin1(abstand), QStringLiteral("0"));
    element(w, kWp, QStringLiteral("extent"), {{"cx", cx}, {"cy", cy}});
    element(w, kWp, QStringLiteral("docPr"), {{"id", nummer}, {"name", bild.titel}, {"descr", bild.titel}});
    w.writeStartElement(kWp, QStringLiteral("cNvGraphicFramePr"));
    element(w, kA, QStringLiteral("graphicFrameLocks"), {{"noChangeAspect", QStringLiteral("1")}});
    w.writeEndElement();
    w.writeStartElement(kA, QStringLiteral("graphic"));
    w.writeStartElement(kA, QStringLiteral("graphicData"));
    w.writeAttribute(QStringLiteral("uri"), kPic);
    w.writeStartElement(kPic, QStringLiteral("pic"));
    w.writeStartElement(kPic, QStringLiteral("nvPicPr"));
    element(w, kPic, QStringLiteral("cNvPr"), {{"id", nummer}, {"name", bild.titel}});
    element(w, kPic, QStringLiteral("cNvPicPr"), {});
    w.writeEndElement();
    w.writeStartElement(kPic, QStringLiteral("blipFill"));
    w.writeEmptyElement(kA, QStringLiteral("blip"));
    w.writeAttribute(kR, QStringLiteral("embed"), bildId(index));
    w.writeStartElement(kA, QStringLiteral("stretch"));
    element(w, kA, QStringLiteral("fillRect"), {});
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(kPic, QStringLiteral("spPr"));
    w.writeStartElement(kA, QStringLiteral("xfrm"));
    element(w, kA, QStringLiteral("off"), {{"x", QStringLiteral("0")}, {"y", QStringLiteral("0")}});
    element(w, kA, QStringLiteral("ext"), {{"cx", cx}, {"cy", cy}});
    w.writeEndElement();
    w.writeStartElement(kA, QStringLiteral("prstGeom"));
    w.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    element(w, kA, QStringLiteral("avLst"), {});
    w.writeEndElement();
    w.writeEndElement(); // spPr
    w.writeEndElement(); // pic
    w.writeEndElement(); // graphicData
    w.writeEndElement(); // graphic
    w.writeEndElement(); // inline
    w.writeEndElement(); // drawing
    w.writeEndElement(); // r
    w.writeEndElement(); // p
}

// An archive built in memory; libzip hands back the bytes once it is closed.
class ZipImSpeicher {
public:
    // Opens an archive on an empty growable buffer source. On failure it frees the source and
    // throws with libzip's message. zip_source_keep adds a reference, so m_quelle outlives the
    // archive's closing and can be read back in schliessen; the destructor drops that reference.
    ZipImSpeicher() {
        zip_error_t fehler;
        zip_error_init(&fehler);
        m_quelle = zip_source_buffer_create(nullptr, 0, 0, &fehler);
        if (m_quelle)
            m_zip = zip_open_from_source(m_quelle, ZIP_TRUNCATE, &fehler);
        const QString grund = QString::fromUtf8(zip_error_strerror(&fehler));
        zip_error_fini(&fehler);
        if (!m_zip) {
            if (m_quelle)
                zip_source_free(m_quelle);
            throw RunError(err::OutOfMemory, grund);
        }
        zip_source_keep(m_quelle);
    }
    // After schliessen, m_zip is null and only the source is freed; otherwise the unfinished
    // archive is discarded without being written.
    ~ZipImSpeicher() {
        if (m_zip)
            zip_discard(m_zip);
        zip_source_free(m_quelle);
    }
    ZipImSpeicher(const ZipImSpeicher&) = delete;
    ZipImSpeicher& operator=(const ZipImSpeicher&) = delete;

    // The bytes are kept in m_inhalte because the buffer source neither copies nor frees them, and
    // they must live until zip_close. On a failed zip_file_add, the source is freed here, since
    // the archive did not take it. With gepackt false the entry is stored uncompressed.
    void hinzu(const char* name, QByteArray inhalt, bool gepackt = true) {
        m_inhalte.append(std::move(inhalt)); // libzip reads the bytes only when the archive is closed
        const QByteArray& daten = m_inhalte.last();
        zip_source_t* teil = zip_source_buffer(m_zip, daten.constData(), zip_uint64_t(daten.size()), 0);
        if (!teil)
            fehler();
        const zip_int64_t index = zip_file_add(m_zip, name, teil, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(teil);
            fehler();
        }
        // Pictures are compressed already.
        if (!gepackt)
            zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }

    // zip_close writes the whole archive into m_quelle, and m_zip is cleared so the destructor
    // does not discard it. The source is then stat'ed for its size and read in one piece; a short
    // read counts as a failure. Call this at most once.
    QByteArray schliessen() {
        if (zip_close(m_zip) < 0)
            fehler();
        m_zip = nullptr;
        QByteArray bytes;
        zip_stat_t info;
        zip_stat_init(&info);
        if (zip_source_stat(m_quelle, &info) < 0 || zip_source_open(m_quelle) < 0)
            throw RunError(err::PathFileAccess, QStringLiteral("zip"));
        bytes.resize(qsizetype(info.size));
        const zip_int64_t gelesen = zip_source_read(m_quelle, bytes.data(), info.size);
        zip_source_close(m_quelle);
        if (gelesen != zip_int64_t(info.size))
            throw RunError(err::PathFileAccess, QStringLiteral("zip"));
        return bytes;
    }

private:
    // Takes the message of the archive's last error.
    [[noreturn]] void fehler() {
        throw RunError(err::PathFileAccess, QString::fromUtf8(zip_strerror(m_zip)));
    }

    zip_source_t* m_quelle = nullptr;
    zip_t* m_zip = nullptr;
    QList<QByteArray> m_inhalte;
};

} // namespace

// Index 0 gives word/media/image1.png.
QString WordDokument::bildTeil(int index) {
    return QStringLiteral("word/media/image%1.png").arg(index + 1);
}

// The png default gives the pictures their type through the file extension, so bildTeil must keep
// ".png"; only document.xml needs an override.
QByteArray WordDokument::contentTypes() const {
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
    Xml xml;
    QXmlStreamWriter& w = xml.w();
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, QStringLiteral("Types"));
    element(w, ns, QStringLiteral("Default"),
            {{"Extension", QStringLiteral("rels")},
             {"ContentType", QStringLiteral("application/vnd.openxmlformats-package.relationships+xml")}});
    element(w, ns, QStringLiteral("Default"),
            {{"Extension", QStringLiteral("xml")}, {"ContentType", QStringLiteral("application/xml")}});
    element(w, ns, QStringLiteral("Default"),
            {{"Extension", QStringLiteral("png")}, {"ContentType", QStringLiteral("image/png")}});
    element(w, ns, QStringLiteral("Override"),
            {{"PartName", QStringLiteral("/word/document.xml")},
             {"ContentType", QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml."
                                            "document.main+xml")}});
    w.writeEndElement();
    return xml.fertig();
}

// The package's single relationship, rId1, points at the main document part.
QByteArray WordDokument::paketBeziehungen() const {
    Xml xml;
    QXmlStreamWriter& w = xml.w();
    w.writeDefaultNamespace(kRel);
    w.writeStartElement(kRel, QStringLiteral("Relationships"));
    element(w, kRel, QStringLiteral("Relationship"),
            {{"Id", QStringLiteral("rId1")},
             {"Type", kRelTypen + QStringLiteral("officeDocument")},
             {"Target", QStringLiteral("word/document.xml")}});
    w.writeEndElement();
    return xml.fertig();
}

// mid(5) drops "word/", e.g. "media/image1.png", because these targets resolve against the folder
// of document.xml.
QByteArray WordDokument::dokumentBeziehungen() const {
    Xml xml;
    QXmlStreamWriter& w = xml.w();
    w.writeDefaultNamespace(kRel);
    w.writeStartElement(kRel, QStringLiteral("Relationships"));
    for (int i = 0; i < m_bilder.size(); ++i)
        element(w, kRel, QStringLiteral("Relationship"),
                {{"Id", bildId(i)},
                 {"Type", kRelTypen + QStringLiteral("image")},
                 {"Target", bildTeil(i).mid(5)}}); // relative to word/
    w.writeEndElement();
    return xml.fertig();
}

// Per picture, the body holds three paragraphs: the title, the picture and an empty paragraph.
// sectPr is written last in the body.
QByteArray WordDokument::dokument() const {
    Xml xml;
    QXmlStreamWriter& w = xml.w();
    w.writeNamespace(kW, QStringLiteral("w"));
    w.writeNamespace(kR, QStringLiteral("r"));
    w.writeNamespace(kWp, QStringLiteral("wp"));
    w.writeNamespace(kA, QStringLiteral("a"));
    w.writeNamespace(kPic, QStringLiteral("pic"));
    w.writeStartElement(kW, QStringLiteral("document"));
    w.writeStartElement(kW, QStringLiteral("body"));
    for (int i = 0; i < m_bilder.size(); ++i) {
        textAbsatz(w, m_bilder[i].titel);
        bildAbsatz(w, m_bilder[i], i);
        w.writeEmptyElement(kW, QStringLiteral("p"));
    }
    // A4 upright with 25 mm margins: the diagrams fit the width of the text.
    w.writeStartElement(kW, QStringLiteral("sectPr"));
    // Page sizes are in twentieths of a point: 11906 × 16838 is 210 × 297 mm, and 1418 is about 25
    // mm, which leaves 160 mm of text width.
    w.writeEmptyElement(kW, QStringLiteral("pgSz"));
    w.writeAttribute(kW, QStringLiteral("w"), QStringLiteral("11906"));
    w.writeAttribute(kW, QStringLiteral("h"), QStringLiteral("16838"));
    w.writeEmptyElement(kW, QStringLiteral("pgMar"));
    for (const char* rand : {"top", "right", "bottom", "left"})
        w.writeAttribute(kW, QString::fromLatin1(rand), QStringLiteral("1418"));
    for (const char* rand : {"header", "footer", "gutter"})
        w.writeAttribute(kW, QString::fromLatin1(rand), QStringLiteral("0"));
    w.writeEndElement();
    w.writeEndElement(); // body
    w.writeEndElement(); // document
    return xml.fertig();
}

// Each part is built before it is handed to the archive. The PNGs are stored uncompressed, and the
// XML parts are compressed.
QByteArray WordDokument::datei() const {
    ZipImSpeicher zip;
    zip.hinzu("[Content_Types].xml", contentTypes());
    zip.hinzu("_rels/.rels", paketBeziehungen());
    zip.hinzu("word/document.xml", dokument());
    zip.hinzu("word/_rels/document.xml.rels", dokumentBeziehungen());
    for (int i = 0; i < m_bilder.size(); ++i)
        zip.hinzu(bildTeil(i).toUtf8().constData(), m_bilder[i].png, false);
    return zip.schliessen();
}

// The whole file is built before anything is opened, so a failure while zipping leaves the disk
// untouched. QSaveFile only replaces the target on commit, and any failed step throws
// PathFileAccess with the path.
void WordDokument::speichern(const QString& pfad) const {
    const QByteArray inhalt = datei();
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit())
        throw RunError(err::PathFileAccess,
                       standardDescription(err::PathFileAccess) + QStringLiteral(": ") + pfad);
}

} // namespace talur
