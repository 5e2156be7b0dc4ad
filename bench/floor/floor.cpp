// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for Vireon's start-up: the least a Qt Widgets program must do to
// show what Vireon shows at start, a frameless 300 x 128 window and a
// 10,000-row tree view filled from the same list file (GB18030,
// "title","artist","time","path" per line). Nothing else: no skin, no bus, no
// settings, no player.
//   vireon-floor LISTFILE
#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QStringDecoder>
#include <QTreeView>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace {

using Row = std::array<QString, 4>;

std::vector<Row> ReadRows(const QString &path) {
    QFile file(path);
    std::vector<Row> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QStringDecoder decode("GB18030");
    const QString text = decode(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.size() < 2)
            continue;
        Row row;
        int i = 0;
        for (QStringView field :
             line.sliced(1, line.size() - 2).split(u"\",\"")) // no commas inside quotes here
            if (i < 4)
                row[size_t(i++)] = field.toString();
        rows.push_back(std::move(row));
    }
    return rows;
}

class RowModel : public QAbstractTableModel {
public:
    explicit RowModel(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        return m_rows[size_t(index.row())][size_t(index.column())];
    }

private:
    std::vector<Row> m_rows;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setFixedSize(300, 128);
    main.move(100, 100);

    QTreeView list;
    list.setWindowFlags(Qt::FramelessWindowHint);
    auto model = std::make_unique<RowModel>(ReadRows(QString::fromLocal8Bit(argv[1])));
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setModel(model.get());
    list.setGeometry(100, 228, 300, 494);

    main.show();
    list.show();
    return app.exec();
}
