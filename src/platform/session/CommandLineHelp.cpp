// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/CommandLineHelp.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

#ifndef VIREON_VERSION
#error "VIREON_VERSION comes from the project's version in CMake"
#endif

namespace vireon {

namespace {

// Encodes as UTF-8 whatever the locale, and flushes so the text has left the stdio buffer before
// the caller returns its status.
void Write(std::FILE *to, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

} // namespace

QString HelpText() {
    // The whole text is one translation key: after any edit here, existing translations no longer
    // match and the Chinese source is shown.
    return QCoreApplication::translate(
        "vireon::CommandLineHelp",
        "用法：vireon [选项] [文件|文件夹|网址]...\n"
        "把文件、文件夹（连同子文件夹）和网址加入播放列表，并播放第一个。\n"
        "M3U、M3U8 和 PLS 列表文件的内容被导入。Vireon 已在运行时，\n"
        "这些交给正在运行的 Vireon，新启动的随即结束。\n"
        "\n"
        "  --home 目录       程序目录（default.lst、Lrc、Download），\n"
        "                    默认为 $VIREON_HOME，否则 $XDG_DATA_HOME/vireon\n"
        "  --config 文件     设置文件，默认为 $XDG_CONFIG_HOME/vireon/vireon.conf\n"
        "  --enqueue         只加入播放列表，不播放\n"
        "  -h, --help        显示本帮助并退出\n"
        "  --version         显示版本并退出\n"
        "Qt 自身的选项（如 -platform、-style、-reverse）照常有效。\n");
}

// The literals are joined at compile time, so VIREON_VERSION must itself be a quoted string.
QString VersionText() { return QStringLiteral("vireon " VIREON_VERSION "\n"); }

std::optional<int> ExitStatusBeforeStart(const StartupOptions &options, std::FILE *out, std::FILE *err) {
    // Checked ahead of the action, so a command line with an error returns 2 even if it also asks
    // for help.
    if (!options.error.isEmpty()) {
        // The two-argument arg() fills both places in one pass, so a %2 inside the error text
        // stays as typed.
        Write(err, u"vireon: %1\n%2\n"_s.arg(
                       options.error,
                       QCoreApplication::translate("vireon::CommandLineHelp", "用 vireon --help 查看用法")));
        return 2;
    }
    switch (options.action) {
    case StartupOptions::Action::ShowHelp:
        Write(out, HelpText());
        return 0;
    case StartupOptions::Action::ShowVersion:
        Write(out, VersionText());
        return 0;
    // Run gives no value, which callers must tell apart from status 0.
    case StartupOptions::Action::Run:
        break;
    }
    return std::nullopt;
}

} // namespace vireon
