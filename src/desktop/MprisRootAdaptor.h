// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace vireon {

// Tells D-Bus clients what the application is and can do, with fixed answers, and passes the
// window commands to the target through Mpris.
class Mpris;

// org.mpris.MediaPlayer2: who the player is and the window commands.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MprisRootAdaptor(Mpris *mpris);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Vireon"); }
    QString desktopEntry() const { return QStringLiteral("vireon"); }
    // Static, so that the player adaptor's OpenUri checks addresses against the same list that
    // clients read.
    static QStringList supportedUriSchemes();
    static QStringList supportedMimeTypes();

public Q_SLOTS:
    void Raise();
    // Only queues the shutdown. Mpris is the timer's context, so the call is dropped if Mpris is
    // destroyed first.
    void Quit();

private:
    Mpris &m_mpris;
};

} // namespace vireon
