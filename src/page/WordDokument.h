#pragma once
// A word-processor document (.docx) of titled pictures: per picture one paragraph with its title, one with
// the picture at its size in millimetres, and one empty paragraph. The document is a zip of XML parts,
// written with libzip; it needs no widgets, only the pictures as PNG bytes.
#include <QByteArray>
#include <QList>
#include <QString>

namespace talur {

struct WordBild {
    QString titel; // the caption; also the picture's name and description for readers of the document
    QByteArray png; // at any resolution: the size on the page is breiteMm × hoeheMm
    double breiteMm = 0;
    double hoeheMm = 0;
};

class WordDokument {
public:
    void bildAnfuegen(WordBild bild) { m_bilder.append(std::move(bild)); }
    const QList<WordBild>& bilder() const { return m_bilder; }

    // The parts of the package.
    QByteArray contentTypes() const;
    QByteArray paketBeziehungen() const;    // _rels/.rels
    QByteArray dokument() const;            // word/document.xml
    QByteArray dokumentBeziehungen() const; // word/_rels/document.xml.rels
    static QString bildTeil(int index);     // word/media/imageN.png, N from 1

    // The whole .docx file. Throws RunError when the package cannot be built.
    QByteArray datei() const;
    // Writes the file through a temporary file beside it; an old file stays whole when this fails.
    // Throws RunError 75 when it cannot be written.
    void speichern(const QString& pfad) const;

private:
    QList<WordBild> m_bilder;
};

} // namespace talur
