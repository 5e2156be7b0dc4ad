// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vireon {

class ListControl;

// What other windows need of the playlist window: small public methods,
// never its controls.
class PlaylistInterface {
public:
    virtual ~PlaylistInterface() = default;
    virtual QWidget *window() = 0;
    virtual ListControl &playlist() = 0;
    virtual void ensureLoaded() = 0; // the first show loads the list file
    virtual void AddMediaFile(const QString &path) = 0;
    virtual bool SavePlaylistFile(QString *errorText) = 0;
};

} // namespace vireon
