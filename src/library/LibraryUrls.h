// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace vireon {

class CodePage;

// Addresses on the library site, whose host ("host[:port]") is a setting.

// "http://" + host + "/vireon/search.html"
QUrl StartPageUrl(const QString &host);

// "http://" + host + "/vireon/result.asp?k=" + text. The text goes on the wire
// as the code page's bytes, percent-encoded, as the site's own old clients
// send it; no character of it can end the value or start another key.
QUrl SearchUrl(const QString &host, const QString &text, const CodePage &codePage);

// Whether a page comes from the library site: scheme http or https, the
// setting's host, and its port (the scheme's default when the setting names
// none). Only such pages may hand songs over.
bool IsLibraryPage(const QUrl &page, const QString &host);

// The same origins as the page's script spells them (location.origin), so
// the check can be repeated inside the call that takes the hand-over.
QStringList LibraryOrigins(const QString &host);

// The local page shown while no library host is set.
QString HostNotSetPage();

} // namespace vireon
