// The style of the controls made from templates: the application's style, with the platform's
// geometry where the templates rely on it. A drop-down box keeps a 16-pixel arrow inside a
// 1-pixel border, so that the text field has the width the template was drawn for; a group box
// draws its title in the font's height at its top and its frame through the title's middle, so
// that the title stays above the controls placed under it.
#pragma once
#include <QProxyStyle>

namespace mfc {

class TemplateStyle : public QProxyStyle {
 public:
  // The one instance, made on first use (it belongs to the application).
  static TemplateStyle* Instance();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

}  // namespace mfc
