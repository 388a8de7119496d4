// The style of the controls made from templates: the application's style, with the platform's
// geometry where the templates rely on it. It is installed as the application's style and
// changes nothing for other widgets: a widget's style set on its own would make a drop-down box
// build its list at once. A drop-down box keeps a 16-pixel arrow inside a
// 1-pixel border, so that the text field has the width the template was drawn for; a group box
// draws its title in the font's height at its top and its frame through the title's middle, so
// that the title stays above the controls placed under it.
#pragma once
#include <QProxyStyle>

namespace mfc {

class TemplateStyle : public QProxyStyle {
 public:
  // Makes the application's style this one, wrapping the style it had; once is enough.
  static void Install();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

}  // namespace mfc
