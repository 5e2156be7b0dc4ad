// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/CommandLineHelp.h"

#ifndef VIREON_VERSION
#error "VIREON_VERSION comes from the project's version in CMake"
#endif

namespace vireon {

namespace {

void Write(std::FILE *to, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

} // namespace

QString HelpText() {
    return QStringLiteral(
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
        "Qt 自身的选项（如 -platform、-style、-reverse）照常有效。\n"
        "\n"
        "Usage: vireon [OPTIONS] [FILE|FOLDER|URL]...\n"
        "Adds the files, folders (with their sub-folders) and addresses to the\n"
        "playlist and plays the first. M3U, M3U8 and PLS list files are imported.\n"
        "When Vireon is already running, they go to the running Vireon and the new\n"
        "start ends at once.\n"
        "\n"
        "  --home DIR        the program home (default.lst, Lrc, Download);\n"
        "                    default $VIREON_HOME, else $XDG_DATA_HOME/vireon\n"
        "  --config FILE     the settings file; default $XDG_CONFIG_HOME/vireon/vireon.conf\n"
        "  --enqueue         add to the playlist without playing\n"
        "  -h, --help        show this help and end\n"
        "  --version         show the version and end\n"
        "Qt's own options (-platform, -style, -reverse, ...) work as usual.\n");
}

QString VersionText() { return QStringLiteral("vireon " VIREON_VERSION "\n"); }

std::optional<int> ExitStatusBeforeStart(const StartupOptions &options, std::FILE *out, std::FILE *err) {
    if (!options.error.isEmpty()) {
        Write(
            err,
            QStringLiteral("vireon: %1\n用 vireon --help 查看用法 / see vireon --help\n").arg(options.error));
        return 2;
    }
    switch (options.action) {
    case StartupOptions::Action::ShowHelp:
        Write(out, HelpText());
        return 0;
    case StartupOptions::Action::ShowVersion:
        Write(out, VersionText());
        return 0;
    case StartupOptions::Action::Run:
        break;
    }
    return std::nullopt;
}

} // namespace vireon
