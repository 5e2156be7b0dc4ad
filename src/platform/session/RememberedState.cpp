// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/RememberedState.h"

#include "core/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace vireon {

namespace {

// A state file is a few dozen bytes; anything far larger is not ours.
constexpr qint64 kMaxStateBytes = 4096;
// A larger row in the file leaves the row unset; it is not clamped to this.
constexpr int kMaxRow = 32767;

// Gives a number only when the whole text is an integer from low to high, both included. Bad text,
// overflow and values out of range all give nullopt: a volume of "101" is dropped, not turned into
// 100.
std::optional<int> IntIn(const QByteArray &value, int low, int high) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

} // namespace

// Lines are read independently, so a damaged one costs only its own value. When a key is repeated
// the later line wins. A bad later volume or row also clears the earlier one, as the result is
// assigned directly; mute, mode and position keep what they had.
RememberedState ParseRememberedState(const QByteArray &text) {
    RememberedState state;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const qsizetype eq = line.indexOf('=');
        // Skips both a line without "=" (-1) and one with nothing before it (0).
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        if (key == "volume") {
            state.volume = IntIn(value, 0, 100);
        } else if (key == "mute") {
            if (const std::optional<int> mute = IntIn(value, 0, 1))
                state.mute = *mute == 1;
        } else if (key == "mode") {
            // The range is checked before the cast, so no number outside 0 to 4 becomes a
            // PlayMode.
            if (const std::optional<int> mode = IntIn(value, 0, 4))
                state.playMode = PlayMode(*mode);
        } else if (key == "row") {
            state.currentRow = IntIn(value, 0, kMaxRow);
        } else if (key == "position") {
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            if (ok && std::isfinite(seconds) && seconds >= 0 && seconds < 1e7)
                state.position = seconds;
        }
    }
    return state;
}

// Writes only what is set, in the form the parser reads: volume 40 and position 12.5 give the
// lines "volume=40" and "position=12.500".
QByteArray FormatRememberedState(const RememberedState &state) {
    QByteArray out;
    if (state.volume)
        out += "volume=" + QByteArray::number(*state.volume) + '\n';
    if (state.mute)
        out += "mute=" + QByteArray::number(*state.mute ? 1 : 0) + '\n';
    if (state.playMode)
        out += "mode=" + QByteArray::number(int(*state.playMode)) + '\n';
    if (state.currentRow)
        out += "row=" + QByteArray::number(*state.currentRow) + '\n';
    // Zero needs no line, since the parser starts from 0.
    if (state.position > 0)
        out += "position=" + QByteArray::number(state.position, 'f', 3) + '\n';
    return out;
}

RememberedState ReadRememberedState(const QString &path) {
    QFile file(path);
    // Only a regular file: a pipe or a folder in its place must not hang or
    // confuse the start.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return ParseRememberedState(file.read(kMaxStateBytes));
}

bool WriteRememberedState(const QString &path, const RememberedState &state, QString *errorText) {
    const auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(u"cannot create the folder of %1"_s.arg(path));
    // The text goes to a temporary file first; the old state stays in place until commit() renames
    // over it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QByteArray bytes = FormatRememberedState(state);
    // Cleared so that the reason given below cannot be left over from an earlier call. If it stays
    // 0, the file's own error text is used.
    errno = 0;
    // Qt 6.4 can rename a short file and call it done when the disk fills:
    // the write and the flush are checked before the commit.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = errno ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace vireon
