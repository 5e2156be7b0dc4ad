#include "lyrics/frmLrc.h"

#include "skin/SecondaryFrame.h"

namespace vireon {

frmLrc::frmLrc(QWidget *mainWindow) : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("歌词"));
    resize(TwipsRect(0, 0, 4020, 5400).size());
}

void frmLrc::paintEvent(QPaintEvent *) { PaintSecondaryFrame(*this, windowTitle()); }

} // namespace vireon
