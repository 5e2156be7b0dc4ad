// SPDX-License-Identifier: GPL-3.0-or-later
// vireon-skin-preview OUTDIR: renders the skinned secondary windows and a
// sheet of every face of the skin into PNG files, at the ratio Qt runs with
// (QT_SCALE_FACTOR=2 for 2x). Run by scripts/screenshots.
#include "core/SharedState.h"
#include "core/Twips.h"
#include "skin/SecondaryFrame.h"
#include "skin/Skin.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <cstdio>

using namespace vireon;

namespace {

// Shows the window and runs the pending events first, so that layout and other queued work are
// done before grab() renders the widget and its children. The result tells only whether the file
// was written; QPixmap picks the format from the path's suffix.
bool Save(QWidget &w, const QString &path) {
    w.show();
    QApplication::processEvents();
    const bool ok = w.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// The design size is in twips, so it goes through TwipsRect and only the resulting pixel size is
// used. The window has no parent; main() keeps using the returned pointer until its picture is
// saved.
QWidget *Window(FrameKind kind) {
    auto *w = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    w->resize(TwipsRect(0, 0, DesignWindowSize(kind).width(), DesignWindowSize(kind).height()).size());
    return w;
}

// A list with a few rows in the playlist's colours, as the list control shows them.
QWidget *SampleList() {
    auto *list = new QTreeWidget;
    list->setHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("歌名"), QStringLiteral("歌手"), QStringLiteral("时间")});
    list->setRootIsDecorated(false);
    list->setFrameShape(QFrame::NoFrame);
    const char16_t *rows[][3] = {{u"月光", u"林晓", u"04:12"},
                                 {u"远方的信", u"周南", u"03:48"},
                                 {u"夏夜", u"陈一", u"05:01"},
                                 {u"Blue Train", u"Lee", u"03:30"}};
    // n gives both the number shown and the colours, counting from 0. Row "1." alone gets green
    // text, and odd rows get the tinted background while even ones stay white.
    int n = 0;
    for (const auto &r : rows) {
        auto *item = new QTreeWidgetItem(list, {QString::number(n) + u'.', QString::fromUtf16(r[0]),
                                                QString::fromUtf16(r[1]), QString::fromUtf16(r[2])});
        // The 4 must match the header labels and the strings given to each item: the number plus
        // the three texts of a row.
        for (int c = 0; c < 4; ++c) {
            item->setForeground(c, n == 1 ? QColor(0, 128, 0) : QColor(76, 97, 143));
            item->setBackground(c, n % 2 ? QColor(241, 249, 252) : Qt::white);
        }
        ++n;
    }
    list->setColumnWidth(0, 35);
    list->setColumnWidth(1, 145);
    return list;
}

// The text goes in first because the cursor formats what the document already holds. Merging
// changes just the alignment and the text colour and leaves the other format properties alone.
QTextEdit *Text(const QString &text, QColor colour) {
    auto *t = new QTextEdit;
    t->setPlainText(text);
    t->setFrameShape(QFrame::NoFrame);
    t->setReadOnly(true);
    QTextCursor all(t->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    all.mergeBlockFormat(centred);
    QTextCharFormat ink;
    ink.setForeground(colour);
    all.mergeCharFormat(ink);
    QPalette pal = t->palette();
    // Base is the palette role a text edit fills its background with.
    pal.setColor(QPalette::Base, QColor(236, 245, 250));
    t->setPalette(pal);
    return t;
}

// Every face with its name, in rows.
QPixmap FaceSheet(const Skin &skin) {
    const int columnWidth = 200, rowHeight = 60, columns = 6;
    // Rounds up so that a part-filled last row still gets space: 13 faces give (13 + 5) / 6 = 3
    // rows.
    const int rows = int((SkinFaces().size() + columns - 1) / columns);
    // The pixmap is sized in device pixels, 2400 wide at ratio 2. Setting the ratio before the
    // painter starts lets all drawing below use logical units, 1200 across.
    QPixmap sheet(QSize(columns * columnWidth, rows * rowHeight) * skin.devicePixelRatio());
    sheet.setDevicePixelRatio(skin.devicePixelRatio());
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    int i = 0;
    for (const FaceSpec &face : SkinFaces()) {
        // Face 7 lands in column 1, row 1, at (204, 74). The 14 units above each picture hold its
        // name.
        const QPoint at((i % columns) * columnWidth + 4, (i / columns) * rowHeight + 14);
        p.setPen(Qt::white);
        p.drawText(at - QPoint(0, 3), face.name);
        const QPixmap pm = skin.face(face.name);
        const QSizeF size = pm.deviceIndependentSize();
        // Shrinks a face to fit its cell but never enlarges it, because of the 1.0. A 384 by 44
        // face gets min(1, 192/384, 44/44) = 0.5 and is drawn 192 by 22.
        const qreal scale =
            std::min({1.0, (columnWidth - 8) / size.width(), (rowHeight - 16) / size.height()});
        // The target is in logical units but the source rectangle is in the pixmap's own pixels,
        // so pm.rect() covers the whole face at any ratio.
        p.drawPixmap(QRectF(at, size * scale), pm, pm.rect());
        ++i;
    }
    return sheet;
}

} // namespace

