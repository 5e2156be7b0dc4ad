// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/OpenRequest.h"

#include "list/LocalFileName.h"
#include "list/PathNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vireon {

namespace {

// Turns the operands of a command line into typed items, in the order given, and collects a
// problem line for those it has to leave out. An operand is read as a file URI, an address or a
// path. Both path forms become absolute, clean paths and are then classed by what the disk holds
// there, while an address is passed on without a look at the disk. Whether a regular file is a
// list is decided by its suffix alone, ignoring case.
bool IsListFile(const QFileInfo &info) {
    const QString suffix = info.suffix().toLower();
    return suffix == u"m3u" || suffix == u"m3u8" || suffix == u"pls";
}

} // namespace

OpenRequest ResolveOperands(const QStringList &operands, bool enqueue, const QString &workingDirectory) {
    OpenRequest request;
    request.enqueue = enqueue;
    const QDir base(workingDirectory);
    for (const QString &operand : operands) {
        if (operand.isEmpty())
            continue;
        QString path;
        if (operand.startsWith(QLatin1StringView("file:"), Qt::CaseInsensitive)) {
            // A file manager's %U. Tolerant: spaces and Chinese as typed are fine.
            const QUrl url(operand, QUrl::TolerantMode);
            const QString host = url.host().toLower();
            // toLocalFile() would turn "localhost" into a network share name.
            path = url.isValid() && (host.isEmpty() || host == u"localhost") ? url.path() : QString();
            // A refused host or an invalid URL has left path empty, and an empty path is not
            // absolute. So these and a relative form such as "file:song.mp3" all end in this one
            // problem.
            if (!QDir::isAbsolutePath(path)) {
                request.problems << QCoreApplication::translate("vireon::OpenRequest",
                                                                "不是本机文件的地址：%1")
                                        .arg(operand);
                continue;
            }
            path = QDir::cleanPath(path);
        } else if (HasScheme(operand)) {
            request.items << OpenItem{OpenItem::Kind::Address, operand};
            continue;
        } else {
            // In /music, "../a.mp3" becomes /a.mp3; an operand that is already absolute does not
            // use base.
            path = QDir::cleanPath(base.absoluteFilePath(operand));
        }

        // A name in the legacy code page is found by its bytes (list/LocalFileName.h).
        const LocalEntry entry = LocalEntryOf(path, CodePage());
        if (entry == LocalEntry::Folder) {
            request.items << OpenItem{OpenItem::Kind::Folder, path};
        } else if (entry == LocalEntry::File) {
            request.items << OpenItem{
                IsListFile(QFileInfo(path)) ? OpenItem::Kind::ListFile : OpenItem::Kind::File, path};
        } else if (entry == LocalEntry::Other) {
            request.problems
                << QCoreApplication::translate("vireon::OpenRequest", "不是文件或文件夹：%1").arg(path);
        } else {
            request.problems
                << QCoreApplication::translate("vireon::OpenRequest", "没有这个文件或文件夹：%1").arg(path);
        }
    }
    return request;
}

} // namespace vireon
