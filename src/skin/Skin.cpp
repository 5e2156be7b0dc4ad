// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/Skin.h"

#include "core/Logging.h"
#include "core/Twips.h"
#include "skin/FrameArt.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLoggingCategory>
#include <algorithm>
#include <optional>

namespace vireon {

namespace {

// Turns a face name such as "frmMain.I2(2)" into a pixmap. A PNG of that name in the skin folder
// wins; otherwise the name is parsed and its window and control select a painter of the default
// artwork. The table from BuildFaces gives the design size in twips when a caller passes no size.
// Images from the folder are kept in the Skin unscaled, failures included, and are fitted to the
// size and ratio of each request. The order of kFaces matters, because positions in the name sets
// and indices of faces are used to look it up.
constexpr Face kFaces[] = {Face::Normal, Face::Pressed, Face::Hover};

// Holder names: normal, pressed, hover.
const char16_t *const kButtonSets[] = {u"I2", u"I3", u"I4"};
// Indexed by the volume flag in KnobFaces, so P1 is the seek knob and P2 the volume knob.
const char16_t *const kKnobSets[] = {u"P1", u"P2"};

// Sizes are in twips. The table has no index 7, so SkinFaces() lists no I2(7) and a lookup by name
// alone finds no design size for it.
struct MainButton {
    int index;
    double width, height;
};
// The sizes of the main window's buttons I1(i); 3 is the play button's pause face.
constexpr MainButton kMainButtons[] = {{0, 345, 345}, {1, 345, 345},  {2, 465, 480}, {3, 465, 480},
                                       {4, 315, 330}, {5, 345, 345},  {6, 165, 165}, {8, 165, 165},
                                       {9, 315, 240}, {10, 165, 165}, {11, 165, 165}};

// Names are built with FaceName because DesignPixels compares whole strings. A face missing from
// this list can still be asked for with an explicit size, but has no design size.
QList<FaceSpec> BuildFaces() {
    QList<FaceSpec> faces;
    auto add = [&faces](const char16_t *window, const char16_t *control, int index, double w, double h) {
        faces.append({FaceName(window, control, index), QSizeF(w, h)});
    };
    add(u"frmMain", u"Image1", -1, 4500, 1920);
    add(u"frmMain", u"Image2", -1, 240, 240);
    // Eleven buttons in three sets give 33 faces, with the look in the control name and the button
    // in the index.
    for (const char16_t *set : kButtonSets)
        for (const MainButton &b : kMainButtons)
            add(u"frmMain", set, b.index, b.width, b.height);
    // Here the index is the look, counted from 1: P1(1) is normal, P1(2) pressed, P1(3) hover. The
    // list buttons below count the same looks from 0.
    for (int i = 1; i <= 3; ++i) {
        add(u"frmMain", u"P1", i, 300, 150);
        add(u"frmMain", u"P2", i, 180, 195);
    }
    add(u"frmMain", u"B1", -1, 135, 45);
    add(u"frmMain", u"B2", -1, 615, 45);
    for (int i = 0; i < 3; ++i) {
        add(u"frmMain", u"listShow", i, 315, 315);
        add(u"frmMain", u"listHide", i, 315, 315);
    }
    add(u"frmMain", u"I5", -1, 555, 225);
    add(u"frmMain", u"I6", -1, 555, 225);

    const struct {
        const char16_t *window;
        FrameKind kind;
    } frames[] = {
        {u"frmList", FrameKind::Playlist}, {u"frmLrc", FrameKind::Lyrics}, {u"frmNet", FrameKind::Library}};
    for (const auto &f : frames) {
        const FramePieces pieces = DesignFramePieces(f.kind);
        for (int i = 0; i < 8; ++i)
            add(f.window, u"skins", i, pieces[i].width(), pieces[i].height());
        // The playlist frame ends here with its own background size; the close and pin faces below
        // belong to the lyrics and library frames.
        if (f.kind == FrameKind::Playlist) {
            add(f.window, u"bg", -1, 15, 15);
            continue;
        }
        add(f.window, u"bg", -1, 255, 255);
        for (const char16_t *t : {u"T2", u"T3", u"T4"})
            add(f.window, t, -1, 165, 165);
        add(f.window, u"I1", -1, 165, 165);
    }
    for (const char16_t *set : {u"tab2", u"tab3", u"tab4"})
        for (int i = 0; i < 3; ++i)
            add(u"frmList", set, i, i == 0 ? 1455 : 1470, 405);
    for (const char16_t *set : {u"mnu2", u"mnu3"})
        for (int i = 0; i < 5; ++i)
            add(u"frmList", set, i, 645, 225);
    add(u"frmList", u"menuBg", -1, 15, 345);
    add(u"frmList", u"l1", -1, 15, 105);
    return faces;
}

// A default-constructed value, with an empty window and control, stands for a name that did not
// parse. Index -1 means the name had no parentheses.
struct ParsedName {
    QString window, control;
    int index = -1;
};

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsWord(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) {
        return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    });
}

