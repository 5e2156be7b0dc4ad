// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace vireon {

// The parts of an attached picture frame's body.
struct Id3Picture {
    int type = 0; // 3: front cover
    QString mimeType;
    QByteArrayView data; // a view into the body
};

// Splits an APIC body (versions 2.3 and 2.4: encoding byte, MIME type as
// Latin-1 up to a zero, picture type, description up to its terminator in
// the frame's encoding, data) or, with threeLetterFormat, a PIC body of
// version 2.2 (a format "JPG" or "PNG" where the MIME type stands). Nothing
// for a body cut before its data begins, or for a link ("-->"), which names a
// picture elsewhere instead of holding one.
std::optional<Id3Picture> ParseId3Picture(QByteArrayView body, bool threeLetterFormat);

} // namespace vireon
