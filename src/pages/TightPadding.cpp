#include "TightPadding.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// What a frame's line takes on each side (as Fusion leaves it), what a choice box's frame
// takes, and the width of a choice box's arrow button.
constexpr int line = 1;
constexpr int frame = 2;
constexpr int arrow = 16;

} // namespace

TightPadding::TightPadding(QObject* owner)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    setParent(owner);
}

QRect TightPadding::subElementRect(SubElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_LineEditContents || !option)
        return rect;
    // No wider a gap left and right than the frame's line.
    const int inset = qstyleoption_cast<const QStyleOptionFrame*>(option) &&
                              static_cast<const QStyleOptionFrame*>(option)->lineWidth > 0
                          ? line
                          : 0;
    rect.setLeft(std::min(rect.left(), option->rect.left() + inset));
    rect.setRight(std::max(rect.right(), option->rect.right() - inset));
    // Nor above and below: such a style cuts the top stroke of 王 in a box of the designed
    // height, so that it reads 干.
    rect.setTop(std::min(rect.top(), option->rect.top() + inset));
    rect.setBottom(std::max(rect.bottom(), option->rect.bottom() - inset));
    // Some styles (Adwaita) also give the edit side text margins as they polish it, which
    // the edit takes off this rectangle: they are given back here.
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        const QMargins margins = edit->textMargins();
        rect.adjust(-margins.left(), 0, margins.right(), 0);
    }
    return rect;
}

QRect TightPadding::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_ComboBox || !option)
        return rect;
    const QRect box = option->rect;
    if (subControl == SC_ComboBoxArrow && padsTooMuch(option, widget))
        return QRect(box.right() - frame - arrow + 1, box.top() + frame, arrow,
                     box.height() - 2 * frame);
    if (subControl == SC_ComboBoxEditField && padsTooMuch(option, widget))
        return box.adjusted(frame, frame, -frame - arrow, -frame);
    return rect;
}

bool TightPadding::padsTooMuch(const QStyleOptionComplex* option, const QWidget* widget) const {
    const QRect own =
        baseStyle()->subControlRect(CC_ComboBox, option, SC_ComboBoxEditField, widget);
    return own.width() < option->rect.adjusted(frame, frame, -frame - arrow, -frame).width();
}

void TightPadding::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control != CC_ComboBox || !box || !box->editable || !padsTooMuch(option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Such a style draws a box this small as nothing at all: drawn as an edit box with the
    // arrow at its right.
    QStyleOptionFrame panel;
    panel.QStyleOption::operator=(*option);
    panel.lineWidth = 1;
    panel.state |= State_Sunken;
    baseStyle()->drawPrimitive(PE_PanelLineEdit, &panel, painter, widget);
    QStyleOption arrowOption(*option);
    arrowOption.rect = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    baseStyle()->drawPrimitive(PE_IndicatorArrowDown, &arrowOption, painter, widget);
}

void TightPadding::apply(QObject* owner, const QList<QWidget*>& controls) {
    auto* style = new TightPadding(owner);
    for (QWidget* control : controls) {
        control->setStyle(style);
        if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
            box->lineEdit()->setStyle(style);
    }
}
