// The rows of a list-view control: the font's height and 4 pixels, so that the glyphs of
// neighbouring rows stand apart. Platform code only.
#pragma once
#include <QStyledItemDelegate>

namespace mfc {

class ListRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace mfc