// "window.control" or "window.control(index)". By hand: a regular expression
// would load and compile the pattern engine at every start for this alone.
ParsedName Parse(const QString &name) {
    // For "frmMain.I2(10)" the dot splits off "I2(10)", the parenthesis is at 2, and the 6 - 2 - 2
    // = 2 characters after it are "10". The result is frmMain, I2 and 10.
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return {};
    const QStringView window = QStringView(name).first(dot);
    QStringView control = QStringView(name).sliced(dot + 1);
    int index = -1;
    if (control.endsWith(u')')) {
        const qsizetype open = control.indexOf(u'(');
        if (open < 0)
            return {};
        const QStringView digits = control.sliced(open + 1, control.size() - open - 2);
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
            return {};
        // The text is all digits by now, so the conversion fails only on overflow, for example at
        // 2147483648.
        bool ok = false;
        index = digits.toInt(&ok);
        if (!ok)
            return {};
        control = control.first(open);
    }
    // This also rejects what the steps above let through: a second dot, as in "a.b.c", or an
    // unclosed "I2(3", since neither '.' nor '(' is a word character.
    if (!IsWord(window) || !IsWord(control))
        return {};
    return {window.toString(), control.toString(), index};
}

std::optional<FrameKind> KindOf(const QString &window) {
    if (window == u"frmList")
        return FrameKind::Playlist;
    if (window == u"frmLrc")
        return FrameKind::Lyrics;
    if (window == u"frmNet")
        return FrameKind::Library;
    return std::nullopt;
}

// The position found is used as an index into a face table or compared to make a flag, so the
// order of the names at each call decides which picture is painted. -1 means no match.
int SetIndex(const QString &control, std::initializer_list<const char16_t *> sets) {
    int i = 0;
    for (const char16_t *s : sets) {
        if (control == QStringView(s))
            return i;
        ++i;
    }
    return -1;
}

QPixmap MainFace(const ParsedName &n, QSize size, qreal dpr) {
    const QString &c = n.control;
    if (c == u"Image1")
        return skin::MainBackground(size, dpr);
    if (c == u"Image2")
        return skin::AboutIcon(size, dpr);
    // The set gives the look and the index gives the button: I3(2) is position 1, so button 2 is
    // painted with Face::Pressed.
    if (int set = SetIndex(c, {u"I2", u"I3", u"I4"}); set >= 0)
        return skin::ButtonFace(n.index, kFaces[set], size, dpr);
    // The index gives the look, shifted to start at 0: P1(3) takes kFaces[2], hover. KnobFace is
    // not told which knob it paints, so only the size differs between P1 and P2.
    if (int knob = SetIndex(c, {u"P1", u"P2"}); knob >= 0 && n.index >= 1 && n.index <= 3)
        return skin::KnobFace(kFaces[n.index - 1], size, dpr);
    if (int bar = SetIndex(c, {u"B1", u"B2"}); bar >= 0)
        return skin::FillBar(bar == 1, size, dpr);
    if (int set = SetIndex(c, {u"listShow", u"listHide"}); set >= 0 && n.index >= 0 && n.index <= 2)
        return skin::ListButtonFace(set == 1, kFaces[n.index], size, dpr);
    // I5 is position 0 and passes true, in step with OrderSwitchFaces, which names I5 for random
    // order.
    if (int set = SetIndex(c, {u"I5", u"I6"}); set >= 0)
        return skin::OrderSwitchFace(set == 0, size, dpr);
    return {};
}

