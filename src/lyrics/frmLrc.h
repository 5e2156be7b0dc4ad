#pragma once

#include "lyrics/LyricsWindow.h"

#include <QWidget>

namespace vireon {

// The lyrics window. For now a plain window with its caption; the lyric
// display and editor fill it.
class frmLrc : public QWidget, public LyricsWindow {
    Q_OBJECT
public:
    explicit frmLrc(QWidget *mainWindow);

    QWidget *window() override { return this; }
    bool editorOpen() const override { return false; }
    void hideEditor() override {}
    void lyricStep(double) override {}

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace vireon
