// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace vireon {

// A song a library page hands over: the text of its hand-over DIV, four
// fields joined by "<>": title, artist, song address, play-now flag.
struct HandOverSong {
    QString title;
    QString artist;
    QString address;
    bool playNow = false; // the fourth field is exactly "true"
};

// The separator of the fields; a DIV without it is ordinary page text.
inline constexpr QStringView kHandOverSeparator = u"<>";

// The first four fields of text split at every "<>"; what follows the fourth
// separator is dropped unread, so a long text costs no list of its pieces.
QStringList SplitHandOver(QStringView text);

// The song of a hand-over text, or nothing when it is not one the player may
// take: fewer than three fields, or an address that is not http or https (a
// local file or one of the player's own protocols would run on a page's word).
std::optional<HandOverSong> ParseHandOver(QStringView text);

// http:// or https:// followed by a host.
bool IsWebAddress(QStringView address);

} // namespace vireon
