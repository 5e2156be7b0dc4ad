// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/LibraryUrls.h"

#include "core/CodePage.h"

#include <QCoreApplication>

namespace vireon {

namespace {

// The setting as a URL authority; an empty host when it does not read as one.
QUrl Authority(const QString &host) { return QUrl(QStringLiteral("http://") + host.trimmed() + u'/'); }

int DefaultPort(QStringView scheme) { return scheme == u"https" ? 443 : 80; }

} // namespace

// An empty host is not caught here; LibraryWindow::Navigate shows its own page in that case.
QUrl StartPageUrl(const QString &host) {
    return QUrl(QStringLiteral("http://") + host.trimmed() + QStringLiteral("/vireon/search.html"));
}

QUrl SearchUrl(const QString &host, const QString &text, const CodePage &codePage) {
    // Taking only the authority drops a path written after the host in the setting. An "&" byte in
    // the text becomes %26, so it stays inside k.
    const QByteArray wire = QByteArrayLiteral("http://") + Authority(host).authority().toUtf8() +
                            QByteArrayLiteral("/vireon/result.asp?k=") +
                            codePage.encode(text).toPercentEncoding();
    // Parsed as already encoded: building the URL from a QString would put the text on the wire as
    // UTF-8 instead of the code page's bytes.
    return QUrl::fromEncoded(wire, QUrl::StrictMode);
}

bool IsLibraryPage(const QUrl &page, const QString &host) {
    const QString scheme = page.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    const QUrl site = Authority(host);
    // An empty setting is refused first, as it would otherwise equal the empty host of a malformed
    // page address.
    if (site.host().isEmpty() || page.host().compare(site.host(), Qt::CaseInsensitive) != 0)
        return false;
    // The page's own scheme supplies the default: with "example.com" an https page must be on 443,
    // with "example.com:8080" both schemes must be on 8080.
    const int want = site.port(DefaultPort(scheme));
    return page.port(DefaultPort(scheme)) == want;
}

QStringList LibraryOrigins(const QString &host) {
    const QUrl site = Authority(host);
    if (site.host().isEmpty())
        return {};
    // Host as the browser serialises it: lower case, IPv6 in brackets.
    QUrl url;
    // Reading the host back fully encoded from a URL gives an international name in its ASCII
    // form.
    url.setHost(site.host());
    const QString name = url.host(QUrl::FullyEncoded).toLower();
    // host() returns an IPv6 address without brackets; no other kind of host contains a colon.
    const QString shown = name.contains(u':') ? u'[' + name + u']' : name;
    QStringList origins;
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https")}) {
        const int port = site.port(DefaultPort(scheme));
        QString origin = scheme + QStringLiteral("://") + shown;
        if (port != DefaultPort(scheme))
            origin += u':' + QString::number(port);
        origins << origin;
    }
    return origins;
}

QString HostNotSetPage() {
    const auto text = [](const char *source) {
        return QCoreApplication::translate("vireon::LibraryUrls", source).toHtmlEscaped();
    };
    // One arg() call fills all five places in a single pass, so a "%2" inside a translation is not
    // taken for a placeholder.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
               "<body style=\"font-family:sans-serif;color:#4c618f;background:#f1f9fc;margin:24px\">"
               "<h3>%2</h3>"
               "<p>%3</p>"
               "<pre style=\"background:#fff;border:1px solid #bad6e5;padding:8px\">[hosts]\n"
               "library=music.example.com</pre>"
               "<p>%4</p>"
               "<p>%5</p></body></html>")
        .arg(text(QT_TRANSLATE_NOOP("vireon::LibraryUrls", "乐库")),
             text(QT_TRANSLATE_NOOP("vireon::LibraryUrls", "乐库地址未设置")),
             text(QT_TRANSLATE_NOOP("vireon::LibraryUrls",
                                    "请在设置文件 vireon.conf 的 [hosts] 一节填写乐库站点的地址：")),
             text(QT_TRANSLATE_NOOP("vireon::LibraryUrls",
                                    "网络电台目录已关闭：删去 [library] 一节的 radio= 一行即可重新打开。")),
             text(QT_TRANSLATE_NOOP("vireon::LibraryUrls",
                                    "设置文件位于 $XDG_CONFIG_HOME/vireon/vireon.conf"
                                    "（通常是 ~/.config/vireon/vireon.conf），或启动时用 --config 指定。")));
}

} // namespace vireon
