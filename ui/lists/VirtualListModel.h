// A list model that knows only its row count and asks for a row's text (and, when
// given, its tool tip) when shown.
#pragma once

#include <QAbstractListModel>
#include <QSize>
#include <functional>

namespace corvane {

class TVirtualListModel : public QAbstractListModel {
 public:
  explicit TVirtualListModel(std::function<QString(int)> rowText, std::function<QString(int)> rowHint = {},
                             QObject* parent = nullptr)
      : QAbstractListModel(parent), FRowText(std::move(rowText)), FRowHint(std::move(rowHint)) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : FCount; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= FCount) return {};
    if (role == Qt::DisplayRole) return FRowText(index.row());
    if (role == Qt::ToolTipRole && FRowHint) return FRowHint(index.row());
    if (role == Qt::SizeHintRole) return QSize(0, 16);
    return {};
  }
  // Grows or shrinks at the end, so that views keep their current row when it is
  // still below the new count.
  void SetCount(int count) {
    if (count > FCount) {
      beginInsertRows({}, FCount, count - 1);
      FCount = count;
      endInsertRows();
    } else if (count < FCount) {
      beginRemoveRows({}, count, FCount - 1);
      FCount = count;
      endRemoveRows();
    }
  }
  int Count() const { return FCount; }
  void Repaint() {
    if (FCount > 0) emit dataChanged(index(0), index(FCount - 1), {Qt::DisplayRole});
  }

 private:
  std::function<QString(int)> FRowText;
  std::function<QString(int)> FRowHint;
  int FCount = 0;
};

}  // namespace corvane