QPixmap FrameFace(FrameKind kind, const ParsedName &n, QSize size, qreal dpr) {
    const QString &c = n.control;
    // WholeFrame is called for each single piece asked for by name. To get a window's whole set,
    // FramePieces calls it at most once.
    if (c == u"skins" && n.index >= 0 && n.index < 8)
        return skin::FramePiece(skin::WholeFrame(kind, dpr), kind, n.index, size, dpr);
    if (c == u"bg")
        return skin::FrameBackground(kind, size, dpr);
    // Returning inside this branch keeps the tab and menu names to the playlist: "frmNet.tab2(0)"
    // gives a null pixmap.
    if (kind != FrameKind::Playlist) {
        if (int set = SetIndex(c, {u"T2", u"T3", u"T4"}); set >= 0)
            return skin::CloseFace(kFaces[set], size, dpr);
        if (c == u"I1")
            return skin::PinPicture(size, dpr);
        return {};
    }
    // The tab sets do not follow the order of kFaces: tab2 is the selected look, tab3 the normal
    // one and tab4 hover, so they need a table of their own.
    constexpr TabFace tabFaces[] = {TabFace::Selected, TabFace::Normal, TabFace::Hover};
    if (int set = SetIndex(c, {u"tab2", u"tab3", u"tab4"}); set >= 0 && n.index >= 0 && n.index < 3)
        return skin::TabPicture(n.index, tabFaces[set], size, dpr);
    if (int set = SetIndex(c, {u"mnu2", u"mnu3"}); set >= 0 && n.index >= 0 && n.index < 5)
        return skin::MenuPicture(n.index, set == 0 ? MenuFace::Normal : MenuFace::Hover, size, dpr);
    if (c == u"menuBg")
        return skin::MenuBarBackground(size, dpr);
    if (c == u"l1")
        return skin::TabStrip(size, dpr);
    return {};
}

// A name that did not parse has an empty window, matches neither test and ends as a null pixmap.
QPixmap DefaultFace(const QString &name, QSize size, qreal dpr) {
    const ParsedName n = Parse(name);
    if (n.window == u"frmMain")
        return MainFace(n, size, dpr);
    if (const auto kind = KindOf(n.window))
        return FrameFace(*kind, n, size, dpr);
    return {};
}

// A name not in the table gives an invalid size. fromImage treats that as empty and leaves a
// folder picture at its own size.
QSize DesignPixels(const QString &name) {
    for (const FaceSpec &f : SkinFaces())
        if (f.name == name)
            return TwipsRect(0, 0, f.twips.width(), f.twips.height()).size();
    return {};
}

} // namespace

// The braces fill FaceNames in member order: normal, pressed, hover, disabled.
FaceNames MainButtonFaces(int index) {
    return {FaceName(u"frmMain", u"I2", index),
            FaceName(u"frmMain", u"I3", index),
            FaceName(u"frmMain", u"I4", index),
            {}};
}

FaceNames ListButtonFaces(bool hideSet) {
    const char16_t *set = hideSet ? u"listHide" : u"listShow";
    return {FaceName(u"frmMain", set, 0), FaceName(u"frmMain", set, 1), FaceName(u"frmMain", set, 2), {}};
}

FaceNames KnobFaces(bool volume) {
    const char16_t *knob = kKnobSets[volume ? 1 : 0];
    return {FaceName(u"frmMain", knob, 1), FaceName(u"frmMain", knob, 2), FaceName(u"frmMain", knob, 3), {}};
}

FaceNames OrderSwitchFaces(bool random) { return {FaceName(u"frmMain", random ? u"I5" : u"I6"), {}, {}, {}}; }

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers.
const QList<FaceSpec> &SkinFaces() {
    static const QList<FaceSpec> faces = BuildFaces();
    return faces;
}

// The inverse of Parse: index 10 gives "frmMain.I2(10)" and -1 gives "frmMain.I2". The result is
// also the file name and the cache key, so a change of format would break existing skin folders.
QString FaceName(const char16_t *window, const char16_t *control, int index) {
    QString name = QString::fromUtf16(window) + u'.' + QString::fromUtf16(control);
    if (index >= 0)
        name += u'(' + QString::number(index) + u')';
    return name;
}

