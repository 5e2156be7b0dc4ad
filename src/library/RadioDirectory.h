// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace vireon {

// The built-in start page of the library window while no library site is set:
// a search of the radio-browser directory's JSON API, run by the page itself.

// Where the page asks the directory.
struct RadioSource {
    bool enabled = false;
    // Base address of one server ("https://de1.api.radio-browser.info");
    // empty: the page picks one at random from the directory's server list,
    // as the directory asks of clients that run in a browser.
    QString server;
};

// The directory's list of its servers, for a page in a browser.
inline constexpr QStringView kRadioServerList = u"https://all.api.radio-browser.info/json/servers";

// The setting as a source: not set, a server from the directory's list;
// empty, off; a bare host means https, trailing slashes go. An address that
// is not http or https turns it off too (the page would fetch from it).
RadioSource RadioSourceFromSetting(const std::optional<QString> &value);

// The address the page is shown under. It names no real host (.invalid never
// resolves), so no site can ever be this page's origin, and only this page
// may hand stations over.
QUrl RadioPageUrl();
// The same as the page's script spells it (location.origin).
QString RadioPageOrigin();

// The page, ready to show: it searches for stations whose name holds name
// (empty: every station), the most voted first.
QString RadioDirectoryPage(const RadioSource &source, const QString &name);

// The agent the directory asks its clients to name themselves with.
QString RadioUserAgent();

} // namespace vireon
