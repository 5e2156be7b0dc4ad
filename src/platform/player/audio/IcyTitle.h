// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vireon::audio {

// The StreamTitle of an ICY metadata block ("StreamTitle='Artist - Song';
// StreamUrl='';"); nullopt when it has none. Stations send UTF-8 or Latin-1.
std::optional<QString> IcyStreamTitle(const QByteArray &block);

} // namespace vireon::audio
