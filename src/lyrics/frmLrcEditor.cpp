// The lyric editor: opening it on the track's LRC file, F5 stamps, saving.
#include "lyrics/frmLrc.h"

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

void frmLrc::OpenEditor() {
    if (!m_monitorRunning || !m_monitorRunning())
        return;
    m_Text3->setGeometry(m_Text1->geometry());
    m_Text3->show();
    m_Text3->raise();
    m_Text3->setFocus();

    // The file the display shows, else the first the lookup would find:
    // what is saved is then what the lookup sees.
    const LyricsQuery q = query();
    QString path = m_loader->loadedPath();
    if (path.isEmpty())
        path = FindLyricsFile(q);
    if (path.isEmpty()) {
        m_saveTarget = LyricTarget(m_settings.programHome, q.songName);
        // The search page for the song, from the network, in the desktop's
        // browser: never the saved copy, which as a local file would get a
        // local file's rights.
        const QUrl url = LyricSearchUrl(m_settings.lyricsHost, q.songName, m_codePage);
        if (url.isValid() && !q.songName.isEmpty())
            m_shell.openUrl(url.toString(QUrl::FullyEncoded));
        return;
    }
    m_saveTarget = path;
    QByteArray bytes;
    if (!ReadCappedFile(path, kMaxLrcBytes, bytes)) {
        qCInfo(lcLyrics).noquote() << "lyrics file" << path << "could not be read for editing";
        return;
    }
    m_Text3->setPlainText(LrcEditorText(bytes, m_codePage));
}

void frmLrc::StampCurrentLine() {
    QTextCursor cursor = m_Text3->textCursor();
    const QString stamp = LrcStamp(m_player.currentPosition());
    const StampedText result =
        StampLine(m_Text3->toPlainText(), cursor.selectionStart(), cursor.selectionEnd(), stamp);
    cursor.insertText(stamp); // replaces the selection, and stays undoable
    cursor.setPosition(result.caret);
    m_Text3->setTextCursor(cursor);
}

void frmLrc::SaveEditor() {
    const QString text = m_Text3->toPlainText();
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
            m_Text2->setLines(QStringLiteral("歌词保存失败"));
            return;
        }
        m_Text2->setLines(m_state.CurrentTitle);
        m_lineTimer.stop();
        m_loader->loadFile(m_saveTarget);
    }
    m_Text3->hide();
}

} // namespace vireon
