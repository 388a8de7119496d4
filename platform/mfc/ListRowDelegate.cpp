#include "ListRowDelegate.h"

#include <algorithm>

namespace mfc {

namespace {
constexpr int kRowSpacing = 4;  // pixels between the glyphs of neighbouring rows
}  // namespace

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(std::max(size.height(), option.fontMetrics.height() + kRowSpacing));
  return size;
}

}  // namespace mfc
