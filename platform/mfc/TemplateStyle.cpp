/*
 * Gives combo boxes and group boxes that belong to a window of the layer fixed geometry, and
 * passes everything else to the wrapped style. Both overrides first ask TemplateMade, which looks
 * the widget up by its handle. Drawing a group box takes its frame and title from subControlRect,
 * so what is painted agrees with the geometry Qt asks for.
 */
#include "TemplateStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include "WindowImpl.h"

namespace mfc {

namespace {
constexpr int kComboBorder = 1;
constexpr int kComboArrow = 16;
constexpr int kTitleIndent = 6;   // from the frame's left edge to the title's gap
constexpr int kTitlePadding = 2;  // blank on each side of the title, where the frame is cut

// A combo box or group box made from a template (other widgets keep the application's look).
bool TemplateMade(const QWidget* widget) { return widget && HwndOf(widget); }

}  // namespace

void TemplateStyle::Install() {
  // The application owns its style and deletes it with itself.
  if (!dynamic_cast<TemplateStyle*>(QApplication::style())) QApplication::setStyle(new TemplateStyle);
}

QRect TemplateStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                    const QWidget* widget) const {
  const QRect r = option->rect;
  if (!TemplateMade(widget)) return QProxyStyle::subControlRect(control, option, part, widget);
  if (control == CC_ComboBox) {
    const QRect inner = r.adjusted(kComboBorder, kComboBorder, -kComboBorder, -kComboBorder);
    switch (part) {
      // QRect::right() is the last pixel inside, hence the + 1. A 100x20 box at 0,0 has its inner
      // part at x 1 to 98, the arrow at 83 to 98 and the text field at 1 to 82.
      case SC_ComboBoxArrow: return QRect(inner.right() - kComboArrow + 1, inner.top(), kComboArrow, inner.height());
      case SC_ComboBoxEditField: return inner.adjusted(0, 0, -kComboArrow, 0);
      default: break;
    }
  } else if (control == CC_GroupBox) {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    const int textHeight = option->fontMetrics.height();
    const int textWidth = box && !box->text.isEmpty() ? option->fontMetrics.horizontalAdvance(box->text) : 0;
    switch (part) {
      case SC_GroupBoxLabel:
        // An untitled box gets a null rectangle, which tells drawComplexControl to leave the frame
        // uncut.
        return textWidth ? QRect(r.left() + kTitleIndent + kTitlePadding, r.top(), textWidth, textHeight) : QRect();
      // With a font height of 16 the frame starts 8 pixels down, level with the title's middle,
      // and the contents start at 17.
      case SC_GroupBoxFrame: return r.adjusted(0, textHeight / 2, 0, 0);
      case SC_GroupBoxContents: return r.adjusted(2, textHeight + 1, -2, -2);
      default: break;
    }
  }
  return QProxyStyle::subControlRect(control, option, part, widget);
}

void TemplateStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box || !TemplateMade(widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // An etched frame, cut where the title is.
  const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
  const QRect title = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
  painter->save();
  if (!title.isNull()) {
    QRegion clip(option->rect);
    // Takes the title and its padding out of the clip, so that both frame lines stop short of the
    // text.
    clip -= QRegion(title.adjusted(-kTitlePadding, 0, kTitlePadding, 0));
    painter->setClipRegion(clip);
  }
  painter->setPen(option->palette.color(QPalette::Mid));
  // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height. In
  // a 100-pixel-wide frame the dark line spans x 0 to 98 and the light one 1 to 99, which together
  // fill it exactly.
  painter->drawRect(frame.adjusted(0, 0, -2, -2));
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(frame.adjusted(1, 1, -1, -1));
  painter->restore();
  // Drawn after restore(), since the clip above would cut the title away.
  if (!title.isNull())
    drawItemText(painter, title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, option->palette,
                 (option->state & State_Enabled) != 0, box->text, QPalette::WindowText);
}

}  // namespace mfc
