// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins the main window's and the playback tests share: a recording view
// of the monitor and a playlist window made of the in-memory list.
#include "FakeListControl.h"
#include "playback/LyricsView.h"
#include "playback/PlaybackMonitor.h"
#include "playlist/PlaylistInterface.h"

#include <QStringList>
#include <QWidget>

namespace vireon::test {

// The lyrics window as playing sees it, set by the test.
struct LyricsViewStub : LyricsView {
    bool lyrics = false, editor = false;
    bool lyricsShown() const override { return lyrics; }
    bool editorOpen() const override { return editor; }
};

// Keeps the last value the monitor sent for each display, the lyric clocks in order and a count of
// editor hides. Through probe() the same object also stands in for the lyrics window.
struct RecordingView : LyricsViewStub {
    QString status, time;
    // The same positions the main window's knob and fill take after a stop.
    double knob = 240, fill = 135;
    int editorHides = 0;
    QList<double> lyricClocks;
    const LyricsView *probe() const { return this; }
    // The lambdas capture this without a context object, so Qt does not drop them when the view
    // goes: the view must outlive the monitor's signals.
    void attach(PlaybackMonitor &m) {
        QObject::connect(&m, &PlaybackMonitor::statusText, [this](const QString &t) { status = t; });
        QObject::connect(&m, &PlaybackMonitor::timeText, [this](const QString &t) { time = t; });
        QObject::connect(&m, &PlaybackMonitor::seekKnobLeft, [this](double v) { knob = v; });
        QObject::connect(&m, &PlaybackMonitor::seekFillWidth, [this](double v) { fill = v; });
        QObject::connect(&m, &PlaybackMonitor::lyricStep, [this](double clock) { lyricClocks << clock; });
        QObject::connect(&m, &PlaybackMonitor::hideEditor, [this] { ++editorHides; });
    }
};

// Backs the playlist interface with the in-memory list and records the calls, so tests can count
// loads and saves.
struct FakePlaylistWindow : PlaylistInterface {
    FakeListControl list;
    QWidget widget;
    QStringList added;
    // Set to false, it makes SavePlaylistFile fail; the attempt is still counted.
    bool saveOk = true;
    int saves = 0, loads = 0;
    QWidget *window() override { return &widget; }
    ListControl &playlist() override { return list; }
    void ensureLoaded() override { ++loads; }
    void AddMediaFile(const QString &path) override {
        if (!path.isEmpty())
            added << path;
    }
    bool SavePlaylistFile(QString *errorText) override {
        ++saves;
        // The caller may pass null, and the text is written on failure alone.
        if (!saveOk && errorText)
            *errorText = QStringLiteral("磁盘已满");
        return saveOk;
    }
    // Appends rows of title, artist, path.
    void addRows(std::initializer_list<std::array<const char *, 3>> rows) {
        for (const auto &r : rows) {
            // AddItem returns the index of the new row, which the cells below are then written to.
            const int row = list.AddItem();
            list.setCellText(row, 2, QString::fromUtf8(r[0]));
            list.setCellText(row, 4, QString::fromUtf8(r[1]));
            list.setCellText(row, 6, QStringLiteral("00:00"));
            list.setCellText(row, 7, QString::fromUtf8(r[2]));
        }
    }
};

} // namespace vireon::test
