// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace vireon {

class LibraryInterface;

// The main window's search box: a grey prompt while it is empty and
// not in use, Enter searching the library. Attaches to the box and lives as
// long as it.
class SearchBox : public QObject {
    Q_OBJECT
public:
    SearchBox(QLineEdit *searchBox, LibraryInterface &library);

    static QString prompt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_searchBox;
    LibraryInterface &m_library;
};

} // namespace vireon
