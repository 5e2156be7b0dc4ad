// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/IcyTitle.h"

#include <QStringDecoder>

namespace vireon::audio {

// Cuts the text between the title's quotes out of the block and decodes it as UTF-8, falling back
// to Latin-1 when the bytes are not valid UTF-8.
std::optional<QString> IcyStreamTitle(const QByteArray &block) {
    static const QByteArray key = "StreamTitle='";
    const qsizetype start = block.indexOf(key);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + key.size();
    // The title ends at "';", or at the last quote when nothing follows.
    qsizetype end = block.indexOf("';", from);
    if (end < 0)
        end = block.lastIndexOf('\'');
    // With no closing quote the search from the back finds the key's own opening quote, one before
    // from.
    if (end < from)
        return std::nullopt;
    const QByteArray text = block.mid(from, end - from);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString title = utf8.decode(text);
    if (utf8.hasError())
        title = QString::fromLatin1(text);
    return title.trimmed();
}

} // namespace vireon::audio
