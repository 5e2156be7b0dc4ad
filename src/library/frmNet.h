#pragma once

#include "library/LibraryWindow.h"

#include <QWidget>

namespace vireon {

// The online library window. For now a plain window with its caption; the
// embedded browser fills it.
class frmNet : public QWidget, public LibraryWindow {
    Q_OBJECT
public:
    explicit frmNet(QWidget *mainWindow);

    QWidget *window() override { return this; }
    void search(const QString &text) override;

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace vireon
