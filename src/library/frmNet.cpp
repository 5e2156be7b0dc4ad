#include "library/frmNet.h"

#include "skin/SecondaryFrame.h"

namespace vireon {

frmNet::frmNet(QWidget *mainWindow) : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("乐库"));
    const QSize size = TwipsRect(0, 0, 9000, 7500).size();
    setFixedSize(size); // the library window cannot be resized
}

void frmNet::search(const QString &) { show(); }

void frmNet::paintEvent(QPaintEvent *) { PaintSecondaryFrame(*this, windowTitle()); }

} // namespace vireon