Skin::Skin(QString folder, qreal dpr) : m_folder(std::move(folder)), m_dpr(dpr) {
    // Zero or a negative ratio asks for the application's own; without a QGuiApplication the ratio
    // is 1.
    if (m_dpr <= 0)
        m_dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The folder is kept even so. Lookups in it then find no file and fall through to the default
    // faces.
    if (!m_folder.isEmpty() && !QFileInfo(m_folder).isDir())
        qCWarning(lcSkin).noquote() << "skin folder" << m_folder << "is not a folder; using the default skin";
}

QImage Skin::fromFolder(const QString &name) const {
    if (m_folder.isEmpty())
        return {};
    // A cached null image counts as found, so a missing or broken file is tried, and warned about,
    // once per name. A file changed while the program runs is not read again.
    if (auto it = m_images.constFind(name); it != m_images.constEnd())
        return *it;
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    QImage image;
    if (QFileInfo(path).isFile()) {
        QImageReader reader(path, "png");
        // A face is small; a huge picture is a mistake, not a face.
        reader.setAllocationLimit(64);
        // The limit above is in megabytes; a picture that needs more comes back null and takes the
        // same path as a damaged file.
        image = reader.read();
        if (image.isNull())
            qCWarning(lcSkin).noquote()
                << "cannot read" << path << ":" << reader.errorString() << "; using the default face";
    }
    // Stored at the file's own size, so one decoded image serves requests for different sizes and
    // ratios.
    m_images.insert(name, image);
    return image;
}

QPixmap Skin::fromImage(const QImage &image, QSize size, qreal dpr) const {
    // A 20x10 face at ratio 1.5 needs 30x15 device pixels. A PNG of just that size is used
    // untouched; another is stretched to it without keeping its proportions.
    const QSize device = (QSizeF(size) * dpr).toSize();
    QPixmap pm =
        QPixmap::fromImage(image.size() == device || device.isEmpty()
                               ? image
                               : image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Makes the 30x15 pixels count as 20x10 logical ones; without it the face would be drawn 1.5
    // times too large.
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QPixmap Skin::face(const QString &name, QSize size) const { return face(name, size, m_dpr); }

QPixmap Skin::face(const QString &name, QSize size, qreal dpr) const {
    if (dpr <= 0)
        dpr = m_dpr;
    const QImage image = fromFolder(name);
    if (image.isNull())
        return DefaultFace(name, size, dpr);
    return fromImage(image, size, dpr);
}

std::array<QPixmap, 8> Skin::FramePieces(FrameKind kind) const {
    const char16_t *window = kind == FrameKind::Playlist ? u"frmList"
                             : kind == FrameKind::Lyrics ? u"frmLrc"
                                                         : u"frmNet";
    std::array<QPixmap, 8> pieces;
    // The default frame is painted once for all the pieces the folder does
    // not replace, and let go with them.
    QPixmap whole;
    for (int i = 0; i < 8; ++i) {
        const QString name = FaceName(window, u"skins", i);
        const QSize size = DesignPixels(name);
        if (const QImage image = fromFolder(name); !image.isNull()) {
            pieces[size_t(i)] = fromImage(image, size, m_dpr);
            continue;
        }
        // Painted at the first piece the folder lacks and reused for the rest; a folder with all
        // eight pieces skips it.
        if (whole.isNull())
            whole = skin::WholeFrame(kind, m_dpr);
        pieces[size_t(i)] = skin::FramePiece(whole, kind, i, size, m_dpr);
    }
    return pieces;
}

QPixmap Skin::face(const QString &name) const { return face(name, DesignPixels(name)); }

QPixmap Skin::FillBar(bool volume) const { return face(FaceName(u"frmMain", volume ? u"B2" : u"B1")); }

QPixmap Skin::MainBackground(QSize size) const { return face(FaceName(u"frmMain", u"Image1"), size); }

QPixmap Skin::AboutIcon(QSize size) const { return face(FaceName(u"frmMain", u"Image2"), size); }

} // namespace vireon
