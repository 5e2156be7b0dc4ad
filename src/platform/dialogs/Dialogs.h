// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vireon {

// The modal dialogs the program asks; tests script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // filter in the "caption|*.a;*.b" form; "" when cancelled.
    virtual QString getOpenFileName(QWidget *parent, const QString &title, const QString &filter) = 0;
    // "" when cancelled.
    virtual QString getText(QWidget *parent, const QString &title, const QString &prompt) = 0;
    virtual void message(QWidget *parent, const QString &text) = 0;

    // The folder browser: only folders of the file system can be chosen. The
    // chosen folder's full path, "" when cancelled.
    virtual QString BrowseForFolder(QWidget *owner, const QString &title) = 0;
    // The name of a file to write, "" when cancelled; defaultSuffix ("m3u8")
    // is added when the name has none.
    virtual QString getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &defaultSuffix) = 0;
    // A notice that is no warning (how many entries a list gave).
    virtual void inform(QWidget *parent, const QString &text) = 0;
};

class QtDialogs : public Dialogs {
public:
    QString getOpenFileName(QWidget *parent, const QString &title, const QString &filter) override;
    QString getText(QWidget *parent, const QString &title, const QString &prompt) override;
    void message(QWidget *parent, const QString &text) override;
    QString BrowseForFolder(QWidget *owner, const QString &title) override;
    QString getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                            const QString &defaultSuffix) override;
    void inform(QWidget *parent, const QString &text) override;
};

// "caption|*.a;*.b" to Qt's "caption (*.a *.A *.b *.B)": names match without
// regard to letter case, as users of this file format expect.
QString QtFileFilter(const QString &filter);

// Opens a web address in the desktop's browser; never builds a command line.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QString &address) = 0;
};

class DesktopShell : public Shell {
public:
    bool openUrl(const QString &address) override;
};

} // namespace vireon
