// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/PopupMenus.h"

#include <QAction>
#include <QMenu>

namespace vireon {

namespace {

std::unique_ptr<QMenu> MakeMenu(const char16_t *caption, std::initializer_list<const char16_t *> items,
                                bool checkable, QList<QAction *> &actions) {
    auto menu = std::make_unique<QMenu>(QString::fromUtf16(caption));
    for (const char16_t *item : items) {
        QAction *action = menu->addAction(QString::fromUtf16(item));
        action->setCheckable(checkable);
        actions.append(action);
    }
    return menu;
}

} // namespace

PopupMenus::PopupMenus(QObject *parent)
    : QObject(parent),
      m_adds(MakeMenu(u"添加", {u"添加文件...", u"添加目录...", u"添加网络URL"}, false, m_addActions)),
      m_dels(MakeMenu(u"删除", {u"所选歌曲", u"删除重复", u"删除无效", u"清空播放列表"}, false,
                      m_removeActions)),
      m_sorts(
          MakeMenu(u"排序", {u"默认", u"随机", u"颠倒", u"按歌手排序", u"按歌名排序"}, true, m_sortActions)),
      m_modes(MakeMenu(u"模式", {u"单曲播放", u"单曲循环", u"顺序播放", u"列表循环", u"随机播放"}, true,
                       m_modeActions)),
      m_same(MakeMenu(u"同步", {u"上传列表", u"下载列表"}, false, m_syncActions)) {
    m_modeActions[3]->setChecked(true);
}

PopupMenus::~PopupMenus() = default;

} // namespace vireon
