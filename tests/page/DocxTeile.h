#pragma once
// The parts of a written .docx as the tests read them: every zip entry by name, whether an XML part parses,
// and the document's texts and pictures.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <utility>
#include <zip.h>

namespace talur::test {

// Every entry of a zip file by name; empty when it is no zip file.
inline QMap<QString, QByteArray> entpacken(const QString& pfad) {
    QMap<QString, QByteArray> teile;
    int fehler = 0;
    zip_t* zip = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
    if (!zip)
        return teile;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t info;
        zip_stat_index(zip, zip_uint64_t(i), 0, &info);
        QByteArray inhalt(qsizetype(info.size), '\0');
        zip_file_t* datei = zip_fopen_index(zip, zip_uint64_t(i), 0);
        const zip_int64_t gelesen = datei ? zip_fread(datei, inhalt.data(), info.size) : -1;
        if (datei)
            zip_fclose(datei);
        if (gelesen == zip_int64_t(info.size))
            teile.insert(QString::fromUtf8(info.name), inhalt);
    }
    zip_close(zip);
    return teile;
}

// The reader's complaint about an XML part; empty when it is well-formed.
inline QString xmlFehler(const QByteArray& xml) {
    QXmlStreamReader leser(xml);
    while (!leser.atEnd())
        leser.readNext();
    return leser.hasError() ? leser.errorString() : QString();
}

// The texts of word/document.xml and the number of pictures in word/media.
inline std::pair<QStringList, int> documentContent(const QString& path) {
    const QMap<QString, QByteArray> parts = entpacken(path);
    int pictures = 0;
    for (const QString& name : parts.keys())
        if (name.startsWith(QLatin1String("word/media/")))
            ++pictures;
    QStringList texts;
    QXmlStreamReader reader(parts.value(QStringLiteral("word/document.xml")));
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("t"))
            texts << reader.readElementText();
    return {texts, pictures};
}

} // namespace talur::test
