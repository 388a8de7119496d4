/*
 * Builds an icon out of PNG files stored in a few fixed sizes. Qt asks the engine for some size;
 * the engine picks one stored picture, reads it on first need, keeps it in a map and scales it
 * when the sizes differ. The QIcon owns its engine, and a cloned engine starts with the pictures
 * read so far.
 */
#include "ToolboxIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <map>

#include <orba/OrbaPath.h>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

class ToolboxIconEngine : public QIconEngine {
 public:
  explicit ToolboxIconEngine(QString folder) : m_folder(std::move(folder)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    const QPixmap& picture = Picture(size);
    if (picture.isNull() || picture.size() == size) return picture;
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override { return size; }
  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    QList<QSize> sizes;
    for (int size : kSizes) sizes.append(QSize(size, size));
    return sizes;
  }
  QIconEngine* clone() const override { return new ToolboxIconEngine(*this); }

 private:
  // The picture of the smallest size that covers the asked one (else the largest), read once.
  const QPixmap& Picture(const QSize& size) {
    // The search needs kSizes in ascending order. A request for 40x20 takes 48; 300x300 matches
    // none and keeps 256, which pixmap() then scales up.
    int chosen = kSizes[std::size(kSizes) - 1];
    for (int candidate : kSizes) {
      if (candidate >= std::max(size.width(), size.height())) {
        chosen = candidate;
        break;
      }
    }
    auto [it, added] = m_pictures.try_emplace(chosen);
    // A failed load stays in the map as a null picture, so that file is not tried again.
    if (added) it->second.load(m_folder + QStringLiteral("vemo-%1.png").arg(chosen));
    return it->second;
  }

  QString m_folder;
  std::map<int, QPixmap> m_pictures;
};

}  // namespace

QIcon ToolboxIcon() {
  return QIcon(new ToolboxIconEngine(QString::fromStdWString(gKel_GetOrbaPath(ORBA_PATH_SHARE).str()) + "icons/"));
}
