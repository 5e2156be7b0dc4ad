// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <type_traits>

namespace vireon {

// The scheme of an address written "scheme://…" (a letter, then letters,
// digits, "+", "-" or "."), or an empty view when text is not one. Checked
// by hand: this runs for every row played or opened, and a regular
// expression would load and compile the whole PCRE machinery for it.
template <class View> View UrlSchemeOf(View text) {
    const auto code = [&](qsizetype i) -> char16_t {
        if constexpr (std::is_same_v<View, QStringView>)
            return text[i].unicode();
        else
            return static_cast<unsigned char>(text[i]);
    };
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto isSchemeChar = [&](char16_t c) {
        return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    };
    qsizetype end = 0;
    while (end < text.size() && (end == 0 ? isLetter(code(end)) : isSchemeChar(code(end))))
        ++end;
    if (end == 0 || text.size() - end < 3 || code(end) != u':' || code(end + 1) != u'/' ||
        code(end + 2) != u'/')
        return {};
    return text.first(end);
}

inline QStringView UrlSchemeOf(const QString &text) { return UrlSchemeOf(QStringView(text)); }
inline QByteArrayView UrlSchemeOf(const QByteArray &text) { return UrlSchemeOf(QByteArrayView(text)); }

} // namespace vireon
