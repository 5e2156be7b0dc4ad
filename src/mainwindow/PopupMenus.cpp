// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PopupMenus.h"

#include <QAction>
#include <QMenu>

namespace vireon {

namespace {

// caption and items are source texts, translated here.
std::unique_ptr<QMenu> MakeMenu(const char *caption, std::initializer_list<const char *> items,
                                bool checkable, QList<QAction *> &actions) {
    // The captions arrive as plain literals that QT_TR_NOOP only marks for extraction; tr() looks
    // them up here, once, so a translator must be installed before PopupMenus is constructed.
    auto menu = std::make_unique<QMenu>(PopupMenus::tr(caption));
    for (const char *item : items) {
        QAction *action = menu->addAction(PopupMenus::tr(item));
        action->setCheckable(checkable);
        // The menu owns the action and the list only points to it. Appending in source order makes
        // the position the command index: in the delete menu, "删除重复" is 1.
        actions.append(action);
    }
    return menu;
}

} // namespace

PopupMenus::PopupMenus(QObject *parent)
    : QObject(parent),
      m_adds(MakeMenu(QT_TR_NOOP("添加"),
                      {QT_TR_NOOP("添加文件..."), QT_TR_NOOP("添加目录..."), QT_TR_NOOP("添加网络URL")},
                      false, m_addActions)),
      m_dels(MakeMenu(QT_TR_NOOP("删除"),
                      {QT_TR_NOOP("所选歌曲"), QT_TR_NOOP("删除重复"), QT_TR_NOOP("删除无效"),
                       QT_TR_NOOP("清空播放列表")},
                      false, m_removeActions)),
      m_sorts(MakeMenu(QT_TR_NOOP("排序"),
                       {QT_TR_NOOP("默认"), QT_TR_NOOP("随机"), QT_TR_NOOP("颠倒"), QT_TR_NOOP("按歌手排序"),
                        QT_TR_NOOP("按歌名排序")},
                       true, m_sortActions)),
      m_modes(MakeMenu(QT_TR_NOOP("模式"),
                       {QT_TR_NOOP("单曲播放"), QT_TR_NOOP("单曲循环"), QT_TR_NOOP("顺序播放"),
                        QT_TR_NOOP("列表循环"), QT_TR_NOOP("随机播放")},
                       true, m_modeActions)),
      m_same(MakeMenu(QT_TR_NOOP("同步"), {QT_TR_NOOP("上传列表"), QT_TR_NOOP("下载列表")}, false,
                      m_syncActions)) {
    // Counting starts at 0, so 3 is the fourth caption, "列表循环". Reordering the mode captions means
    // changing this index too.
    m_modeActions[3]->setChecked(true);
}

// The header only forward-declares QMenu, so the destructor has to be defined where the type is
// complete. Deleting each menu also deletes its actions.
PopupMenus::~PopupMenus() = default;

} // namespace vireon
