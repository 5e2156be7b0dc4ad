// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

namespace vireon {

class CoverLookup;

// What the notification of a new track shows.
struct NotifiedTrack {
    QString location; // a file path or a network address
    QString title;
    QString artist;
    QString album;
};

// A desktop notification (org.freedesktop.Notifications) for each track that
// starts: its title, artist and album, with its cover as the image. Each
// replaces the one before, so skipping through a list leaves one bubble.
// Calls are asynchronous and no reply is waited for: a slow or missing
// notification server never holds the window.
class TrackNotifier : public QObject {
    Q_OBJECT
public:
    explicit TrackNotifier(CoverLookup &covers, QObject *parent = nullptr);

    // The bus to notify on; until it is given (after the first frame),
    // nothing is sent.
    void useBus(QDBusConnection bus) { m_bus = std::move(bus); }

    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    // A track started. A local file's notification waits for its cover to be
    // looked up; a track started meanwhile takes its place.
    void trackStarted(const NotifiedTrack &track);

Q_SIGNALS:
    // The server answered a notification: it shows as bubble id.
    void shown(uint id);

public:
    static constexpr char kService[] = "org.freedesktop.Notifications";
    static constexpr char kPath[] = "/org/freedesktop/Notifications";

private:
    void coverFound(const QString &location, const QString &file);
    void send(const NotifiedTrack &track, const QString &coverFile);

    CoverLookup &m_covers;
    QDBusConnection m_bus{QString()}; // not connected until useBus
    bool m_enabled = true;
    std::optional<NotifiedTrack> m_waiting;
    // The server's id of the bubble shown last, which the next one replaces.
    uint m_shownId = 0;
};

} // namespace vireon
