// The transport buttons of the main window, their faces, and track starts.
#include "mainwindow/frmMain.h"

#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/picture/PictureElement.h"
#include "playlist/PathNames.h"

#include <QMouseEvent>

namespace vireon {

namespace {
const char kMediaFilter[] = "媒体文件|*.mid;*.wma;*.wav;*.avi;*.mpg;*.wmv;*.asf;*.mp3;*.ogg;*.m3u;*.dat";

// The track's folder with its trailing "/"; empty for a network address.
QString FolderPart(const QString &path) {
    if (HasScheme(path))
        return QString();
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}
} // namespace

void frmMain::PlayTrack(int direction) {
    if (!m_listWindow)
        return;
    ListControl &list = m_listWindow->playlist();
    const bool sequential = m_TTT->tag.trimmed().toDouble() == 1;
    const TrackChoice choice =
        ChooseTrack(direction, sequential, m_state.CurrentIndex, list.ItemCount(), m_shuffle);
    m_state.CurrentIndex = choice.currentIndex;
    const QString path = choice.row >= 0 ? list.CellText(choice.row, 7) : QString();
    m_monitor->Timer1().stop();
    m_state.TrackChanged = true;
    if (path.trimmed().isEmpty())
        return;
    m_player.setURL(path);
    m_player.play();
    startRow(m_state.CurrentIndex);
    emit playbackChanged();
}

// What every start of a row sets besides the player's address.
void frmMain::startRow(int row) {
    const ListControl &list = m_listWindow->playlist();
    m_state.CurrentTitle = list.CellText(row, 2);
    m_state.CurrentFolder = FolderPart(list.CellText(row, 7));
    m_state.LyricOffset = 0;
}

void frmMain::playPause() {
    if (m_player.playState() == MediaPlayer::Playing) {
        m_player.pause();
        m_I1[2]->copyPictureFrom(*m_I2[2]);
        return;
    }
    if (m_player.URL().isEmpty() && m_listWindow) {
        ListControl &list = m_listWindow->playlist();
        // Row 0 counts as selected; with nothing selected the current row
        // starts, rather than asking the player to play an empty address.
        int row = list.SelectedIndex();
        if (row < 0 && list.ItemCount() > 0)
            row = m_state.CurrentIndex;
        if (row >= 0 && row < list.ItemCount() && row <= INT16_MAX) {
            m_state.CurrentIndex = static_cast<int16_t>(row);
            m_player.setURL(list.CellText(row, 7));
            startRow(row);
        }
    }
    m_player.play();
    m_state.TrackChanged = true;
    m_monitor->Timer1().start();
    emit playbackChanged();
}

void frmMain::stopPlayback() {
    m_player.stop();
    m_state.TrackChanged = true;
    m_monitor->Timer1().stop();
    m_I1[2]->copyPictureFrom(*m_I2[2]);
    m_P1[0]->setTwipsLeft(240);
    m_B1->setTwipsWidth(135);
}

void frmMain::clickButton(int index) {
    switch (index) {
    case 0:
        m_player.setMute(!m_player.mute());
        break;
    case 1:
        PlayTrack(1);
        break;
    case 2:
        playPause();
        break;
    case 4:
        stopPlayback();
        break;
    case 5:
        PlayTrack(2);
        break;
    case 6:
        if (m_listWindow)
            m_listWindow->AddMediaFile(m_dialogs.getOpenFileName(this, QStringLiteral("添加单个音乐文件"),
                                                                 QString::fromUtf8(kMediaFilter)));
        break;
    case 8:
        close();
        break;
    case 9:
        if (m_library)
            m_library->search(m_txtKey->text());
        break;
    case 10:
        showMinimized();
        if (m_listWindow)
            m_listWindow->window()->hide();
        break;
    default:
        break;
    }
}

void frmMain::TogglePlaylist() {
    if (!m_listWindow)
        return;
    QWidget *w = m_listWindow->window();
    if (w->isVisible()) {
        w->hide();
    } else {
        m_listWindow->ensureLoaded();
        w->show();
        placeDocked();
    }
    m_list->copyPictureFrom(w->isVisible() ? *m_listHide[0] : *m_listShow[0]);
}

void frmMain::ToggleLyrics() {
    if (m_lyrics)
        m_lyrics->window()->setVisible(!m_lyrics->window()->isVisible());
}

void frmMain::ToggleLibrary() {
    if (m_library)
        m_library->window()->setVisible(!m_library->window()->isVisible());
}

// The faces of the main window's background: every button back to normal.
void frmMain::resetFaces() {
    for (auto it = m_I1.begin(); it != m_I1.end(); ++it)
        it.value()->copyPictureFrom(*m_I2[it.key()]);
    if (m_player.playState() == MediaPlayer::Playing)
        m_I1[2]->copyPictureFrom(*m_I2[3]);
    m_P1[0]->copyPictureFrom(*m_P1[1]);
    m_P2[0]->copyPictureFrom(*m_P2[1]);
    const bool shown = m_listWindow && m_listWindow->window()->isVisible();
    m_list->copyPictureFrom(shown ? *m_listHide[0] : *m_listShow[0]);
}

void frmMain::wireButtons() {
    for (auto it = m_I1.begin(); it != m_I1.end(); ++it) {
        const int i = it.key();
        PictureElement *button = it.value();
        connect(button, &PictureElement::clicked, this, [this, i] { clickButton(i); });
        connect(button, &PictureElement::mouseDown, this,
                [this, i](Qt::MouseButton b, Qt::MouseButtons, QPointF) {
                    if (b != Qt::LeftButton)
                        return;
                    m_I1[i]->copyPictureFrom(*m_I3[i]);
                    if (m_player.openState() == MediaPlayer::MediaOpen && i != 6 && i != 8 && i != 10 &&
                        i != 11)
                        m_I1[2]->copyPictureFrom(*m_I3[3]);
                });
        connect(button, &PictureElement::mouseMove, this, [this, i](Qt::MouseButtons, QPointF) {
            if (i == 2 && m_player.playState() == MediaPlayer::Playing)
                m_I1[2]->copyPictureFrom(*m_I4[3]);
            else
                m_I1[i]->copyPictureFrom(*m_I4[i]);
        });
    }

    connect(m_list, &PictureElement::clicked, this, &frmMain::TogglePlaylist);
    auto listShown = [this] { return m_listWindow && m_listWindow->window()->isVisible(); };
    connect(m_list, &PictureElement::mouseDown, this,
            [this, listShown](Qt::MouseButton b, Qt::MouseButtons, QPointF) {
                if (b == Qt::LeftButton)
                    m_list->copyPictureFrom(listShown() ? *m_listHide[1] : *m_listShow[1]);
            });
    connect(m_list, &PictureElement::mouseMove, this, [this, listShown](Qt::MouseButtons, QPointF) {
        m_list->copyPictureFrom(listShown() ? *m_listHide[2] : *m_listShow[2]);
    });

    connect(m_TTT, &PictureElement::clicked, this, [this] {
        const bool sequential = m_TTT->tag.trimmed().toDouble() == 1;
        m_TTT->copyPictureFrom(sequential ? *m_I5 : *m_I6);
        m_TTT->tag = sequential ? QStringLiteral("2") : QStringLiteral("1");
    });

    connect(m_Image2, &PictureElement::clicked, this, [this] {
        if (!m_settings.homepage.trimmed().isEmpty())
            m_shell.openUrl(m_settings.homepage.trimmed());
    });
    m_labLine->installEventFilter(this);
    m_labLrc->installEventFilter(this);

    // The background: resets the faces and drags the window.
    connect(m_Image1, &PictureElement::mouseDown, this,
            [this](Qt::MouseButton b, Qt::MouseButtons, QPointF pos) {
                if (b == Qt::LeftButton)
                    m_dragOffset = (pos / 15.0).toPoint();
            });
    connect(m_Image1, &PictureElement::mouseMove, this, [this](Qt::MouseButtons buttons, QPointF) {
        resetFaces();
        if (buttons == Qt::LeftButton)
            move(QCursor::pos() - m_dragOffset);
    });
}

bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_labLine)
            ToggleLibrary();
        else if (watched == m_labLrc)
            ToggleLyrics();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vireon
