#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vireon {

// The code page of legacy text: list file, ID3 texts without an encoding, LRC
// files and result pages that are not UTF-8. GB18030 by default, a superset of
// code page 936, so old files read unchanged and nothing is lost on writing.
class CodePage {
public:
    explicit CodePage(QByteArray name = "GB18030");

    const QByteArray &name() const { return m_name; }
    bool isValid() const;

    QString decode(QByteArrayView bytes) const;
    QByteArray encode(QStringView text) const;

    // The list file: a UTF-8 byte-order mark means UTF-8, anything else the
    // code page. No sniffing: short GB18030 texts are often valid UTF-8 too.
    QString decodeMarked(QByteArrayView bytes) const;

    // Long texts from elsewhere (LRC files, result pages): a byte-order mark
    // or strictly valid UTF-8 means UTF-8, anything else the code page.
    QString decodeSniffed(QByteArrayView bytes) const;

private:
    QByteArray m_name;
};

bool HasUtf8Bom(QByteArrayView bytes);
bool IsStrictUtf8(QByteArrayView bytes);

} // namespace vireon
