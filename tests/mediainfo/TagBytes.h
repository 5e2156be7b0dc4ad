// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builders of the byte structures the tag readers meet, for fixtures where the
// bytes are the point.

#include "core/CodePage.h"
#include "mediainfo/TrackInfo.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <vector>

class QIODevice;

namespace vireon {
// Readable failures for whole records.
void PrintTo(const TrackInfo &info, std::ostream *os);
} // namespace vireon

namespace tagbytes {

QByteArray Gbk(const QString &text); // the code-page bytes (GB18030)
QByteArray Utf16Le(const QString &text);
QByteArray Zeros(qsizetype n);
QByteArray Le32Bytes(quint32 v);
QByteArray Be32Bytes(quint32 v);

// A Xiph comment list: vendor, count (that of the entries unless given),
// entries with their lengths.
QByteArray XiphComments(const QList<QByteArray> &entries, qint64 count = -1);

// ID3v1: the last 128 bytes of a file.
QByteArray Id3v1(const QByteArray &title, const QByteArray &artist, const QByteArray &album = {},
                 const QByteArray &year = {}, const QByteArray &id = "TAG");

// ID3v2 text frame body: encoding byte, then the text in that encoding
// (1 writes a little-endian byte-order mark).
QByteArray Text(int encoding, const QString &text);
// USLT body: encoding, language, descriptor, lyrics.
QByteArray Lyrics(int encoding, const QByteArray &language, const QString &descriptor, const QString &lyrics);
// APIC body (PIC with version 2, where mime is the three-letter format):
// encoding, MIME type, picture type, description in the encoding, data.
QByteArray Picture(int encoding, const QByteArray &mime, int type, const QString &description,
                   const QByteArray &data, int version = 3);
// A frame as version 2, 3 or 4 writes it (2: three-letter id, 3-byte size;
// 4: syncsafe size). flags is the second flag byte.
QByteArray Frame(const QByteArray &id, const QByteArray &body, int version = 3, uchar flags = 0);
// ID3v2 tag around frames, with padding after them inside the tag.
QByteArray Tag(const QByteArray &frames, int version = 3, uchar flags = 0, qsizetype padding = 0);
// Inserts the 00 after every FF that unsynchronisation protects.
QByteArray Unsynchronise(const QByteArray &bytes);
QByteArray Syncsafe(quint32 n);

// An MPEG audio frame header (FF b1 b2 00) and some silence after it.
QByteArray Audio(uchar b1 = 0xFB, uchar b2 = 0x90);

// ASF: objects with their GUIDs and sizes.
enum class AsfGuid {
    Header,
    CodecList,
    ContentDescription,
    ExtendedContentDescription,
    Other,
    HeaderExtension,
    Metadata,
    MetadataLibrary
};
QByteArray AsfObject(AsfGuid guid, const QByteArray &payload);
QByteArray AsfFile(std::initializer_list<QByteArray> objects, qint64 countOverride = -1);
QByteArray ContentDescription(const QString &title, const QString &author, const QString &copyright = {});
struct Descriptor {
    QString name;
    quint16 type = 0;
    QByteArray value; // for strings: Utf16Le(text)
};
QByteArray ExtendedContentDescription(std::initializer_list<Descriptor> descriptors);
// A metadata or metadata library object (language 0, stream 0), inside a
// header extension object.
QByteArray MetadataObject(AsfGuid guid, std::initializer_list<Descriptor> records);
QByteArray HeaderExtension(std::initializer_list<QByteArray> objects);
// A WM/Picture value: type, data length (dataLength unless -1), MIME type,
// description, data.
QByteArray WmPicture(int type, const QString &mime, const QString &description, const QByteArray &data,
                     qint64 dataLength = -1);
struct CodecEntry {
    quint16 type; // 1 video, 2 audio
    QString description;
};
QByteArray CodecList(std::initializer_list<CodecEntry> entries);

// FLAC: metadata blocks (size overrides the length a header declares) and
// the file they start.
QByteArray FlacMetadataBlock(int type, const QByteArray &body, bool last = false, qint64 size = -1);
// STREAMINFO of a rate and a length in frames.
QByteArray FlacStreamInfo(quint32 rate, quint64 frames, bool last = false);
QByteArray FlacComments(const QList<QByteArray> &entries, bool last = false);
// The PICTURE structure (a block's body, or a METADATA_BLOCK_PICTURE
// comment's once in base64); dataSize overrides the length it declares.
QByteArray FlacPicture(quint32 type, const QByteArray &mime, const QByteArray &data, qint64 dataSize = -1);
QByteArray FlacFile(const QByteArray &blocks, const QByteArray &audio = QByteArray(4000, 'a'));

// A table of reader runs on bytes in memory: the result, and the record it
// hands back (on failure, the record passed in).
struct ReaderCase {
    const char *name;
    QByteArray bytes;
    bool result;
    vireon::TrackInfo expected;
    vireon::TrackInfo given = {};
};
using DeviceReader = std::function<bool(QIODevice &, vireon::TrackInfo &)>;
void CheckCases(const std::vector<ReaderCase> &cases, const DeviceReader &read);

// Writes bytes to a file of the given name in a fresh folder.
class TempFile {
public:
    TempFile(const QString &name, const QByteArray &bytes);
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace tagbytes
