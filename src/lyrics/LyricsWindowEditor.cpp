// SPDX-License-Identifier: GPL-3.0-or-later
// The lyric editor: opening it on the track's LRC file, F5 stamps, saving.
#include "lyrics/LyricsWindow.h"

#include "core/Logging.h"
#include "lyrics/LrcCodec.h"
#include "lyrics/LrcEditing.h"
#include "lyrics/LyricSearch.h"
#include "lyrics/LyricTextBox.h"
#include "lyrics/LyricsLoader.h"
#include "platform/MediaPlayer.h"
#include "platform/dialogs/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCursor>

namespace vireon {

namespace {
constexpr qsizetype kMaxEditorLineChars = 10000;
}

void LyricsWindow::OpenEditor() {
    if (!m_monitorRunning || !m_monitorRunning())
        return;
    m_editorBox->setGeometry(m_linesBox->geometry());
    m_editorBox->show();
    m_editorBox->raise();
    m_editorBox->setFocus();

    // The file the display shows, else the first the lookup would find:
    // what is saved is then what the lookup sees.
    const LyricsQuery q = query();
    QString path = m_loader->loadedPath();
    if (path.isEmpty())
        path = FindLyricsFile(q);
    // Never the text the editor held for another track: saved, it would be
    // kept under this one's name.
    m_editorBox->setPlainText(QString());
    if (path.isEmpty()) {
        m_saveTarget = LyricTarget(m_settings.programHome, q.songName);
        m_editorBox->setPlainText(newLyricsText(q));
        // The search page for the song, from the network, in the desktop's
        // browser: never the saved copy, which as a local file would get a
        // local file's rights.
        const QUrl url = LyricSearchUrl(m_settings.lyricsHost, q.songName, m_codePage);
        if (url.isValid() && !q.songName.isEmpty() && !m_shell.openUrl(url.toString(QUrl::FullyEncoded)))
            showStatus(tr("没有可以打开歌词搜索页的浏览器"));
        return;
    }
    QByteArray bytes;
    if (!ReadCappedFile(path, kMaxLrcBytes, bytes)) {
        qCInfo(lcLyrics).noquote() << "lyrics file" << path << "could not be read for editing";
        m_saveTarget.clear(); // a save would replace what could not be read
        showStatus(tr("歌词文件无法读取"));
        return;
    }
    const QString text = LrcEditorText(bytes, m_codePage);
    // The editor lays out a line in time that grows with its length, on
    // every key; a file whose line no one could edit stays as it is.
    for (QStringView line : QStringView(text).split(u'\n'))
        if (line.size() > kMaxEditorLineChars) {
            m_saveTarget.clear();
            m_editorBox->hide();
            showStatus(tr("歌词行太长，无法编辑"));
            return;
        }
    if (path.endsWith(kPlainLyricsExtension, Qt::CaseInsensitive)) {
        // Words without times: F5 makes them an LRC file of the title.
        m_saveTarget = LyricTarget(m_settings.programHome, q.songName);
        m_editorBox->setPlainText(newLyricsText(q) + text);
        return;
    }
    m_saveTarget = path;
    m_editorBox->setPlainText(text);
}

QString LyricsWindow::newLyricsText(const LyricsQuery &q) const {
    QString text = QStringLiteral("[ti:%1]\n").arg(q.songName);
    if (!q.artist.trimmed().isEmpty())
        text += QStringLiteral("[ar:%1]\n").arg(q.artist.trimmed());
    return text;
}

void LyricsWindow::StampCurrentLine() {
    QTextCursor cursor = m_editorBox->textCursor();
    const QString stamp = LrcStamp(m_player.currentPosition());
    const StampedText result =
        StampLine(m_editorBox->toPlainText(), cursor.selectionStart(), cursor.selectionEnd(), stamp);
    cursor.insertText(stamp); // replaces the selection, and stays undoable
    cursor.setPosition(result.caret);
    m_editorBox->setTextCursor(cursor);
}

void LyricsWindow::SaveEditor() {
    const QString text = m_editorBox->toPlainText();
    if (WorthSaving(text) && !m_saveTarget.isEmpty()) {
        QDir().mkpath(QFileInfo(m_saveTarget).path());
        QSaveFile file(m_saveTarget);
        const QByteArray bytes = EncodeLrcText(text, m_codePage);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                             file.flush() && file.commit();
        if (!written) {
            // The editor stays open, so nothing typed is lost.
            qCWarning(lcLyrics).noquote()
                << "lyrics could not be saved to" << m_saveTarget << ":" << file.errorString();
            m_currentLineBox->setLines(tr("歌词保存失败"));
            return;
        }
        m_currentLineBox->setLines(m_state.CurrentTitle);
        m_lineTimer.stop();
        m_loader->loadFile(m_saveTarget);
    }
    m_editorBox->hide();
}

} // namespace vireon