// Builds one window per frame kind, fills it with sample content and saves it, then saves the face
// sheet. The state and skin are made before the frames, which all share them. Status 2 means wrong
// arguments, 1 that at least one picture could not be written.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Tested after QApplication is built, which takes its own options, such as -platform, out of
    // argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vireon-skin-preview OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    // The ratio prints in its shortest form: 2 gives "@2x.png", 1.5 gives "@1.5x.png".
    const QString suffix = QStringLiteral("@%1x.png").arg(app.devicePixelRatio());
    SharedState state;
    const Skin skin(qEnvironmentVariable("VIREON_SKIN_FOLDER"));
    // Never shown; it is only handed to each frame as the main window.
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.setGeometry(0, 0, 300, 128);
    bool ok = true;

    QWidget *list = Window(FrameKind::Playlist);
    auto *listFrame = new SecondaryFrame(FrameKind::Playlist, *list, &main, state, skin);
    listFrame->setContent(SampleList());
    // With &= Save() always runs, so one failed picture doesn't stop the later ones and ok still
    // remembers it.
    ok &= Save(*list, out.filePath(QStringLiteral("frmList") + suffix));

    QWidget *lyrics = Window(FrameKind::Lyrics);
    auto *lyricsFrame = new SecondaryFrame(FrameKind::Lyrics, *lyrics, &main, state, skin);
    QTextEdit *text1 = Text(QStringLiteral("远方的信\n\n\n风吹过旧街\n\n\n我写下名字\n\n\n寄给远方的你"),
                            QColor(76, 97, 143));
    QTextEdit *text2 = Text(QStringLiteral("我写下名字"), QColor(0, 0, 255));
    QTextEdit *text3 = Text(QString(), Qt::black);
    lyricsFrame->setTexts(text1, text2, text3);
    // Hiding text3 and placing text2 come after setTexts() so that call can't undo them. The
    // rectangle is in twips, 4020 - 225 = 3795 wide.
    text3->hide();
    text2->setGeometry(TwipsRect(105, 1800, 4020 - 225, 360));
    ok &= Save(*lyrics, out.filePath(QStringLiteral("frmLrc") + suffix));

    QWidget *library = Window(FrameKind::Library);
    auto *libraryFrame = new SecondaryFrame(FrameKind::Library, *library, &main, state, skin);
    auto *page = new QLabel(QStringLiteral("乐库页面"));
    page->setAlignment(Qt::AlignCenter);
    // A label doesn't paint its own background by default; this makes it fill with the white of
    // the palette set next.
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(Qt::white));
    libraryFrame->setContent(page);
    ok &= Save(*library, out.filePath(QStringLiteral("frmNet") + suffix));

    // The sheet is already a pixmap, with no widget for Save() to show, so it is written directly
    // and reported in the same words.
    const bool sheet = FaceSheet(skin).save(out.filePath(QStringLiteral("faces") + suffix));
    std::printf("%s %s\n", sheet ? "wrote" : "could not write",
                qPrintable(out.filePath(QStringLiteral("faces") + suffix)));
    return ok && sheet ? 0 : 1;
}
