// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/MediaKind.h"

#include <algorithm>

namespace vireon {

namespace {

// Extensions are ASCII; a walk asks this of every entry, so no QString is made.
bool SameExtension(QStringView extension, std::u16string_view lower) {
    // Sizes are compared first because std::equal takes its length from extension alone and would
    // read past a shorter lower.
    return extension.size() == qsizetype(lower.size()) &&
           std::equal(extension.begin(), extension.end(), lower.begin(), [](QChar c, char16_t l) {
               const char16_t u = c.unicode();
               // Only the name's side is folded, so lower must already be lower case: 'M' (77)
               // becomes 109, 'm'.
               return (u >= u'A' && u <= u'Z' ? u + 32 : u) == l;
           });
}

} // namespace

std::optional<WalkPass> WalkPassOf(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // The last dot may be a folder's: "a.mp3/song" leaves ".mp3/song", and the slash rules it out.
    if (dot < 0 || name.sliced(dot).contains(u'/'))
        return std::nullopt;
    // A name ending in its dot gives an empty extension, which matches nothing below.
    const QStringView extension = name.sliced(dot + 1);
    if (SameExtension(extension, u"wma"))
        return WalkPass::Wma;
    if (SameExtension(extension, u"mp3"))
        return WalkPass::Mp3;
    for (std::u16string_view other : OtherAudioExtensions)
        if (SameExtension(extension, other))
            return WalkPass::OtherAudio;
    return std::nullopt;
}

} // namespace vireon
