#include "ListRowDelegate.h"

#include <algorithm>

namespace mfc {

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const int fontHeight = option.fontMetrics.height();
  size.setHeight(std::max(size.height(), fontHeight + fontHeight / 2));
  return size;
}

}  // namespace mfc
